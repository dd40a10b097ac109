#pragma once

#include "core/drawing/OfficeDrawingText.h"
#include "core/text/canvas/OfficeRasterCanvas.h"

typedef struct _cairo cairo_t;

namespace marlune::core::drawing {

// A plain text element laid out in its frame with the canvas's measures
// and drawn as filled glyph outlines on the cairo context (scene units).
void PaintRasterText(cairo_t* cr, text::OfficeRasterCanvas& canvas, const OfficeDrawingText& element);

}  // namespace marlune::core::drawing
