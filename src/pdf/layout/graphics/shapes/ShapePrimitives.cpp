/*
 * Paints shapes into a content stream along two routes. The primitives, chosen by DrawShapeKind,
 * convert points to page coordinates themselves and share BeginPaint and EndPaint, except for
 * lines, which write their own frame. DrawTransformedShape instead sets a matrix once and draws in
 * the shape's local frame, which also lets it apply the clip and gradient. Both routes decide
 * whether anything is visible before the first write, so saves and restores stay paired.
 */
#include "pdf/layout/graphics/shapes/ShapePrimitives.h"

#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/layout/graphics/shapes/ShapeGradients.h"
#include "pdf/layout/graphics/shapes/ShapePaths.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeFillRule;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;

// The exact count for a line, and the count a polygon has to exceed.
constexpr std::size_t kLinePointCount = 2;

bool IsNonZero(OfficeFillRule rule) noexcept {
  return rule == OfficeFillRule::NonZero;
}

// Opens the paint frame: the saved state, the fill colour, the stroke colour,
// width and style.
void BeginPaint(ContentStreamBuilder& builder, const PdfPrimitivePaint& paint) {
  // Colours and stroke style go out before any path segment, since PDF does not allow these
  // operators between a path's construction and its painting.
  builder.SaveState();
  if (paint.Fill) builder.FillColor(*paint.Fill);
  if (paint.Strokes()) {
    builder.StrokeColor(*paint.Stroke).LineWidth(paint.StrokeWidth);
    ApplyStrokeStyle(builder, paint.StrokeStyle, paint.StrokeWidth);
  }
}

// Paints the path appended since BeginPaint and restores the state saved there. It derives the
// fill and stroke flags from the paint again, so both calls need the same one.
void EndPaint(ContentStreamBuilder& builder, const PdfPrimitivePaint& paint, bool nonZero, bool close) {
  PaintPath(builder, paint.Fill.has_value(), nonZero, close, paint.Strokes());
  builder.RestoreState();
}

}  // namespace

void DrawRectangle(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box) {
  if (!paint.Paints()) return;
  ContentStreamBuilder builder(content);
  BeginPaint(builder, paint);
  builder.Rectangle(box.X, box.Y, box.Width, box.Height);
  // The rectangle operator closes its own subpath, so no close is asked for.
  EndPaint(builder, paint, true, false);
}

void DrawRoundedRectangle(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box,
                          double radius) {
  if (radius <= 0) {
    DrawRectangle(content, paint, box);
    return;
  }
  if (!paint.Paints()) return;
  ContentStreamBuilder builder(content);
  BeginPaint(builder, paint);
  AppendRoundedPath(builder, box.X, box.Y, box.Width, box.Height, radius);
  EndPaint(builder, paint, true, true);
}

void DrawEllipse(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box) {
  if (!paint.Paints()) return;
  ContentStreamBuilder builder(content);
  BeginPaint(builder, paint);
  AppendEllipsePath(builder, box.X, box.Y, box.Width, box.Height);
  EndPaint(builder, paint, true, false);
}

void DrawPolygon(std::string& content, const PdfPrimitivePaint& paint, OfficeFillRule fillRule,
                 const PdfPaintBox& box, std::span<const core::OfficePoint> points) {
  if (!paint.Paints() || points.size() <= kLinePointCount) return;
  ContentStreamBuilder builder(content);
  BeginPaint(builder, paint);
  // The scale of -1 turns the downward local y into page y: with the top at 120, a point 30 below
  // it lands at 90.
  AppendPathCommandsCore(builder, ConvertPolygonToPath(points), box.X, box.Top(), -1);
  EndPaint(builder, paint, IsNonZero(fillRule), true);
}

void DrawPath(std::string& content, const PdfPrimitivePaint& paint, OfficeFillRule fillRule,
              const PdfPaintBox& box, std::span<const core::OfficePathCommand> commands) {
  if (!paint.Paints() || commands.empty()) return;
  ContentStreamBuilder builder(content);
  BeginPaint(builder, paint);
  AppendPathCommandsCore(builder, commands, box.X, box.Top(), -1);
  // Not closed here, because the commands carry their own closes; an open path keeps its open ends
  // when stroked, while a PDF fill closes it implicitly.
  EndPaint(builder, paint, IsNonZero(fillRule), false);
}

void DrawLine(std::string& content, const PdfPrimitivePaint& paint, const PdfPaintBox& box,
              std::span<const core::OfficePoint> points) {
  // Tests Strokes rather than Paints, so a line with only a fill colour writes nothing.
  if (points.size() != kLinePointCount || !paint.Strokes()) return;
  ContentStreamBuilder builder(content);
  content.append("q\n");
  builder.StrokeColor(*paint.Stroke).LineWidth(paint.StrokeWidth);
  ApplyStrokeStyle(builder, paint.StrokeStyle, paint.StrokeWidth);
  builder.MoveTo(box.X + points[0].X, box.Top() - points[0].Y);
  builder.LineTo(box.X + points[1].X, box.Top() - points[1].Y).StrokePath();
  content.append("Q\n");
}

