#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marlune::core::fonts {

// A list marker as the PDF's Unicode fonts show it. Word writes bullets as
// characters of the Symbol and Wingdings fonts, stored as plain byte codes or
// in the private-use range U+F020 to U+F0FF; those become the characters
// they stand for.
struct OfficeNormalizedListMarker {
  std::u16string Text;
  // The marker was rewritten (a symbol font, or the private-use bullet).
  bool Changed = false;
};

namespace OfficeTextListMarkerNormalizer {

// The trimmed marker rewritten character by character when the family is
// Symbol or Wingdings (their tables), or Wingdings 2, Wingdings 3, Webdings
// or Marlett (no table: a single character becomes "•"); family names
// compare whole, ignoring ASCII case. In any other font only the marker
// U+F0B7 becomes "•"; every other marker comes back as given, unchanged.
// A marker of only white space gives the empty text.
OfficeNormalizedListMarker Normalize(std::u16string_view marker, std::optional<std::string_view> fontFamily);

}  // namespace OfficeTextListMarkerNormalizer

// The character a code of the Symbol or Wingdings font stands for, the
// code given as its byte or in the private-use range U+F020 to U+F0FF, from
// the same tables as the markers; none in another font (family names
// compare whole, ignoring ASCII case) or for a code the table lacks.
std::optional<char16_t> MapSymbolFontCharacter(char16_t code, std::optional<std::string_view> fontFamily);
// Whether the family's codes stand for pictures rather than Unicode text:
// Symbol, Wingdings, Wingdings 2, Wingdings 3, Webdings or Marlett.
bool IsSymbolFontFamily(std::optional<std::string_view> fontFamily);

}  // namespace marlune::core::fonts
