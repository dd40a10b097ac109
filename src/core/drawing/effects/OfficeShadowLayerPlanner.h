#pragma once

#include <vector>

#include "core/drawing/OfficeShape.h"

namespace marlune::core::drawing {

// One hard-edged layer of a planned soft shadow, painted in the shadow
// colour before the shape.
struct OfficeShadowLayer {
  double StrokeWidth = 0;
  // Growth on every side; negative shrinks.
  double Expansion = 0;
  double Opacity = 0;
  bool Fill = false;
  bool Stroke = false;
};

// Turns a soft shadow into grown and shrunk fills or concentric strokes whose
// overlap fades towards the edge like a blur, for output that cannot blur.
class OfficeShadowLayerPlanner {
 public:
  // Untransformed, unclipped rectangles, rounded rectangles and ellipses.
  static bool CanExpand(const OfficeShape* shape) noexcept;
  // Grown by `distance` on every side; the caller draws it at the shape's
  // origin minus (distance, distance).
  static OfficeShape CreateExpandedShape(const OfficeShape& shape, double distance);
  // The layers in painting order. Never fails.
  static std::vector<OfficeShadowLayer> Create(bool hasFill, bool hasStroke, double opacity,
                                               double blurRadius, double strokeWidth, bool canExpand,
                                               double minSide);
};

}  // namespace marlune::core::drawing