// Reads only geometry, corner radius and fill rule from the shape. Colours and stroke settings
// come from the paint, and the shape's transform, clip and gradients are not applied on this
// route.
void DrawShapeKind(std::string& content, const core::drawing::OfficeShape& shape,
                   const PdfPrimitivePaint& paint, const PdfPaintBox& box) {
  switch (shape.Kind()) {
    case core::drawing::OfficeShapeKind::Rectangle:
      DrawRectangle(content, paint, box);
      break;
    case core::drawing::OfficeShapeKind::Ellipse:
      DrawEllipse(content, paint, box);
      break;
    case core::drawing::OfficeShapeKind::Polygon:
      DrawPolygon(content, paint, shape.FillRule, box, shape.Points());
      break;
    case core::drawing::OfficeShapeKind::Path:
      DrawPath(content, paint, shape.FillRule, box, shape.PathCommands());
      break;
    case core::drawing::OfficeShapeKind::Line:
      DrawLine(content, paint, box, shape.Points());
      break;
    case core::drawing::OfficeShapeKind::RoundedRectangle:
      DrawRoundedRectangle(content, paint, box, shape.CornerRadius());
      break;
  }
}

// The colours come from the arguments, but the stroke's width and style come from the shape.
// Painting goes from back to front: the gradient or the solid fill, then the stroke over it.
void DrawTransformedShape(std::string& content, const OfficeShape& shape, double x, double y,
                          const std::optional<std::string>& shadingName,
                          const std::optional<core::OfficeColor>& stroke,
                          const std::optional<core::OfficeColor>& fill) {
  const bool isLine = shape.Kind() == OfficeShapeKind::Line;
  const bool strokes = stroke.has_value() && shape.StrokeWidth > 0;
  const bool gradient = shadingName && !shadingName->empty() && !isLine;
  const bool fills = fill.has_value() && !gradient && !isLine;
  // A shape without a transform draws nothing, which is why DrawShapeShadowLayer supplies an
  // identity.
  if (!shape.Transform || !(strokes || fills || gradient) || (isLine && !strokes)) return;
  ContentStreamBuilder builder(content);
  builder.SaveState();
  // From here on coordinates are local, so the outlines below start at 0, 0 with a y scale of 1.
  // The stroke width is scaled by the transform too.
  ApplyLocalTransform(content, shape.Height(), x, y, *shape.Transform);
  // Set after the matrix because the clip is in local coordinates; it holds for the gradient, fill
  // and stroke until the last restore.
  if (shape.ClipPath) AppendLocalClipPath(content, *shape.ClipPath);
  if (gradient) {
    // The nested state confines the clip to the shape's own outline. If it outlasted the gradient,
    // the outer half of the stroke would be cut away.
    builder.SaveState();
    AppendLocalShapeClipPath(content, shape);
    if (shape.FillRadialGradient) ApplyRadialGradientTransform(builder, shape, true, 0, 0);
    // The page resources need a graphics state under this derived name: shading Sh1 selects
    // GA_Sh1. It has to be in force before the gradient is painted.
    if (HasGradientAlpha(shape)) builder.GraphicsState("GA_" + *shadingName);
    PaintGradient(builder, shape, *shadingName);
    builder.RestoreState();
  }
  if (!fills && !strokes) {
    // The gradient was all there was to paint: the outline would only be
    // written again to be discarded.
    builder.RestoreState();
    return;
  }
  if (fills) builder.FillColor(*fill);
  if (strokes) {
    builder.StrokeColor(*stroke).LineWidth(shape.StrokeWidth);
    ApplyStrokeStyle(builder, shape);
  }
  const double w = shape.Width();
  const double h = shape.Height();
  switch (shape.Kind()) {
    case OfficeShapeKind::Ellipse:
      AppendEllipsePath(builder, 0, 0, w, h);
      PaintPath(builder, fills, true, false, strokes);
      break;
    case OfficeShapeKind::Polygon:
      AppendPathCommandsCore(builder, ConvertPolygonToPath(shape.Points()), 0, 0, 1);
      PaintPath(builder, fills, IsNonZero(shape.FillRule), true, strokes);
      break;
    case OfficeShapeKind::Path:
      AppendPathCommandsCore(builder, shape.PathCommands(), 0, 0, 1);
      PaintPath(builder, fills, IsNonZero(shape.FillRule), false, strokes);
      break;
    case OfficeShapeKind::Line: {
      const auto& points = shape.Points();
      // Stroked without a test, since the check at the top lets a line through only when it
      // strokes.
      builder.MoveTo(points[0].X, points[0].Y).LineTo(points[1].X, points[1].Y).StrokePath();
      break;
    }
    case OfficeShapeKind::RoundedRectangle:
      // A radius of 0 or less falls through to the plain rectangle.
      if (shape.CornerRadius() > 0) {
        AppendRoundedPath(builder, 0, 0, w, h, shape.CornerRadius());
        PaintPath(builder, fills, true, true, strokes);
        break;
      }
      [[fallthrough]];
    default:
      builder.Rectangle(0, 0, w, h);
      PaintPath(builder, fills, true, false, strokes);
      break;
  }
  builder.RestoreState();
}

}  // namespace marlune::pdf
