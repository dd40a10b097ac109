/*
 * Turns chart-coordinate points into line and polygon shapes, and nests a drawing layer under a
 * plot clip. Shapes are built relative to the top left corner of their bounding box and then
 * placed at that corner. AddPolygonShape hands flat polygons to AddPointLine, while Clip works on
 * bare numbers and draws nothing.
 */
#include "charts/render/PlotGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/drawing/OfficeShape.h"

namespace marlune::charts::render {

namespace {

using core::OfficePoint;
using core::drawing::OfficeShape;

// Two NaN coordinates count as equal, like two equal numbers.
bool SameCoordinate(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

void AddPointLine(core::drawing::OfficeDrawing& drawing, std::span<const OfficePoint> points,
                  core::OfficeStrokeDashStyle dashStyle, double strokeWidth, const core::OfficeColor& color,
                  std::optional<core::drawing::OfficeStrokeLineCap> lineCap) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const OfficePoint a = points[i - 1];
    const OfficePoint b = points[i];
    if (SameCoordinate(a.X, b.X) && SameCoordinate(a.Y, b.Y)) continue;
    const double left = std::min(a.X, b.X);
    const double top = std::min(a.Y, b.Y);
    // From (10, 40) to (30, 20), the corner is (10, 20) and the local line runs from (0, 20) to
    // (20, 0), so its slope survives the shift.
    OfficeShape line = OfficeShape::Line(a.X - left, a.Y - top, b.X - left, b.Y - top);
    line.FillColor.reset();
    line.StrokeColor = color;
    line.StrokeWidth = strokeWidth;
    line.StrokeDashStyle = dashStyle;
    line.StrokeLineCap = lineCap;
    drawing.AddShapeForClippedRendering(line, left, top);
  }
}

void AddPolygonShape(core::drawing::OfficeDrawing& drawing, std::span<const OfficePoint> points,
                     const std::optional<core::OfficeColor>& fillColor,
                     const std::optional<core::OfficeColor>& strokeColor, double strokeWidth,
                     std::optional<double> fillOpacity, core::OfficeStrokeDashStyle dashStyle,
                     std::optional<core::drawing::OfficeStrokeLineJoin> lineJoin) {
  if (points.size() < 3) return;
  double minX = points[0].X, maxX = points[0].X, minY = points[0].Y, maxY = points[0].Y;
  for (const OfficePoint& point : points) {
    minX = std::min(minX, point.X);
    maxX = std::max(maxX, point.X);
    minY = std::min(minY, point.Y);
    maxY = std::max(maxY, point.Y);
  }
  // The negated comparisons also send NaN extents down this path, which a plain equality test
  // would miss. Fill, opacity and line join are not used here.
  if (!(minX < maxX) || !(minY < maxY)) {
    if (!strokeColor || !(strokeWidth > 0)) return;
    std::vector<OfficePoint> outline(points.begin(), points.end());
    // AddPointLine does not close a path itself, so the first point is repeated to draw the last
    // edge.
    outline.push_back(points[0]);
    AddPointLine(drawing, outline, dashStyle, strokeWidth, *strokeColor);
    return;
  }
  std::vector<OfficePoint> local;
  local.reserve(points.size());
  for (const OfficePoint& point : points) local.push_back({point.X - minX, point.Y - minY});
  OfficeShape polygon = OfficeShape::Polygon(local);
  polygon.FillColor = fillColor;
  polygon.FillOpacity = fillOpacity;
  polygon.StrokeColor = strokeColor;
  polygon.StrokeWidth = strokeWidth;
  polygon.StrokeDashStyle = dashStyle;
  polygon.StrokeLineJoin = lineJoin;
  drawing.AddShapeForClippedRendering(polygon, minX, minY);
}

bool Clip(double& enter, double& leave, double p, double q) noexcept {
  // The segment runs parallel to this edge, so it is either wholly inside or wholly outside and
  // the interval stays as it is.
  if (p == 0) return q >= 0;
  const double r = q / p;
  // Negative p means the segment enters across this edge, positive p that it leaves. Starting from
  // [0, 1], p = -10 with q = -5 raises enter to 0.5; p = 10 with q = 8 then lowers leave to 0.8.
  // Both bounds carry over between calls, so one pair must serve all edges of a window.
  if (p < 0) {
    if (r > leave) return false;
    enter = std::max(enter, r);
  } else {
    if (r < enter) return false;
    leave = std::min(leave, r);
  }
  return true;
}

void AddClippedPlotGeometry(core::drawing::OfficeDrawing& target, const core::drawing::OfficeDrawing& layer,
                            const PlotRectangle& plot) {
  // The negative offsets cancel the placement at the plot corner, so a layer point at plot.Left +
  // 5 still lands there on the target.
  target.AddClippedDrawingCore(layer, core::drawing::OfficeClipPath::Rectangle(plot.Width, plot.Height),
                               plot.Left, plot.Top, -plot.Left, -plot.Top, std::nullopt);
}

}  // namespace marlune::charts::render
