#pragma once

#include <cstdint>
#include <string_view>

#include "core/office/colors/OfficeColor.h"

namespace marlune::core {

// Colour operations on literal colours in 8-bit sRGB space (never linear
// light). Results are literal colours without exact channels; a role colour
// is refused by the channel reads of OfficeColor.
class OfficeColorTransforms {
 public:
  struct Hsl {
    double hue;         // degrees in [0, 360)
    double saturation;  // [0, 1]
    double lightness;   // [0, 1]
  };

  // Towards white: ratio 1 keeps the colour, 0 gives white.
  static OfficeColor Tint(const OfficeColor& color, double inputRatio);
  // Towards black: ratio 0 gives black.
  static OfficeColor Shade(const OfficeColor& color, double inputRatio);
  // Adds offset × 255 to the alpha.
  static OfficeColor OffsetAlpha(const OfficeColor& color, double offset);

  static Hsl ToHsl(const OfficeColor& color);
  // Any hue is taken modulo 360; saturation and lightness are clamped to [0, 1].
  static OfficeColor FromHsl(double hue, double saturation, double lightness, std::uint8_t alpha);

  // ToChannel(a·ratio + b·(1 − ratio)).
  static std::uint8_t Mix(double a, double b, double ratio) noexcept;
  // Rounded half to even and clamped to [0, 255]; NaN gives 0.
  static std::uint8_t ToChannel(double value) noexcept;

  // ArgumentOutOfRangeError carrying the given name.
  static void ValidateFinite(std::string_view name, double value);
  static void ValidateUnitInterval(std::string_view name, double value);
  static void ValidateNonNegativeFinite(std::string_view name, double value);
};

}  // namespace marlune::core
