#pragma once

#include <optional>
#include <span>

#include "charts/render/series/BarSeries.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficePoint.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::charts::render {

// A polyline as one line shape per segment, skipping segments whose ends
// coincide (the scene refuses zero-length lines).
void AddPointLine(core::drawing::OfficeDrawing& drawing, std::span<const core::OfficePoint> points,
                  core::OfficeStrokeDashStyle dashStyle, double strokeWidth, const core::OfficeColor& color,
                  std::optional<core::drawing::OfficeStrokeLineCap> lineCap = std::nullopt);

// One polygon placed at its bounding box; a flat one (no area) becomes its
// closed outline, drawn only with a stroke colour and a positive width.
void AddPolygonShape(core::drawing::OfficeDrawing& drawing, std::span<const core::OfficePoint> points,
                     const std::optional<core::OfficeColor>& fillColor,
                     const std::optional<core::OfficeColor>& strokeColor, double strokeWidth,
                     std::optional<double> fillOpacity, core::OfficeStrokeDashStyle dashStyle,
                     std::optional<core::drawing::OfficeStrokeLineJoin> lineJoin);

// One Liang–Barsky edge test of the parametric segment: narrows [enter,
// leave] by the edge p·t ≤ q; false when the segment misses the window.
bool Clip(double& enter, double& leave, double p, double q) noexcept;

// Nests a layer of the target's size under a clip to the plot rectangle,
// keeping the layer's chart coordinates.
void AddClippedPlotGeometry(core::drawing::OfficeDrawing& target, const core::drawing::OfficeDrawing& layer,
                            const PlotRectangle& plot);

}  // namespace marlune::charts::render
