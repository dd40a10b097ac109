/*
 * Computes the rectangle that a header or footer shape paints, as the union of the shape's own
 * paint bounds and one box per shadow layer. Each layer's box is widened for its stroke, further
 * where mitred corners can stick out, and carried through the shape's transform. The union sits in
 * an optional that stays empty until something measurable is added.
 */
#include "pdf/layout/pagetext/HeaderFooterShapeBounds.h"

#include <algorithm>
#include <cmath>

#include "core/drawing/effects/OfficeShadowLayerPlanner.h"
#include "pdf/layout/graphics/shapes/ShapeShadows.h"
#include "pdf/layout/graphics/shapes/ShapeStrokeStyle.h"

namespace marlune::pdf::PdfWriter {
namespace {

using core::drawing::OfficeShadowLayerPlanner;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;

// Expansions nearer to zero than this count as none, and the shape is cloned instead of expanded.
constexpr double kExpansionTolerance = 1e-9;
constexpr double kPdfDefaultMiterLimit = 10;

}  // namespace

bool UsesPdfMiterJoinEnvelope(const OfficeShape& shape) noexcept {
  const bool outline = shape.Kind() == OfficeShapeKind::Polygon || shape.Kind() == OfficeShapeKind::Path;
  return outline &&
         (!shape.StrokeLineJoin || *shape.StrokeLineJoin == core::drawing::OfficeStrokeLineJoin::Miter);
}

ShapePaintBounds GetHeaderFooterShapeLayerBounds(const OfficeShape& shape, double x, double y,
                                                 double strokeWidth) {
  double factor = 1;
  if (UsesPdfMiterJoinEnvelope(shape)) {
    // The shape's own limit counts only if it has a transform or needs the exact stroke writer.
    // With a stroke of 2 and the limit 10, the box grows by 10 on each side instead of 1.
    factor = shape.Transform || RequiresExactStrokeWriter(shape) ? shape.StrokeMiterLimit()
                                                                 : kPdfDefaultMiterLimit;
  }
  const double half = strokeWidth * 0.5 * factor;
  if (!shape.Transform) {
    return {x - half, y - half, shape.Width() + 2 * half, shape.Height() + 2 * half};
  }
  const core::OfficeTransform& t = *shape.Transform;
  const auto box = t.TransformRectangleBounds(0, 0, shape.Width(), shape.Height());
  // The stroke's reach is a circle of radius half, and its extent along each axis is that radius
  // times the length of the matching matrix column. A pure rotation leaves it at half; doubling
  // the horizontal scale doubles ex only.
  const double ex = half * std::sqrt(t.m11() * t.m11() + t.m21() * t.m21());
  const double ey = half * std::sqrt(t.m12() * t.m12() + t.m22() * t.m22());
  // The transformed box has y growing downwards, so its maxY is the bottom edge on the page. Under
  // an identity transform maxY equals the height and the bottom is y less the stroke's reach.
  return {box.minX + x - ex, y + shape.Height() - box.maxY - ey, box.maxX - box.minX + 2 * ex,
          box.maxY - box.minY + 2 * ey};
}

void IncludeShapeBounds(std::optional<ShapePaintBounds>& bounds, const ShapePaintBounds& rectangle) noexcept {
  // The first rectangle is taken as it is; starting from a zero rectangle would drag the union to
  // the origin.
  if (!bounds) {
    bounds = rectangle;
    return;
  }
  const double left = std::min(bounds->X, rectangle.X);
  const double bottom = std::min(bounds->Y, rectangle.Y);
  const double right = std::max(bounds->X + bounds->Width, rectangle.X + rectangle.Width);
  const double top = std::max(bounds->Y + bounds->Height, rectangle.Y + rectangle.Height);
  bounds = ShapePaintBounds{left, bottom, right - left, top - bottom};
}

std::optional<ShapePaintBounds> TryGetHeaderFooterShapeBounds(const OfficeShape& shape,
                                                              PdfCreateOptions* options,
                                                              std::string_view label, double y, double x) {
  if (shape.ClipPath && shape.ClipPath->Kind() == core::drawing::OfficeClipPathKind::Empty)
    return std::nullopt;
  std::optional<ShapePaintBounds> bounds;
  if (const auto own = TryGetShapePaintBounds(shape, options, true, "shape", label, y, x))
    IncludeShapeBounds(bounds, *own);
  // A fully transparent shadow adds nothing to the bounds.
  if (!shape.Shadow || shape.Shadow->Opacity() <= 0 || shape.Shadow->Color().A() == 0) return bounds;
  const core::drawing::OfficeShadow& shadow = *shape.Shadow;
  const ShadowGeometry geometry = ResolveShadowGeometry(shape);
  // The colour's alpha and the shadow's opacity multiply: alpha 128 at opacity 0.5 gives about
  // 0.25.
  const auto layers = OfficeShadowLayerPlanner::Create(
      geometry.Fill, geometry.Stroke, shadow.Color().A() * shadow.Opacity() / 255, shadow.BlurRadius(),
      shape.StrokeWidth, OfficeShadowLayerPlanner::CanExpand(&shape),
      std::min(shape.Width(), shape.Height()));
  for (const core::drawing::OfficeShadowLayer& layer : layers) {
    const double d = layer.Expansion;
    const bool expanded = std::fabs(d) > kExpansionTolerance;
    const OfficeShape grown =
        expanded ? OfficeShadowLayerPlanner::CreateExpandedShape(shape, d) : shape.Clone();
    // The corner moves out by d to go with the expansion, and a positive vertical offset moves the
    // shadow down. With x 10, offset 3 and d 2 the box starts at 11.
    IncludeShapeBounds(
        bounds, GetHeaderFooterShapeLayerBounds(grown, x + shadow.OffsetX() - d, y - shadow.OffsetY() - d,
                                                layer.Stroke ? layer.StrokeWidth : 0));
  }
  return bounds;
}

}  // namespace marlune::pdf::PdfWriter
