/*
 * Imitates a blurred shadow with a stack of translucent hard-edged layers. Create picks one of
 * three plans: a single layer when there is no blur, fills of changing size when the shape can be
 * expanded and is not stroke-only, and concentric strokes otherwise. Opacities are split by the
 * rule that stacked layers multiply their transparencies (1 - opacity). CreateExpandedShape then
 * gives the outline for a layer's Expansion.
 */
#include "core/drawing/effects/OfficeShadowLayerPlanner.h"

#include <algorithm>
#include <cmath>

#include "core/math/SaturatingConversion.h"

namespace marlune::core::drawing {
namespace {

int CeilingCount(double value, int low, int high) {
  return std::clamp(math::SaturatingToInt32(std::ceil(value)), low, high);
}

}  // namespace

bool OfficeShadowLayerPlanner::CanExpand(const OfficeShape* shape) noexcept {
  if (shape == nullptr || shape->Transform || shape->ClipPath) return false;
  return shape->Kind() == OfficeShapeKind::Rectangle || shape->Kind() == OfficeShapeKind::RoundedRectangle ||
         shape->Kind() == OfficeShapeKind::Ellipse;
}

OfficeShape OfficeShadowLayerPlanner::CreateExpandedShape(const OfficeShape& shape, double distance) {
  OfficeShape grown = shape.Clone();
  grown.width_ = shape.width_ + 2 * distance;
  grown.height_ = shape.height_ + 2 * distance;
  if (shape.kind_ == OfficeShapeKind::RoundedRectangle) {
    // The radius moves with the edge to keep the corners concentric: 100 x 40 with radius 8, grown
    // by 10, becomes 120 x 60 with radius 18. Shrunk by 10, its radius would be -2 and is held at
    // 0.
    grown.cornerRadius_ =
        std::max(0.0, std::min(shape.cornerRadius_ + distance, std::min(grown.width_, grown.height_) * 0.5));
  }
  return grown;
}

std::vector<OfficeShadowLayer> OfficeShadowLayerPlanner::Create(bool hasFill, bool hasStroke, double opacity,
                                                                double blurRadius, double strokeWidth,
                                                                bool canExpand, double minSide) {
  const double a = std::max(std::min(opacity, 1.0), 0.0);
  const double s = std::max(strokeWidth, 0.0);
  const bool strokeOnly = !hasFill && hasStroke;
  std::vector<OfficeShadowLayer> layers;
  if (!(blurRadius > 0)) {
    layers.push_back({s, 0, a, !strokeOnly, hasStroke});
    return layers;
  }
  const int n = CeilingCount(blurRadius * 0.5, 6, 16);
  if (canExpand && !strokeOnly) {
    const double l = hasStroke ? s * 0.5 : 0;
    const double t = a * 0.5;
    const double total = n * (n + 1) / 2.0;
    // The exponents k / total add up to 1, so these n fills together reach exactly t, half the
    // opacity. With n = 6 they run from 1/21 for the widest fill to 6/21 for the narrowest, which
    // keeps the outer rim faintest.
    for (int j = n; j >= 1; --j) {
      const int k = n - j + 1;
      layers.push_back({0, j * blurRadius / n + l, t > 0 ? 1 - std::pow(1 - t, k / total) : 0, true, false});
    }
    // The opacity the inner fills must add over t to reach a: for a = 0.5, t is 0.25 and u is 1/3,
    // since 0.75 * 2/3 = 0.5. The 1e-6 floor guards the division.
    const double u = a >= 1 ? 1 : 1 - (1 - a) / std::max(1e-6, 1 - t);
    // At most 45% of the shorter side is taken off each edge, so the inset alone cannot turn the
    // shape inside out.
    const double b = std::min(blurRadius, std::max(0.0, minSide * 0.45));
    const int m = b <= 0.01 ? 1 : CeilingCount(b * 0.25, 2, 8);
    const double v = u * 0.75;
    const double q = m == 1 ? 0 : 1 - std::pow(1 - v, 1.0 / (m - 1));
    // The first m - 1 fills build up v, three quarters of u; the innermost one supplies the rest,
    // so that (1 - v) * (1 - last) = 1 - u.
    const double last = m == 1 ? u : 1 - (1 - u) / (1 - v);
    for (int i = 0; i < m; ++i) {
      const double d = m == 1 ? 0 : i * b / (m - 1);
      layers.push_back({0, l - d, i == m - 1 ? last : q, true, false});
    }
    return layers;
  }
  const double o = strokeOnly ? a : 1 - std::sqrt(1 - a);
  const double p = 1 - std::pow(1 - o, 1.0 / n);
  for (int i = n; i >= 1; --i) {
    // A stroke straddles the outline, so reaching i / n of the blur radius outwards takes twice
    // that in width.
    layers.push_back({std::max(0.5, static_cast<double>(i) / n * 2 * blurRadius + s), 0, p, false, true});
  }
  if (!strokeOnly) layers.push_back({0, 0, a, true, false});
  return layers;
}

}  // namespace marlune::core::drawing
