/*
 * Draws a shape's drop shadow, either as a blurred effect or as a stack of translucent vector
 * layers. DrawShapeShadowAt makes that choice; DrawShapeShadowLayersAt asks the planner for layers
 * and paints them in order, each within its own saved state so that its opacity does not reach the
 * next. DrawShapeShadowLayer then picks the plain primitives or the transformed writer for one
 * layer.
 */
#include "pdf/layout/graphics/shapes/ShapeShadows.h"

#include <algorithm>
#include <cmath>

#include "core/drawing/effects/OfficeBlurredShapeEffect.h"
#include "core/drawing/effects/OfficeShadowLayerPlanner.h"
#include "pdf/layout/graphics/GraphicsStates.h"
#include "pdf/layout/graphics/shapes/BlurredShapeEffects.h"
#include "pdf/layout/graphics/shapes/ShapePrimitives.h"
#include "pdf/layout/graphics/shapes/ShapeStrokeStyle.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeShadowLayerPlanner;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;

constexpr double kExpansionTolerance = 1e-9;

}  // namespace

ShadowGeometry ResolveShadowGeometry(const OfficeShape& shape) {
  const bool line = shape.Kind() == OfficeShapeKind::Line;
  ShadowGeometry geometry;
  // A line counts as stroked whatever its width or colour; a layer whose stroke width is not above
  // 0 still draws nothing for it.
  geometry.Stroke = line || (shape.StrokeWidth > 0 &&
                             (shape.StrokeColor || shape.StrokeGradient || shape.StrokeRadialGradient));
  geometry.Fill = !line && ((shape.FillColor && shape.FillColor->A() > 0) || shape.FillGradient ||
                            shape.FillRadialGradient);
  // A fill colour of alpha 0 with no stroke ends up here, so an invisible shape casts a filled
  // shadow.
  if (!geometry.Fill && !geometry.Stroke && !line) geometry.Fill = true;
  return geometry;
}

void DrawShapeShadowLayer(std::string& content, const OfficeShape& shape, const core::OfficeColor& color,
                          double x, double y, double strokeWidth, bool fill, bool stroke) {
  const bool line = shape.Kind() == OfficeShapeKind::Line;
  const std::optional<core::OfficeColor> strokeColor = stroke ? std::optional(color) : std::nullopt;
  const std::optional<core::OfficeColor> fillColor = fill && !line ? std::optional(color) : std::nullopt;
  // The transformed writer is needed for a transform and for miter settings, which the plain
  // primitives do not write. A dashed shape comes this way too, although its shadow is solid.
  if (shape.Transform || RequiresExactStrokeWriter(shape)) {
    OfficeShape copy = shape.Clone();
    // DrawTransformedShape writes nothing without a transform.
    if (!copy.Transform) copy.Transform = core::OfficeTransform::Identity();
    copy.StrokeWidth = strokeWidth;
    copy.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
    copy.SetStrokeDashArray(nullptr, 0);
    // With the clip kept, the shadow would be cut to the clip's outline.
    copy.ClipPath.reset();
    // No shading name is passed, so a shape filled with a gradient gets a shadow in the plain
    // colour.
    DrawTransformedShape(content, copy, x, y, std::nullopt, strokeColor, fillColor);
    return;
  }
  PdfPrimitivePaint paint;
  paint.Fill = fillColor;
  paint.Stroke = strokeColor;
  paint.StrokeWidth = strokeWidth;
  paint.StrokeStyle = {core::OfficeStrokeDashStyle::Solid, shape.StrokeLineJoin, shape.StrokeLineCap};
  const PdfPaintBox box{x, y, shape.Width(), shape.Height()};
  DrawShapeKind(content, shape, paint, box);
}

void DrawShapeShadowLayersAt(std::string& content, PdfWriter::PageGraphicsStates& states,
                             const OfficeShape& shape, double x, double y) {
  if (!shape.Shadow || shape.Shadow->Opacity() <= 0 || shape.Shadow->Color().A() == 0) return;
  const core::drawing::OfficeShadow& shadow = *shape.Shadow;
  // The colour's alpha is left out here because it goes into the opacity below: alpha 102 with
  // opacity 0.5 gives 102 * 0.5 / 255 = 0.2.
  const core::OfficeColor color(shadow.Color().R(), shadow.Color().G(), shadow.Color().B());
  const double baseOpacity = shadow.Color().A() * shadow.Opacity() / 255;
  const double sx = x + shadow.OffsetX();
  // A positive shadow offset points down while page y grows upwards: an offset of 3 takes y from
  // 100 to 97.
  const double sy = y - shadow.OffsetY();
  const ShadowGeometry geometry = ResolveShadowGeometry(shape);
  const auto layers = OfficeShadowLayerPlanner::Create(
      geometry.Fill, geometry.Stroke, baseOpacity, shadow.BlurRadius(), shape.StrokeWidth,
      OfficeShadowLayerPlanner::CanExpand(&shape), std::min(shape.Width(), shape.Height()));
  for (const core::drawing::OfficeShadowLayer& layer : layers) {
    const bool expanded = std::fabs(layer.Expansion) > kExpansionTolerance;
    const OfficeShape layerShape =
        expanded ? OfficeShadowLayerPlanner::CreateExpandedShape(shape, layer.Expansion) : shape.Clone();
    content.append("q\n");
    // Without a name no state is selected, and the layer is painted under the opacity already in
    // force.
    if (const auto name =
            states.Ensure(core::drawing::OfficeBlendMode::Normal, layer.Opacity, layer.Opacity)) {
      ContentStreamBuilder(content).GraphicsState(*name);
    }
    // Moves the corner out left and down so that a shape grown on both sides stays centred: an
    // expansion of 2 takes 50 to 48.
    DrawShapeShadowLayer(content, layerShape, color, sx - layer.Expansion, sy - layer.Expansion,
                         layer.StrokeWidth, layer.Fill, layer.Stroke);
    content.append("Q\n");
  }
}

void DrawShapeShadowAt(LayoutContext& context, const OfficeShape& shape, double x, double y) {
  // Tested before anything else, so an invisible shadow neither starts a page nor marks one dirty.
  if (!shape.Shadow || shape.Shadow->Opacity() <= 0 || shape.Shadow->Color().A() == 0) return;
  const core::drawing::OfficeShadow& shadow = *shape.Shadow;
  if (shadow.BlurRadius() > 0) {
    // The raster silhouette joins its corners as the PDF stroke does.
    std::optional<OfficeShape> limited;
    // A plain shape with the limit 4 is painted under PDF's default of 10, so the silhouette is
    // made from a clone with limit 10; the caller's shape stays unchanged.
    if (PdfPaintMiterLimit(shape) != shape.StrokeMiterLimit()) {
      limited = shape.Clone();
      limited->SetStrokeMiterLimit(PdfPaintMiterLimit(shape));
    }
    // When no effect is created, a blurred shadow falls through to the vector layers.
    if (const auto effect =
            core::drawing::OfficeBlurredShapeEffect::CreateShadow(limited ? *limited : shape)) {
      DrawBlurredShapeEffectAt(context, *effect, x, y, shape.Height());
      return;
    }
  }
  // The layers use the current page's graphics states, so a page has to exist first.
  if (!context.currentPage) StartPage(context, context.pageOptions);
  DrawShapeShadowLayersAt(context.content, context.currentPage->GraphicsStates, shape, x, y);
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
