#pragma once

#include <optional>
#include <span>

#include "charts/model/OfficeChartPointStyle.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeShape.h"
#include "core/drawing/effects/OfficeClipPath.h"

namespace marlune::charts::render {

// Adds the shape at (x, y) painted with the point style over the given fill
// and default outline: no-fill, fill colour, outline switch, colour, width
// and join, and a hatch clipped to the shape with the outline laid over it.
void AddStyledPointShape(core::drawing::OfficeDrawing& drawing, const core::drawing::OfficeShape& shape,
                         double x, double y, const core::OfficeColor& fillColor,
                         const std::optional<OfficeChartPointStyle>& pointStyle,
                         const std::optional<core::OfficeColor>& defaultOutlineColor,
                         double defaultOutlineWidth);

// The same painting for a polygon in drawing coordinates: fill, then the
// hatch over the points, then the outline on top. An outline asked for
// without any colour is opaque black, as for shapes.
void AddStyledPointPolygon(core::drawing::OfficeDrawing& drawing, std::span<const core::OfficePoint> points,
                           double defaultOutlineWidth,
                           const std::optional<core::OfficeColor>& defaultOutlineColor,
                           const std::optional<OfficeChartPointStyle>& pointStyle,
                           const core::OfficeColor& fillColor);

// A legend or label swatch size × size at (x, y): with a point style a
// styled square with a thin white outline, else a plain filled square.
void AddPointSwatch(core::drawing::OfficeDrawing& drawing,
                    const std::optional<OfficeChartPointStyle>& pointStyle, const core::OfficeColor& color,
                    double size, double x, double y);

// Hatch strokes clipped to a polygon given in drawing coordinates; nothing
// when its bounding box has no area.
void AddPointHatch(core::drawing::OfficeDrawing& drawing, std::span<const core::OfficePoint> points,
                   const core::OfficeColor& hatchColor, OfficeChartHatchPattern pattern);

// Hatch strokes over a width × height box at (x, y) under the clip path
// (given in box coordinates).
void AddPointHatch(core::drawing::OfficeDrawing& drawing, const core::drawing::OfficeClipPath& clipPath,
                   const core::OfficeColor& hatchColor, OfficeChartHatchPattern pattern, double width,
                   double height, double x, double y);

}  // namespace marlune::charts::render
