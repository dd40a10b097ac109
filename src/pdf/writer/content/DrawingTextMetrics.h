#pragma once

#include <memory>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawingTextMetrics.h"
#include "pdf/layout/graphics/drawingtext/DrawingTextMeasurementCanvases.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfWriter {

// The measuring functions drawing text is laid out with when the writer
// paints it: every text is split into the runs the writer will show, with
// the same fallback fonts, registered font data and synthetic bold and
// oblique, and measured on a canvas over that data; runs without font
// data take the writer's standard-font metrics. The options and the
// canvases must outlive the functions; without canvases a cache of the
// bundle's own is used.
core::drawing::OfficeDrawingTextMetrics CreateDrawingTextMetrics(
    PdfCreateOptions& options, std::shared_ptr<DrawingTextMeasurementCanvases> canvases = nullptr,
    core::CancellationToken cancellation = {});

}  // namespace marlune::pdf::PdfWriter
