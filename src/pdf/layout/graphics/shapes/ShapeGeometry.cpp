/*
 * Paints a shape into the current page's content stream from back to front: glow, shadow, fill and
 * stroke, then line-end markers. DrawShapeGeometryAt sets up the page and the opacity state, then
 * DrawShapeBodyAt chooses between the transformed-shape writer and the plain primitives. Double
 * and gradient strokes are split off: a clone without the stroke is painted first, and the stroke
 * then follows as shapes of its own through the same functions.
 */
#include "pdf/layout/graphics/shapes/ShapeGeometry.h"

#include "core/drawing/effects/OfficeBlurredShapeEffect.h"
#include "pdf/layout/graphics/GraphicsStates.h"
#include "pdf/layout/graphics/shapes/BlurredShapeEffects.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/layout/graphics/shapes/DoubleStrokes.h"
#include "pdf/layout/graphics/shapes/GradientStrokes.h"
#include "pdf/layout/graphics/shapes/LineMarkerShapes.h"
#include "pdf/layout/graphics/shapes/ShapeGradients.h"
#include "pdf/layout/graphics/shapes/ShapePaintOpacity.h"
#include "pdf/layout/graphics/shapes/ShapePrimitives.h"
#include "pdf/layout/graphics/shapes/ShapeShadows.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeClipPathKind;
using core::drawing::OfficeShape;

constexpr std::int64_t kGradientStrokePointLimit = 2'147'483'647;
constexpr std::int64_t kDoubleStrokePointLimit = 2'147'483'647;

// The shape's kind drawn by its primitive on the page.
void DrawPlainBody(std::string& content, const OfficeShape& shape, double x, double y,
                   const std::optional<core::OfficeColor>& fill) {
  PdfPrimitivePaint paint;
  paint.Fill = fill;
  paint.Stroke = ToPdfColor(shape.StrokeColor);
  paint.StrokeWidth = shape.StrokeWidth;
  paint.StrokeStyle = {shape.StrokeDashStyle, shape.StrokeLineJoin, shape.StrokeLineCap};
  const PdfPaintBox box{x, y, shape.Width(), shape.Height()};
  DrawShapeKind(content, shape, paint, box);
}

}  // namespace

void DrawShapeBodyAt(std::string& content, PdfWriter::PageShadings& shadings, const OfficeShape& shape,
                     double x, double y, bool opacityData) {
  // Both calls below pass through this test again, so the body must lose its stroke first;
  // otherwise it would be split without end.
  if (const auto lines = CreateDoubleStrokeLines(shape, kDoubleStrokePointLimit)) {
    // The fill without the stroke, then the stroke's two lines.
    OfficeShape body = shape.Clone();
    body.StrokeColor.reset();
    body.StrokeWidth = 0;
    DrawShapeBodyAt(content, shadings, body, x, y, opacityData);
    DrawShapeBodyAt(content, shadings, *lines, x, y, opacityData);
    return;
  }
  if (shape.Transform || RequiresExactStrokeWriter(shape)) {
    std::optional<OfficeShape> identity;
    const OfficeShape* painted = &shape;
    if (!shape.Transform) {
      // A shape that needs the exact writer only for its stroke gets the identity matrix, which
      // leaves its geometry unchanged. The clone is declared outside this block because painted
      // points to it until the drawing is done.
      identity = shape.Clone();
      identity->Transform = core::OfficeTransform::Identity();
      painted = &*identity;
    }
    const auto gradient = EnsureShapeFillGradient(shadings, *painted, opacityData, true, x, y);
    DrawTransformedShape(content, *painted, x, y, gradient, ToPdfColor(shape.StrokeColor),
                         gradient ? std::nullopt : ToPdfColor(shape.FillColor));
  } else {
    if (shape.ClipPath) {
      content.append("q\n");
      AppendClipPath(content, *shape.ClipPath, x, y, shape.Height());
    }
    // The gradient goes down before the primitive, which then draws without a fill; a solid fill
    // at that point would cover the gradient.
    const auto gradient = EnsureShapeFillGradient(shadings, shape, opacityData, false, x, y);
    if (gradient) DrawGradientShape(content, shape, x, y, *gradient);
    DrawPlainBody(content, shape, x, y, gradient ? std::nullopt : ToPdfColor(shape.FillColor));
    if (shape.ClipPath) content.append("Q\n");
  }
}

void DrawShapeGeometryAt(LayoutContext& context, const OfficeShape& shape, double x, double y) {
  // Returns before a page is started, so a shape that paints nothing does not open one.
  if (shape.ClipPath && shape.ClipPath->Kind() == OfficeClipPathKind::Empty) return;
  if (!context.currentPage) StartPage(context, context.pageOptions);
  if (const auto glow = core::drawing::OfficeBlurredShapeEffect::CreateGlow(shape))
    DrawBlurredShapeEffectAt(context, *glow, x, y, shape.Height());
  DrawShapeShadowAt(context, shape, x, y);
  if (shape.StrokeWidth > 0 && (shape.StrokeGradient || shape.StrokeRadialGradient)) {
    // The fill once, without the stroke and without repeating the shadow,
    // then the stroke as a filled outline.
    OfficeShape body = shape.Clone();
    body.StrokeColor.reset();
    body.StrokeGradient.reset();
    body.StrokeRadialGradient.reset();
    body.StrokeWidth = 0;
    body.Shadow.reset();
    DrawShapeGeometryAt(context, body, x, y);
    if (const auto outline = CreateGradientStrokeShape(shape, kGradientStrokePointLimit)) {
      DrawShapeGeometryAt(context, *outline, x, y);
    }
    // The body above was painted without a stroke and so brought no markers; they are made here
    // from the unchanged shape.
    DrawShapeMarkersAt(context, shape, x, y);
    return;
  }
  std::string& content = context.content;
  const ShapePaintOpacity opacity = ResolveShapePaintOpacity(shape);
  // The q and Q below both depend on this name, so they stay paired, and the opacities end before
  // the markers, which set their own.
  const std::optional<std::string> state =
      EnsureGraphicsState(context, core::drawing::OfficeBlendMode::Normal, opacity.Fill, opacity.Stroke);
  if (state) {
    content.append("q\n");
    ContentStreamBuilder(content).GraphicsState(*state);
  }
  context.SetPageDirty(true);
  DrawShapeBodyAt(content, context.currentPage->Shadings, shape, x, y, context.opacityData);
  if (state) content.append("Q\n");
  DrawShapeMarkersAt(context, shape, x, y);
}

void DrawShapeMarkersAt(LayoutContext& context, const OfficeShape& shape, double x, double y) {
  for (const OfficeShape& marker : CreateLineMarkerShapes(shape)) {
    // Shapes are placed by their bottom edge, so the height difference lines up the tops: for a
    // flat line at y = 100, a marker box 0.0001 high goes to 99.9999 and its top stays at 100.
    DrawShapeGeometryAt(context, marker, x, y + shape.Height() - marker.Height());
  }
}

}  // namespace marlune::pdf
