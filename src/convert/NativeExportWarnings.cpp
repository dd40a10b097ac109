#include "convert/NativeExportWarnings.h"

#include "convert/WordPdfExportOptions.h"
#include "core/Errors.h"

namespace marlune::convert {

void AddNativeExportWarning(WordPdfExportOptions& options, std::optional<std::string> code,
                            std::optional<std::string> source, std::optional<std::string> message) {
  PdfExportWarning warning(std::move(code), std::move(source), std::move(message));
  if (!options.ConversionReport) throw core::ArgumentNullError("ConversionReport");
  options.ExportWarnings.push_back(warning);
  options.ConversionReport->Add(warning.ToConversionWarning());
}

}  // namespace marlune::convert
