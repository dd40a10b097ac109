/*
 * Keeps one text-measurement snapshot per layout context and makes it again when the layout's
 * options are another object or measure with other fonts.
 */
#include "pdf/layout/graphics/paintchecks/DiagnosticTextOptions.h"

#include "pdf/layout/graphics/paintchecks/PaintDiagnosticGlyphs.h"

namespace marlune::pdf {

const std::shared_ptr<PdfCreateOptions>& DiagnosticTextOptions(LayoutContext& context) {
  if (!context.paintDiagnosticGlyphs)
    context.paintDiagnosticGlyphs = std::make_shared<PaintDiagnosticGlyphs>();
  PaintDiagnosticGlyphs& state = *context.paintDiagnosticGlyphs;
  const PdfCreateOptionsPtr& options = context.currentOptions;
  // The source is held weakly: once those options are gone, lock() gives null, which matches no
  // live options.
  const bool current = state.TextOptions && state.TextOptionsSource.lock() == options &&
                       state.TextOptions->HasSameMeasurementFonts(*options);
  if (!current) {
    state.TextOptions = options->CreateTextMeasurementSnapshot();
    state.TextOptionsSource = options;
  }
  return state.TextOptions;
}

}  // namespace marlune::pdf
