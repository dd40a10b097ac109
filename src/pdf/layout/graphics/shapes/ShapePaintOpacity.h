#pragma once

#include "core/drawing/OfficeShape.h"

namespace marlune::pdf {

// The opacities a shape's fill and stroke are painted with, 0 to 1.
struct ShapePaintOpacity {
  double Fill = 1;
  double Stroke = 1;
};

// The fill's: its solid colour's alpha (1 under a gradient) times the fill
// opacity, when the shape fills at all (never a line); the stroke's: its
// colour's alpha times the stroke opacity, when it strokes. Paint that is
// not there counts as opaque.
ShapePaintOpacity ResolveShapePaintOpacity(const core::drawing::OfficeShape& shape);

}  // namespace marlune::pdf
