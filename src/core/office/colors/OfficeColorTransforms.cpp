/*
 * Derives new literal colours from the bytes of an existing one, or from hue, saturation and
 * lightness. Ratios and offsets are validated first, and computed channels then pass through
 * ToChannel, which rounds and saturates them. Reading the source through R(), G(), B() and A()
 * makes role colours throw and leaves exact channels out of the result.
 */
#include "core/office/colors/OfficeColorTransforms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/math/Rounding.h"

namespace marlune::core {

namespace {

// Below this spread of the channels a colour counts as grey.
constexpr double kGreyDelta = 1e-10;

struct Rgb {
  double r;
  double g;
  double b;
};

// The chroma-only colour of hue sector h (0 to 6) with chroma c and second
// component x.
Rgb SectorColor(double h, double c, double x) noexcept {
  if (h < 1.0) return {c, x, 0.0};
  if (h < 2.0) return {x, c, 0.0};
  if (h < 3.0) return {0.0, c, x};
  if (h < 4.0) return {0.0, x, c};
  if (h < 5.0) return {x, 0.0, c};
  return {c, 0.0, x};
}

}  // namespace

OfficeColor OfficeColorTransforms::Tint(const OfficeColor& color, double inputRatio) {
  ValidateUnitInterval("inputRatio", inputRatio);
  // With ratio 0.4 a channel of 100 becomes 100 · 0.4 + 255 · 0.6 = 193.
  return {Mix(color.R(), 255.0, inputRatio), Mix(color.G(), 255.0, inputRatio),
          Mix(color.B(), 255.0, inputRatio), color.A()};
}

OfficeColor OfficeColorTransforms::Shade(const OfficeColor& color, double inputRatio) {
  ValidateUnitInterval("inputRatio", inputRatio);
  return {ToChannel(color.R() * inputRatio), ToChannel(color.G() * inputRatio),
          ToChannel(color.B() * inputRatio), color.A()};
}

OfficeColor OfficeColorTransforms::OffsetAlpha(const OfficeColor& color, double offset) {
  ValidateFinite("offset", offset);
  // Results beyond the byte range saturate: alpha 200 with offset 0.5 would be 327.5 and becomes
  // 255.
  return {color.R(), color.G(), color.B(), ToChannel(color.A() + offset * 255.0)};
}

OfficeColorTransforms::Hsl OfficeColorTransforms::ToHsl(const OfficeColor& color) {
  const double r = color.R() / 255.0;
  const double g = color.G() / 255.0;
  const double b = color.B() / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double lightness = (max + min) * 0.5;
  const double delta = max - min;
  // Returning here also keeps the divisions below away from a zero delta, and from the zero
  // divisor that black and white would give.
  if (delta <= kGreyDelta) return {0.0, 0.0, lightness};

  const double saturation = delta / (1.0 - std::fabs(2.0 * lightness - 1.0));
  double sector;
  if (max == r) {
    sector = std::fmod((g - b) / delta, 6.0);
  } else if (max == g) {
    sector = (b - r) / delta + 2.0;
  } else {
    sector = (r - g) / delta + 4.0;
  }
  double hue = sector * 60.0;
  // The sector is negative when red is largest and blue exceeds green: (255, 0, 51) gives −0.2, so
  // −12 degrees, which becomes 348.
  if (hue < 0.0) hue += 360.0;
  return {hue, saturation, lightness};
}

OfficeColor OfficeColorTransforms::FromHsl(double hue, double saturation, double lightness,
                                           std::uint8_t alpha) {
  // fmod keeps the sign of its argument, hence the second pass: −30 becomes 330 and then sector
  // 5.5.
  const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
  const double s = std::clamp(saturation, 0.0, 1.0);
  const double l = std::clamp(lightness, 0.0, 1.0);
  const double c = s * (1.0 - std::fabs(2.0 * l - 1.0));
  const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  // Added to all three channels to reach the lightness. Hue 120 with saturation 1 and lightness
  // 0.5 gives h = 2, c = 1, x = 0 and m = 0, so pure green.
  const double m = l - c / 2.0;

  const Rgb rgb = SectorColor(h, c, x);
  return {ToChannel((rgb.r + m) * 255.0), ToChannel((rgb.g + m) * 255.0), ToChannel((rgb.b + m) * 255.0),
          alpha};
}

std::uint8_t OfficeColorTransforms::Mix(double a, double b, double ratio) noexcept {
  return ToChannel(a * ratio + b * (1.0 - ratio));
}

std::uint8_t OfficeColorTransforms::ToChannel(double value) noexcept {
  // NaN would pass through the clamp, and casting it to a byte is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<std::uint8_t>(std::clamp(math::RoundHalfToEven(value), 0.0, 255.0));
}

void OfficeColorTransforms::ValidateFinite(std::string_view name, double value) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError(std::string(name), "Value must be finite.");
}

void OfficeColorTransforms::ValidateUnitInterval(std::string_view name, double value) {
  // Has to come first, since NaN would slip past both comparisons below.
  ValidateFinite(name, value);
  if (value < 0.0 || value > 1.0)
    throw ArgumentOutOfRangeError(std::string(name), "Value must be between 0 and 1.");
}

void OfficeColorTransforms::ValidateNonNegativeFinite(std::string_view name, double value) {
  ValidateFinite(name, value);
  if (value < 0.0) throw ArgumentOutOfRangeError(std::string(name), "Value cannot be negative.");
}

}  // namespace marlune::core
