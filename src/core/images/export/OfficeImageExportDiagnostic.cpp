/*
 * Fills in a diagnostic's defaults once, at construction, so its getters only read stored values.
 */
#include "core/images/export/OfficeImageExportDiagnostic.h"

#include "core/text/IsBlankUtf8.h"

namespace marlune::core::images {
namespace {

// Used only when the caller gives no loss kind. The default branch covers Information and also a
// number outside the enumeration, which is stored unchecked.
OfficeConversionLossKind LossOf(OfficeImageExportDiagnosticSeverity severity) noexcept {
  switch (severity) {
    case OfficeImageExportDiagnosticSeverity::Warning:
      return OfficeConversionLossKind::Approximation;
    case OfficeImageExportDiagnosticSeverity::Error:
      return OfficeConversionLossKind::Failure;
    default:
      return OfficeConversionLossKind::None;
  }
}

}  // namespace

// An absent message becomes an empty string, while an absent source stays absent, so a reader can
// tell no source from an empty one.
OfficeImageExportDiagnostic::OfficeImageExportDiagnostic(OfficeImageExportDiagnosticSeverity severity,
                                                         std::optional<OfficeConversionLossKind> lossKind,
                                                         std::optional<std::string> source,
                                                         std::optional<std::string> message, std::string code)
    : severity_(severity),
      code_(text::IsBlankUtf8(code) ? std::string("ImageExportDiagnostic") : std::move(code)),
      message_(message ? std::move(*message) : std::string()),
      source_(std::move(source)),
      lossKind_(lossKind ? *lossKind : LossOf(severity)) {}

}  // namespace marlune::core::images
