#pragma once

#include "core/drawing/OfficeDrawingText.h"
#include "core/drawing/raster/OfficeRasterTextSurface.h"

namespace marlune::core::drawing {

// A plain text element laid out in its frame with the surface's measures
// and drawn with its underline and strikethrough (scene units).
void PaintRasterText(OfficeRasterTextSurface& surface, const OfficeDrawingText& element);

}  // namespace marlune::core::drawing
