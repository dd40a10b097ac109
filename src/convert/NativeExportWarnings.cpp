/*
 * Records export warnings in the options and in the conversion report, unless a scope on the same
 * thread has muted them.
 */
#include "convert/NativeExportWarnings.h"

#include "convert/WordPdfExportOptions.h"
#include "core/Errors.h"

namespace marlune::convert {
namespace {

thread_local bool muted = false;

}  // namespace

void AddNativeExportWarning(WordPdfExportOptions& options, std::optional<std::string> code,
                            std::optional<std::string> source, std::optional<std::string> message) {
  // Checked before the mute flag, so a missing report throws even while muted.
  if (!options.ConversionReport) throw core::ArgumentNullError("ConversionReport");
  if (muted) return;
  PdfExportWarning warning(std::move(code), std::move(source), std::move(message));
  options.ExportWarnings.push_back(warning);
  options.ConversionReport->Add(warning.ToConversionWarning());
}

NativeExportWarningsMuteScope::NativeExportWarningsMuteScope(bool mute) noexcept : previous_(muted) {
  // An inner scope can add muting but not lift it: false inside a muted scope stays muted.
  muted = previous_ || mute;
}

NativeExportWarningsMuteScope::~NativeExportWarningsMuteScope() {
  muted = previous_;
}

}  // namespace marlune::convert
