/*
 * Blends two colours at a position and averages a whole gradient, on sRGB values or in linear
 * light as the caller chooses. Both read channels through the accessors of OfficeColor, work in
 * doubles and round to bytes only at the end. Interpolate weights channels by alpha unless told
 * otherwise; Average integrates colour and alpha independently.
 */
#include "core/office/colors/OfficeGradientColors.h"

#include <algorithm>
#include <cmath>

#include "core/math/Rounding.h"
#include "core/office/colors/OfficeColorSpaceConverter.h"

namespace marlune::core {
namespace {

using Converter = OfficeColorSpaceConverter;

double Linear(std::uint8_t channel) {
  return Converter::FromSrgb(channel / 255.0);
}

std::uint8_t SaturatedByte(double value) {
  double rounded = math::RoundHalfToEven(value);
  // The negated test sends NaN to 0 too, so the cast never sees it.
  if (!(rounded > 0)) return 0;
  return rounded >= 255 ? 255 : static_cast<std::uint8_t>(rounded);
}

std::uint8_t ClampedByte(double value) {
  return SaturatedByte(std::clamp(value, 0.0, 255.0));
}

// Halfway from 0 to 255 gives 128 on sRGB values but 188 in linear light.
std::uint8_t Blend(std::uint8_t a, std::uint8_t b, double t, OfficeGradientColorInterpolation interpolation) {
  if (interpolation == OfficeGradientColorInterpolation::LinearRgb) {
    double linear = Linear(a) + (Linear(b) - Linear(a)) * t;
    return SaturatedByte(Converter::ToSrgb(linear) * 255.0);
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
    // Must precede the division below, where a zero alpha would be the divisor.
    if (alpha <= 0) return OfficeColor();
    // Turns t into the end colour's share of the total alpha. With alphas 255 and 51 at t = 0.5,
    // alpha is 153 and t becomes 25.5 / 153, one sixth.
    t = end.A() * t / alpha;
  }
  return OfficeColor(Blend(start.R(), end.R(), t, interpolation), Blend(start.G(), end.G(), t, interpolation),
                     Blend(start.B(), end.B(), t, interpolation), alphaByte);
}

OfficeColor OfficeGradientColors::Average(std::span<const drawing::OfficeGradientStop> stops,
                                          OfficeGradientColorInterpolation interpolation) {
  const bool linear = interpolation == OfficeGradientColorInterpolation::LinearRgb;
  auto value = [linear](std::uint8_t channel) { return linear ? Linear(channel) : channel / 255.0; };
  double red = 0, green = 0, blue = 0, alpha = 0;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    const OfficeColor& a = stops[i - 1].Color();
    const OfficeColor& b = stops[i].Color();
    // Half the segment's width, applied to the sum of its two ends. No total width is divided out,
    // so the result is a mean only when the offsets rise from 0 to 1.
    double w = (stops[i].Offset() - stops[i - 1].Offset()) * 0.5;
    red += (value(a.R()) + value(b.R())) * w;
    green += (value(a.G()) + value(b.G())) * w;
    blue += (value(a.B()) + value(b.B())) * w;
    // Alpha stays on the 0 to 255 scale, while the colour sums run from 0 to 1 and are scaled
    // later.
    alpha += (a.A() + b.A()) * w;
  }
  if (stops.size() < 2) return OfficeColor();
  std::uint8_t alphaByte = ClampedByte(alpha);
  if (linear) {
    OfficeColor encoded = Converter::FromLinearSrgb(red, green, blue);
    return OfficeColor(encoded.R(), encoded.G(), encoded.B(), alphaByte);
  }
  return OfficeColor(ClampedByte(255 * red), ClampedByte(255 * green), ClampedByte(255 * blue), alphaByte);
}

}  // namespace marlune::core
