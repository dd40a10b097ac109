/*
 * Estimates text widths in pixels without reading a font file: every character has a width as a
 * fraction of the font size, scaled by a factor for family and style. The style object works out
 * the pixel size and common widths once, and MeasureWidth uses them. ASCII text takes a quick
 * table path; other text is split into text elements, each measured by its base character. Both
 * paths treat tabs alike.
 */
#include "core/text/shaping/OfficeTextMeasurer.h"

#include <unicode/uchar.h>

#include <array>
#include <string>

#include "core/text/CaseMapping.h"
#include "core/text/CodePoints.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::text {

namespace {

// Widths as fractions of the em, before the family and style factor is applied.
constexpr double kSpaceFactor = 0.34;
constexpr double kDigitFactor = 0.62;
// A tab is always four spaces wide, wherever it stands in the line.
constexpr double kTabSpaces = 4;

bool IsCjkOrWide(char32_t c) noexcept {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsEmojiLike(char32_t c) noexcept {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F1E6 && c <= 0x1F1FF);
}

// Being constexpr, it can fill the ASCII table at compile time. Digits and every character without
// a rule of its own get the digit width.
constexpr double CharacterFactor(char16_t c) noexcept {
  if (c == u' ' || c == 0x00A0) return kSpaceFactor;
  if (c >= u'A' && c <= u'Z') return c == u'I' || c == u'J' ? 0.38 : 0.68;
  if (c >= u'a' && c <= u'z') {
    if (c == u'f' || c == u'i' || c == u'j' || c == u'l' || c == u'r' || c == u't') return 0.28;
    return c == u'm' || c == u'w' ? 0.82 : 0.55;
  }
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0xFF00 && c <= 0xFFEF)) {
    return 1.0;
  }
  switch (c) {
    case u'"':
    case u'\'':
    case u',':
    case u'.':
    case u':':
    case u';':
    case u'`':
      return 0.28;
    case u'!':
    case u'|':
      return 0.30;
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u'{':
    case u'}':
      return 0.36;
    case u'-':
    case u'_':
      return 0.40;
    case u'/':
    case u'\\':
      return 0.42;
    case u'+':
    case u'<':
    case u'=':
    case u'>':
      return 0.58;
    case u'#':
    case u'$':
    case u'&':
      return 0.72;
    case u'%':
      return 0.90;
    case u'@':
      return 0.92;
    default:
      return kDigitFactor;
  }
}

// The factors of U+0000 to U+007F; the control characters are 0 wide.
constexpr std::array<double, 128> BuildAsciiTable() noexcept {
  // The table starts at zero and the loop skips U+0000 to U+001F and U+007F. This agrees with the
  // element path, where a control character is no base and has no width.
  std::array<double, 128> table{};
  for (char16_t c = 0x20; c < 0x7F; ++c) table[c] = CharacterFactor(c);
  return table;
}

constexpr std::array<double, 128> kAsciiFactors = BuildAsciiTable();

// Tells which characters cannot be the base of a text element: marks, controls, format characters,
// the soft hyphen and the zero width space.
bool IsIgnoredForBase(char32_t c) noexcept {
  if (c == 0x00AD || c == 0x200B) return true;
  if (c >= 0xD800 && c <= 0xDFFF) return false;  // a lone surrogate counts as unassigned
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
      return true;
    default:
      return false;
  }
}

// Compares exactly, so both strings must already be in upper case.
bool ContainsUpper(std::u16string_view haystack, std::u16string_view needle) noexcept {
  return haystack.find(needle) != std::u16string_view::npos;
}

}  // namespace

OfficeTextMeasurementStyle::OfficeTextMeasurementStyle(double dpi, const fonts::OfficeFontInfo& font)
    : Font(OfficeTextMeasurer::NormalizeFontInfo(font.Size, font.FamilyName, font.Style)) {
  // A NaN, zero or negative resolution fails the comparison and becomes 96. The order below
  // matters: 12 points at 96 dpi give 16 pixels, and with a factor of 1 a space is 16 * 0.34 =
  // 5.44 pixels.
  Dpi = dpi > 0.0001 ? dpi : 96;
  WidthFactor = OfficeTextMeasurer::GetStyleWidthFactor(Font);
  PixelSize = Font.Size * Dpi / 72;
  SpaceWidth = PixelSize * kSpaceFactor * WidthFactor;
  DigitWidth = PixelSize * kDigitFactor * WidthFactor;
}

