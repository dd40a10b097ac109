#pragma once

#include "core/drawing/OfficeDrawingRichText.h"
#include "core/drawing/raster/OfficeRasterTextSurface.h"

namespace marlune::core::drawing {

// A rich text element laid out in its content box as the PDF painter lays
// it out (scene units) and drawn segment by segment with highlights, drawn
// tab leaders and decorations, clipped to the content box turned with the
// text.
void PaintRasterRichText(OfficeRasterTextSurface& surface, const OfficeDrawingRichText& element);

}  // namespace marlune::core::drawing
