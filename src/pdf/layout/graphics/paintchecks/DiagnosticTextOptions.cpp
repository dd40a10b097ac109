#include "pdf/layout/graphics/paintchecks/DiagnosticTextOptions.h"

namespace marlune::pdf {

const std::shared_ptr<PdfCreateOptions>& DiagnosticTextOptions(LayoutContext& context) {
  const PdfCreateOptionsPtr& options = context.currentOptions;
  const bool current = context.diagnosticTextOptions && context.diagnosticTextOptionsSource.lock() == options &&
                       context.diagnosticTextOptions->HasSameMeasurementFonts(*options);
  if (!current) {
    context.diagnosticTextOptions = options->CreateTextMeasurementSnapshot();
    context.diagnosticTextOptionsSource = options;
  }
  return context.diagnosticTextOptions;
}

}  // namespace marlune::pdf