fonts::OfficeFontInfo OfficeTextMeasurer::NormalizeFontInfo(double size, std::u16string_view family,
                                                            std::int32_t style) {
  fonts::OfficeFontInfo font = fonts::OfficeFontInfo::Default();
  if (!IsBlank(family)) font.FamilyName = std::u16string(family);
  if (size > 0.1) font.Size = size;  // NaN fails the test too
  font.Style = style;
  font.Face = fonts::OfficeFontFaceDescriptor::FromStyle(style);
  return font;
}

double OfficeTextMeasurer::GetStyleWidthFactor(const fonts::OfficeFontInfo& font) {
  double factor = GetFontFamilyWidthFactor(font);
  // The two style bits multiply: with both set the family factor grows by 1.06 * 1.02 = 1.0812.
  if ((font.Style & 1) != 0) factor *= 1.06;
  if ((font.Style & 2) != 0) factor *= 1.02;
  return factor;
}

double OfficeTextMeasurer::GetFontFamilyWidthFactor(const fonts::OfficeFontInfo& font) {
  const std::u16string name = ToUpperInvariant(font.FamilyName);
  // Tested before the known families, so "DejaVu Sans Mono" gets 1.12 although it also contains
  // "DEJAVU SANS".
  if (ContainsUpper(name, u"COURIER") || ContainsUpper(name, u"CONSOLAS") || ContainsUpper(name, u"MONO")) {
    return 1.12;
  }
  if (ContainsUpper(name, u"TIMES") || ContainsUpper(name, u"SERIF") || ContainsUpper(name, u"GARAMOND")) {
    return 0.96;
  }
  for (const std::u16string_view known :
       {u"APTOS", u"CALIBRI", u"ARIAL", u"HELVETICA", u"LIBERATION SANS", u"DEJAVU SANS"}) {
    if (ContainsUpper(name, known)) return 1.0;
  }
  return 1.02;
}

double OfficeTextMeasurer::GetCharacterBaseWidthFactor(char16_t character) noexcept {
  return character < 0x80 ? kAsciiFactors[character] : CharacterFactor(character);
}

// Leaves scalar untouched when the element has no base. The callback cannot stop the walk, so the
// flag keeps the first match.
bool OfficeTextMeasurer::TryGetBaseScalar(std::u16string_view element, char32_t& scalar) noexcept {
  bool found = false;
  ForEachCodePoint(element, [&](char32_t c) {
    if (!found && !IsIgnoredForBase(c)) {
      scalar = c;
      found = true;
    }
  });
  return found;
}

// An "e" with a combining accent counts as the "e" alone, 0.55. Without a base the width is 0,
// even if a joiner is present, because that test comes first.
double OfficeTextMeasurer::GetTextElementWidthFactor(std::u16string_view element, double factor) noexcept {
  char32_t scalar = 0;
  if (!TryGetBaseScalar(element, scalar)) return 0;
  double base = kDigitFactor;
  if (scalar <= 0xFFFF) {
    base = CharacterFactor(static_cast<char16_t>(scalar));
  } else if (IsCjkOrWide(scalar) || IsEmojiLike(scalar)) {
    base = 1.0;
  }
  // A joined emoji sequence or a pictograph in emoji presentation is one em.
  if (element.find(u'\u200D') != std::u16string_view::npos ||
      element.find(u'\uFE0F') != std::u16string_view::npos) {
    return factor;
  }
  return base * factor;
}

// Gives up at the first unit outside ASCII and sets width to 0, so no partial sum gets out.
bool OfficeTextMeasurer::TryMeasureAsciiWidth(std::u16string_view text, double& width, double factor,
                                              const OfficeTextMeasurementStyle& style) noexcept {
  double sum = 0;
  for (const char16_t unit : text) {
    if (unit >= 0x80) {
      width = 0;
      return false;
    }
    // SpaceWidth already contains the style factor, so a tab is not multiplied by it again.
    sum += unit == u'\t' ? kTabSpaces * style.SpaceWidth : factor * kAsciiFactors[unit] * style.PixelSize;
  }
  width = sum;
  return true;
}

double OfficeTextMeasurer::MeasureWidth(std::u16string_view text, const OfficeTextMeasurementStyle& style) {
  if (text.empty()) return 0;
  // A factor that is not positive is worked out again from the font.
  const double factor = style.WidthFactor > 0 ? style.WidthFactor : GetStyleWidthFactor(style.Font);
  double width = 0;
  // "Hi" at 16 pixels and factor 1 is (0.68 + 0.28) * 16 = 15.36.
  if (TryMeasureAsciiWidth(text, width, factor, style)) return width;
  width = 0;
  for (const std::u16string_view element : OfficeTextElements::Enumerate(text)) {
    width += element == u"\t" ? kTabSpaces * style.SpaceWidth
                              : GetTextElementWidthFactor(element, factor) * style.PixelSize;
  }
  return width;
}

}  // namespace marlune::core::text
