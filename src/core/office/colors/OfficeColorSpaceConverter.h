#pragma once

#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

// The sRGB transfer functions (IEC 61966-2-1), shared by every blend and
// average that works in linear light.
class OfficeColorSpaceConverter {
 public:
  // An encoded component in [0, 1] to linear light.
  static double FromSrgb(double encoded) noexcept;
  // A linear-light component to its encoded value, clamped to [0, 1].
  static double ToSrgb(double linear) noexcept;
  // Three linear components to an opaque sRGB colour, each encoded value
  // times 255 rounded half to even.
  static OfficeColor FromLinearSrgb(double red, double green, double blue);
};

}  // namespace marlune::core
