#pragma once

#include <span>

#include "core/drawing/gradients/OfficeGradientStopList.h"
#include "core/office/OfficeTransform.h"

namespace marlune::core::drawing {

// An immutable linear gradient paint; copies share the stop list. Gradients
// built through the public constructor and the presets use fractions of the
// painted box (0 = left or top, 1 = right or bottom); imported or mapped ones
// hold any finite coordinates. Every With… operation returns a modified copy.
class OfficeLinearGradient {
 public:
  OfficeLinearGradient(std::span<const OfficeGradientStop> stops, double startX, double startY, double endX,
                       double endY);
  // Any finite coordinates; fromSvg marks gradients the SVG picture reader builds.
  static OfficeLinearGradient Imported(std::span<const OfficeGradientStop> stops, double startX,
                                       double startY, double endX, double endY, bool fromSvg = false);

  static OfficeLinearGradient Horizontal(const OfficeColor& startColor, const OfficeColor& endColor);
  static OfficeLinearGradient Vertical(const OfficeColor& startColor, const OfficeColor& endColor);
  static OfficeLinearGradient DiagonalDown(const OfficeColor& startColor, const OfficeColor& endColor);

  double StartX() const noexcept { return startX_; }
  double StartY() const noexcept { return startY_; }
  double EndX() const noexcept { return endX_; }
  double EndY() const noexcept { return endY_; }
  const std::vector<OfficeGradientStop>& Stops() const noexcept { return *stops_; }
  OfficeGradientColorInterpolation Interpolation() const noexcept { return interpolation_; }
  bool FromSvg() const noexcept { return fromSvg_; }

  OfficeLinearGradient WithColorInterpolation(OfficeGradientColorInterpolation interpolation) const;
  // The gradient that gives every moved point the ratio it had before the
  // move (an imported gradient); an identity transform gives an equal copy.
  OfficeLinearGradient TransformCoordinates(const OfficeTransform& transform) const;

 private:
  OfficeLinearGradient(OfficeGradientStopList stops, double startX, double startY, double endX, double endY,
                       bool boxFractions, bool fromSvg);

  double startX_;
  double startY_;
  double endX_;
  double endY_;
  OfficeGradientStopList stops_;
  OfficeGradientColorInterpolation interpolation_ = OfficeGradientColorInterpolation::Srgb;
  bool fromSvg_ = false;
};

}  // namespace marlune::core::drawing
