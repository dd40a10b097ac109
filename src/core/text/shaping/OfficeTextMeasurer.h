#pragma once

#include <cstdint>
#include <string_view>

#include "core/fonts/faces/OfficeFontInfo.h"

namespace marlune::core::text {

// The font and resolution of a measurement without font files. A value made
// from nothing (every number 0) measures every text as 0 wide.
struct OfficeTextMeasurementStyle {
  OfficeTextMeasurementStyle() = default;
  // The font is normalised first; a resolution not above 0.0001 is 96 dpi.
  OfficeTextMeasurementStyle(double dpi, const fonts::OfficeFontInfo& font);

  double WidthFactor = 0;  // family factor × style factor
  double Dpi = 0;
  double PixelSize = 0;  // size in points × Dpi / 72
  double SpaceWidth = 0;
  double DigitWidth = 0;
  fonts::OfficeFontInfo Font;
};

// Text widths estimated without any font: every character class has a width
// in em, scaled by a factor for the family and for bold and italic, so that
// chart labels and automatic table columns come out the same whether or not
// the document's fonts are installed. Stateless.
class OfficeTextMeasurer {
 public:
  // Pixels at the style's resolution (× 72 / Dpi gives points).
  static double MeasureWidth(std::u16string_view text, const OfficeTextMeasurementStyle& style);
  // The path for text whose code units are all below 128: one pass over the
  // units and no allocation. False (width 0) at the first other unit.
  static bool TryMeasureAsciiWidth(std::u16string_view text, double& width, double factor,
                                   const OfficeTextMeasurementStyle& style) noexcept;
  // A blank family becomes the default family, a size not above 0.1 (NaN
  // included) the default size; the face follows the bold and italic bits.
  static fonts::OfficeFontInfo NormalizeFontInfo(double size, std::u16string_view family, std::int32_t style);

  // Family factor × 1.06 when bold × 1.02 when italic.
  static double GetStyleWidthFactor(const fonts::OfficeFontInfo& font);
  static double GetFontFamilyWidthFactor(const fonts::OfficeFontInfo& font);
  // The width in em of a character of the basic plane.
  static double GetCharacterBaseWidthFactor(char16_t character) noexcept;
  // The width in em of one text element, times the factor.
  static double GetTextElementWidthFactor(std::u16string_view element, double factor) noexcept;
  // The first scalar of the element that is not a mark, a control or a
  // format character, a soft hyphen or a zero width space.
  static bool TryGetBaseScalar(std::u16string_view element, char32_t& scalar) noexcept;
};

}  // namespace marlune::core::text
