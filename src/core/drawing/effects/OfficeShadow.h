#pragma once

#include "core/office/colors/OfficeColor.h"

namespace marlune::core::drawing {

// The drop shadow of a shape: an opacity in [0, 1], an offset in points
// (right and down) and a blur radius (0 gives a hard shadow). A shadow of
// opacity 0 or of a transparent colour paints nothing.
class OfficeShadow {
 public:
  OfficeShadow(OfficeColor color, double opacity, double offsetX, double offsetY, double blurRadius);

  const OfficeColor& Color() const noexcept { return color_; }
  double Opacity() const noexcept { return opacity_; }
  double OffsetX() const noexcept { return offsetX_; }
  double OffsetY() const noexcept { return offsetY_; }
  double BlurRadius() const noexcept { return blurRadius_; }

 private:
  OfficeColor color_;
  double opacity_;
  double offsetX_;
  double offsetY_;
  double blurRadius_;
};

}  // namespace marlune::core::drawing
