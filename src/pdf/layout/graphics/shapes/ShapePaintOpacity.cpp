/*
 * Resolves the fill and stroke opacity independently, each staying at 1 unless that paint is
 * present.
 */
#include "pdf/layout/graphics/shapes/ShapePaintOpacity.h"

namespace marlune::pdf {

ShapePaintOpacity ResolveShapePaintOpacity(const core::drawing::OfficeShape& shape) {
  ShapePaintOpacity opacity;
  const bool gradient = shape.FillGradient || shape.FillRadialGradient;
  if ((shape.FillColor || gradient) && shape.Kind() != core::drawing::OfficeShapeKind::Line) {
    // A solid colour of alpha 51 with a fill opacity of 0.5 gives 51 / 255 * 0.5 = 0.1.
    const double alpha = shape.FillColor && !gradient ? shape.FillColor->A() / 255.0 : 1.0;
    opacity.Fill = alpha * shape.FillOpacity.value_or(1);
  }
  if (shape.StrokeColor && shape.StrokeWidth > 0) {
    opacity.Stroke = shape.StrokeColor->A() / 255.0 * shape.StrokeOpacity.value_or(1);
  }
  return opacity;
}

}  // namespace marlune::pdf
