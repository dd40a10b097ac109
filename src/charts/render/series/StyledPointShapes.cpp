/*
 * Paints chart points as shapes, polygons and swatches from an optional point style and the
 * caller's defaults. ResolvePaint first settles fill, outline and outline width, so shapes and
 * polygons follow the same rules. A plain point is then drawn in one pass; a hatched one is drawn
 * as fill, hatch and outline, in that order, so that the hatch does not cover the outline. Hatch
 * lines go into a nested drawing the size of the point's box, which is added under a clip path
 * given in that box's coordinates.
 */
#include "charts/render/series/StyledPointShapes.h"

#include <algorithm>
#include <vector>

#include "charts/render/PlotGeometry.h"
#include "charts/render/series/HatchLines.h"
#include "core/office/OfficePathCommand.h"

namespace marlune::charts::render {

namespace {

using core::OfficeColor;
using core::OfficePathCommand;
using core::OfficePoint;
using core::drawing::OfficeClipPath;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;

constexpr double kEmuPerPoint = static_cast<double>(core::OfficeLength::kEmuPerPoint);
constexpr double kDefaultOutlineWidth = 0.75;
constexpr double kHatchStrokeWidth = 0.75;
constexpr double kSwatchOutlineWidth = 0.5;
// The control distance of a quarter ellipse drawn as one cubic Bézier curve.
constexpr double kQuarterArcControl = 0.5522847498307936;

// Only an explicit false turns the outline off; an unset switch leaves the decision to the other
// settings and defaults.
bool OutlineOff(const std::optional<OfficeChartPointStyle>& style) {
  return style && style->ShowOutline() && !*style->ShowOutline();
}

// Four quarter curves that start at the rightmost point and pass through (rx, height), (0, ry) and
// (rx, 0), in box coordinates. For a 20 by 10 box, kx is about 5.52 and ky about 2.76, so the
// first curve runs from (20, 5) to (10, 10) with controls (20, 7.76) and (15.52, 10).
std::vector<OfficePathCommand> EllipseCommands(double width, double height) {
  const double rx = width / 2;
  const double ry = height / 2;
  const double kx = rx * kQuarterArcControl;
  const double ky = ry * kQuarterArcControl;
  return {OfficePathCommand::MoveTo({width, ry}),
          OfficePathCommand::CubicBezierTo(width, ry + ky, rx + kx, height, rx, height),
          OfficePathCommand::CubicBezierTo(rx - kx, height, 0, ry + ky, 0, ry),
          OfficePathCommand::CubicBezierTo(0, ry - ky, rx - kx, 0, rx, 0),
          OfficePathCommand::CubicBezierTo(rx + kx, 0, width, ry - ky, width, ry),
          OfficePathCommand::Close()};
}

// The clip stays in the shape's own coordinates, from (0, 0) to its width and height, because the
// hatch is placed at the shape's position later. Kinds without a case of their own are clipped to
// the whole box.
OfficeClipPath ClipOf(const OfficeShape& shape) {
  const double width = shape.Width();
  const double height = shape.Height();
  switch (shape.Kind()) {
    case OfficeShapeKind::Ellipse: {
      const auto commands = EllipseCommands(width, height);
      return OfficeClipPath::Path(commands, core::drawing::OfficeFillRule::NonZero, width, height);
    }
    case OfficeShapeKind::Path:
      return OfficeClipPath::Path(shape.PathCommands(), core::drawing::OfficeFillRule::NonZero, width,
                                  height);
    case OfficeShapeKind::Polygon: {
      std::vector<OfficePathCommand> commands;
      // One more than the points, for the closing command.
      commands.reserve(shape.Points().size() + 1);
      for (const OfficePoint& point : shape.Points()) {
        commands.push_back(commands.empty() ? OfficePathCommand::MoveTo(point)
                                            : OfficePathCommand::LineTo(point));
      }
      commands.push_back(OfficePathCommand::Close());
      return OfficeClipPath::Path(commands, core::drawing::OfficeFillRule::NonZero, width, height);
    }
    default:
      return OfficeClipPath::Rectangle(width, height);
  }
}

// An empty fill or outline means that part is not painted. The width is in points and can be above
// 0 even when there is no outline, so callers look at the outline first.
struct ResolvedPaint {
  std::optional<OfficeColor> fill;
  std::optional<OfficeColor> outline;
  double outlineWidth;
};

// Fill, outline colour and width of a styled point: the style's settings
// over the given defaults; an outline asked for without a colour is black.
ResolvedPaint ResolvePaint(const std::optional<OfficeChartPointStyle>& pointStyle,
                           const OfficeColor& fillColor,
                           const std::optional<OfficeColor>& defaultOutlineColor,
                           double defaultOutlineWidth) {
  const OfficeChartPointStyle* style = pointStyle ? &*pointStyle : nullptr;
  ResolvedPaint paint{std::nullopt, std::nullopt, defaultOutlineWidth};
  // No-fill wins over a fill colour set in the same style.
  if (!(style && style->NoFill())) paint.fill = style && style->FillColor() ? *style->FillColor() : fillColor;
  if (!OutlineOff(pointStyle)) {
    paint.outline = style && style->OutlineColor() ? style->OutlineColor() : defaultOutlineColor;
    // Setting a width counts as asking for an outline, unless the switch is explicitly off. Black
    // is used only when neither the style nor the caller supplies a colour.
    const bool asksForOutline =
        style && ((style->ShowOutline() && *style->ShowOutline()) || style->OutlineWidth());
    if (asksForOutline && !paint.outline) paint.outline = OfficeColor(0, 0, 0);
  }
  if (style && style->OutlineWidth()) {
    paint.outlineWidth = static_cast<double>(style->OutlineWidth()->Emu()) / kEmuPerPoint;
  }
  // A style that switches the outline on or gives it a colour would stay invisible at width 0, so
  // such a width becomes 0.75. With a default width of 0 and just an outline colour in the style,
  // the outline is drawn at 0.75.
  if (paint.outline && paint.outlineWidth <= 0 && style &&
      ((style->ShowOutline() && *style->ShowOutline()) || style->OutlineColor())) {
    paint.outlineWidth = kDefaultOutlineWidth;
  }
  return paint;
}

}  // namespace

void AddStyledPointShape(OfficeDrawing& drawing, const OfficeShape& shape, double x, double y,
                         const OfficeColor& fillColor, const std::optional<OfficeChartPointStyle>& pointStyle,
                         const std::optional<OfficeColor>& defaultOutlineColor, double defaultOutlineWidth) {
  const OfficeChartPointStyle* style = pointStyle ? &*pointStyle : nullptr;
  const auto [fill, outline, outlineWidth] =
      ResolvePaint(pointStyle, fillColor, defaultOutlineColor, defaultOutlineWidth);

  const bool hatched = style && style->Hatch();
  // Works on a clone so that the caller's shape keeps its own paint and can be reused for the clip
  // and the outline below.
  OfficeShape painted = shape.Clone();
  if (style && style->OutlineJoin()) painted.StrokeLineJoin = style->OutlineJoin();
  painted.FillColor = fill;
  painted.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
  // A hatched point holds its outline back here; it is drawn after the hatch instead.
  painted.StrokeColor = hatched ? std::nullopt : outline;
  painted.StrokeWidth = !hatched && outline ? outlineWidth : 0.0;
  drawing.AddShapeForClippedRendering(painted, x, y);
  if (!hatched || !(shape.Width() > 0) || !(shape.Height() > 0)) return;

  // A nested hatch must lie inside the drawing: a bar that overflows its
  // slot past the edge keeps its fill and outline but gets no hatch.
  const bool inside =
      x >= 0 && y >= 0 && x + shape.Width() <= drawing.Width() && y + shape.Height() <= drawing.Height();
  if (inside) {
    AddPointHatch(drawing, ClipOf(shape), *style->HatchColor(), *style->Hatch(), shape.Width(),
                  shape.Height(), x, y);
  }
  if (outline) {
    // The second clone carries no fill, as a filled one would hide the hatch just drawn.
    OfficeShape stroke = shape.Clone();
    stroke.FillColor.reset();
    stroke.StrokeColor = outline;
    stroke.StrokeWidth = outlineWidth;
    stroke.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
    if (style->OutlineJoin()) stroke.StrokeLineJoin = style->OutlineJoin();
    drawing.AddShapeForClippedRendering(stroke, x, y);
  }
}

void AddPointHatch(OfficeDrawing& drawing, const OfficeClipPath& clipPath, const OfficeColor& hatchColor,
                   OfficeChartHatchPattern pattern, double width, double height, double x, double y) {
  // The nested drawing has its origin at the box corner, so the hatch lines and the clip path
  // share one coordinate system and only the final call uses x and y. Both callers here make sure
  // that width and height are above 0.
  OfficeDrawing hatch(width, height);
  for (const HatchLine& line : GetHatchLines(pattern, width, height)) {
    if (line.X1 == line.X2 && line.Y1 == line.Y2) continue;  // a corner touch has no length to stroke
    OfficeShape stroke = OfficeShape::Line(line.X1, line.Y1, line.X2, line.Y2);
    stroke.FillColor.reset();
    stroke.StrokeColor = hatchColor;
    stroke.StrokeWidth = kHatchStrokeWidth;
    stroke.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
    // Line ends can run in either direction, so the smaller X and the smaller Y give the position:
    // a line from (8, 0) to (0, 8) is placed at (0, 0).
    hatch.AddShapeForClippedRendering(stroke, std::min(line.X1, line.X2), std::min(line.Y1, line.Y2));
  }
  drawing.AddClippedDrawingCore(hatch, clipPath, x, y, 0, 0, std::nullopt);
}

// The defaults come in another order than in AddStyledPointShape: outline width before outline
// colour, and the fill colour last.
void AddStyledPointPolygon(OfficeDrawing& drawing, std::span<const OfficePoint> points,
                           double defaultOutlineWidth, const std::optional<OfficeColor>& defaultOutlineColor,
                           const std::optional<OfficeChartPointStyle>& pointStyle,
                           const OfficeColor& fillColor) {
  const auto [fill, outline, outlineWidth] =
      ResolvePaint(pointStyle, fillColor, defaultOutlineColor, defaultOutlineWidth);
  const auto join = pointStyle ? pointStyle->OutlineJoin() : std::nullopt;
  constexpr auto solid = core::OfficeStrokeDashStyle::Solid;
  // Without a hatch nothing has to lie between fill and outline, so one polygon carries both.
  if (!(pointStyle && pointStyle->Hatch())) {
    AddPolygonShape(drawing, points, fill, outline, outline ? outlineWidth : 0.0, std::nullopt, solid, join);
    return;
  }
  // The join is left out here because this pass has no stroke; the outline pass below applies it.
  AddPolygonShape(drawing, points, fill, std::nullopt, 0, std::nullopt, solid, std::nullopt);
  AddPointHatch(drawing, points, *pointStyle->HatchColor(), *pointStyle->Hatch());
  if (outline && outlineWidth > 0) {
    AddPolygonShape(drawing, points, std::nullopt, outline, outlineWidth, std::nullopt, solid, join);
  }
}

void AddPointSwatch(OfficeDrawing& drawing, const std::optional<OfficeChartPointStyle>& pointStyle,
                    const OfficeColor& color, double size, double x, double y) {
  if (pointStyle) {
    // The corners are in drawing coordinates, as the polygon function expects: size 8 at (10, 20)
    // gives (10, 20), (18, 20), (18, 28) and (10, 28). The white outline is only a default, which
    // the style can recolour, resize or switch off.
    const OfficePoint square[] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    AddStyledPointPolygon(drawing, square, kSwatchOutlineWidth, OfficeColor(255, 255, 255), pointStyle,
                          color);
    return;
  }
  OfficeShape swatch = OfficeShape::Rectangle(size, size);
  swatch.FillColor = color;
  swatch.StrokeColor.reset();
  swatch.StrokeWidth = 0;
  drawing.AddShapeForClippedRendering(swatch, x, y);
}

void AddPointHatch(OfficeDrawing& drawing, std::span<const OfficePoint> points, const OfficeColor& hatchColor,
                   OfficeChartHatchPattern pattern) {
  // The bounds start from the first point, so an empty span has to leave before it is read.
  if (points.empty()) return;
  double minX = points[0].X, maxX = points[0].X, minY = points[0].Y, maxY = points[0].Y;
  for (const OfficePoint& point : points) {
    minX = std::min(minX, point.X);
    maxX = std::max(maxX, point.X);
    minY = std::min(minY, point.Y);
    maxY = std::max(maxY, point.Y);
  }
  const double width = maxX - minX;
  const double height = maxY - minY;
  // Points on one horizontal or vertical line, or a single point, enclose no area to hatch.
  // Written as a negated comparison, the test also turns away a NaN size.
  if (!(width > 0) || !(height > 0)) return;
  std::vector<OfficePathCommand> commands;
  commands.reserve(points.size() + 1);
  for (const OfficePoint& point : points) {
    // Shifts the polygon to the corner of its bounding box, since the clip path is read in box
    // coordinates. The triangle (10, 20), (30, 20), (10, 50) becomes (0, 0), (20, 0), (0, 30) in a
    // 20 by 30 box, and passing minX and minY below puts it back at (10, 20).
    const OfficePoint local{point.X - minX, point.Y - minY};
    commands.push_back(commands.empty() ? OfficePathCommand::MoveTo(local)
                                        : OfficePathCommand::LineTo(local));
  }
  commands.push_back(OfficePathCommand::Close());
  AddPointHatch(drawing,
                OfficeClipPath::Path(commands, core::drawing::OfficeFillRule::NonZero, width, height),
                hatchColor, pattern, width, height, minX, minY);
}

}  // namespace marlune::charts::render
