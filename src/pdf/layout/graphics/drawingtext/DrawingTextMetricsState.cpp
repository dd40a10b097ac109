/*
 * Makes the scene's text metrics on the first call and hands out the same ones after that; the
 * measurement canvases are created once in the layout context, where later scenes find them again.
 */
#include "pdf/layout/graphics/drawingtext/DrawingTextMetricsState.h"

#include <memory>

#include "pdf/writer/content/DrawingTextMetrics.h"

namespace marlune::pdf {

const core::drawing::OfficeDrawingTextMetrics& DrawingTextMetricsState::Metrics() {
  if (!metrics_) {
    if (!context_.drawingTextCanvases)
      context_.drawingTextCanvases = std::make_shared<PdfWriter::DrawingTextMeasurementCanvases>();
    metrics_.emplace(PdfWriter::CreateDrawingTextMetrics(
        *context_.currentOptions, context_.drawingTextCanvases, context_.cancellation));
  }
  return *metrics_;
}

}  // namespace marlune::pdf
