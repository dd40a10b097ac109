/*
 * Writes the drawing operators of one header or footer shape, calling itself for the shapes
 * derived from it: the body without its stroke, the outline of a gradient stroke and the line
 * markers. Later operators paint over earlier ones, so the shadow must come first and the markers
 * last. Operators go to the content string while graphics states and shadings are registered in
 * the page, so both arguments must belong to the same page.
 */
#include "pdf/layout/pagetext/HeaderFooterShapePainting.h"

#include <cstdint>
#include <limits>

#include "pdf/layout/graphics/shapes/GradientStrokes.h"
#include "pdf/layout/graphics/shapes/LineMarkerShapes.h"
#include "pdf/layout/graphics/shapes/ShapeGeometry.h"
#include "pdf/layout/graphics/shapes/ShapePaintOpacity.h"
#include "pdf/layout/graphics/shapes/ShapeShadows.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf::PdfWriter {
namespace {

using core::drawing::OfficeShape;

// The largest count, so that the point limit does not hold back an outline here.
constexpr std::int64_t kUnlimitedGradientStrokePoints = std::numeric_limits<std::int64_t>::max();

void DrawMarkersAt(std::string& content, Page& page, const OfficeShape& shape, double x, double y) {
  for (const OfficeShape& marker : CreateLineMarkerShapes(shape)) {
    // Aligns the top edges: a shape 40 high at y 100 and a marker 10 high put the marker at 130,
    // both ending at 140.
    DrawHeaderFooterShapeGeometryAt(content, page, marker, x, y + shape.Height() - marker.Height());
  }
}

}  // namespace

void DrawHeaderFooterShapeGeometryAt(std::string& content, Page& page, const OfficeShape& shape, double x,
                                     double y) {
  if (shape.ClipPath && shape.ClipPath->Kind() == core::drawing::OfficeClipPathKind::Empty) return;
  DrawShapeShadowLayersAt(content, page.GraphicsStates, shape, x, y);
  if (shape.StrokeWidth > 0 && (shape.StrokeGradient || shape.StrokeRadialGradient)) {
    // The caller's shape stays untouched. The zero stroke width sends the nested call down the
    // plain branch, which ends the recursion, and the shadow is dropped because it has been drawn
    // above.
    OfficeShape body = shape.Clone();
    body.StrokeColor.reset();
    body.StrokeGradient.reset();
    body.StrokeRadialGradient.reset();
    body.StrokeWidth = 0;
    body.Shadow.reset();
    DrawHeaderFooterShapeGeometryAt(content, page, body, x, y);
    if (const auto outline = CreateGradientStrokeShape(shape, kUnlimitedGradientStrokePoints))
      DrawHeaderFooterShapeGeometryAt(content, page, *outline, x, y);
  } else {
    const ShapePaintOpacity opacity = ResolveShapePaintOpacity(shape);
    const auto state =
        page.GraphicsStates.Ensure(core::drawing::OfficeBlendMode::Normal, opacity.Fill, opacity.Stroke);
    // The q and Q pair keeps the opacities from reaching whatever is drawn next. Without a state
    // there is nothing to restore.
    if (state) {
      content.append("q\n");
      ContentStreamBuilder(content).GraphicsState(*state);
    }
    DrawShapeBodyAt(content, page.Shadings, shape, x, y, false);
    if (state) content.append("Q\n");
  }
  DrawMarkersAt(content, page, shape, x, y);
}

}  // namespace marlune::pdf::PdfWriter
