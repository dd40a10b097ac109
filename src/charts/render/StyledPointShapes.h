#pragma once

#include <optional>

#include "charts/model/OfficeChartPointStyle.h"
#include "core/drawing/OfficeClipPath.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeShape.h"

namespace marlune::charts::render {

// Adds the shape at (x, y) painted with the point style over the given fill
// and default outline: no-fill, fill colour, outline switch, colour, width
// and join, and a hatch clipped to the shape with the outline laid over it.
void AddStyledPointShape(core::drawing::OfficeDrawing& drawing, const core::drawing::OfficeShape& shape,
                         double x, double y, const core::OfficeColor& fillColor,
                         const std::optional<OfficeChartPointStyle>& pointStyle,
                         const std::optional<core::OfficeColor>& defaultOutlineColor,
                         double defaultOutlineWidth);

// Hatch strokes over a width × height box at (x, y) under the clip path
// (given in box coordinates).
void AddPointHatch(core::drawing::OfficeDrawing& drawing, const core::drawing::OfficeClipPath& clipPath,
                   const core::OfficeColor& hatchColor, OfficeChartHatchPattern pattern, double width,
                   double height, double x, double y);

}  // namespace marlune::charts::render
