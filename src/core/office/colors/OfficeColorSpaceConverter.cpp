/*
 * Converts components between the sRGB encoding and linear light, and builds opaque colours by
 * encoding each linear channel, scaling it and rounding it to a byte.
 */
#include "core/office/colors/OfficeColorSpaceConverter.h"

#include <algorithm>
#include <cmath>

#include "core/math/Rounding.h"

namespace marlune::core {
namespace {

std::uint8_t EncodedByte(double linear) {
  return static_cast<std::uint8_t>(math::RoundHalfToEven(OfficeColorSpaceConverter::ToSrgb(linear) * 255.0));
}

}  // namespace

double OfficeColorSpaceConverter::FromSrgb(double encoded) noexcept {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double OfficeColorSpaceConverter::ToSrgb(double linear) noexcept {
  // The straight segment also takes negative input, which pow would turn into NaN; the clamp then
  // raises it to 0.
  double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
  return std::clamp(encoded, 0.0, 1.0);
}

OfficeColor OfficeColorSpaceConverter::FromLinearSrgb(double red, double green, double blue) {
  return OfficeColor(EncodedByte(red), EncodedByte(green), EncodedByte(blue));
}

}  // namespace marlune::core
