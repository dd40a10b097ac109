/*
 * Computes the colour at a point between two gradient stops. Alpha is blended linearly in either
 * mode, while the colour channels are mixed as stored bytes or in linear light, then rounded half
 * to even and limited to a byte.
 */
#include "core/office/OfficeGradientColors.h"

#include <algorithm>
#include <cmath>

#include "core/math/Rounding.h"
#include "core/office/OfficeColorTransforms.h"

namespace marlune::core {
namespace {

// IEC 61966-2-1 transfer functions.
double ToLinear(std::uint8_t channel) {
  double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double FromLinear(double value) {
  double c = value <= 0.0031308 ? 12.92 * value : 1.055 * std::pow(value, 1.0 / 2.4) - 0.055;
  return std::clamp(c, 0.0, 1.0);
}

std::uint8_t SaturatedByte(double value) {
  double rounded = math::RoundHalfToEven(value);
  // Written as a negation so that NaN also gives 0 and never reaches the cast.
  if (!(rounded > 0)) return 0;
  return rounded >= 255 ? 255 : static_cast<std::uint8_t>(rounded);
}

std::uint8_t Blend(std::uint8_t a, std::uint8_t b, double t, OfficeGradientColorInterpolation interpolation) {
  if (interpolation == OfficeGradientColorInterpolation::LinearRgb) {
    double linear = ToLinear(a) + (ToLinear(b) - ToLinear(a)) * t;
    return SaturatedByte(FromLinear(linear) * 255.0);
  }
  return SaturatedByte(a + (b - a) * t);
}

}  // namespace

OfficeColor OfficeGradientColors::Interpolate(const OfficeColor& start, const OfficeColor& end, double t,
                                              OfficeGradientColorInterpolation interpolation,
                                              bool straightAlpha) {
  t = std::clamp(t, 0.0, 1.0);
  double alpha = start.A() + (end.A() - start.A()) * t;
  std::uint8_t alphaByte = SaturatedByte(alpha);
  if (!straightAlpha) {
    // A fully transparent result has no colour to weigh, and the division below would be by zero.
    if (alpha <= 0) return OfficeColor();
    // Weights each end's colour by its alpha. With alphas 255 and 51 at t = 0.5, alpha is 153 and
    // t becomes 25.5 / 153, about 0.167, so the more opaque start dominates.
    t = end.A() * t / alpha;
  }
  return OfficeColor(Blend(start.R(), end.R(), t, interpolation), Blend(start.G(), end.G(), t, interpolation),
                     Blend(start.B(), end.B(), t, interpolation), alphaByte);
}

}  // namespace marlune::core
