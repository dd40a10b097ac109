/*
 * Replaces the codes of picture fonts with the Unicode characters they draw, for whole list
 * markers and for single characters. Both paths pick a table by family name, fold a private-use
 * code to its byte and search the table by halving. They differ when the table has no row: a
 * marker falls back to a bullet, the plain character or the original one, while the
 * single-character lookup can report none. The tables are constants and no state is kept, so calls
 * may come in any order.
 */
#include "core/fonts/OfficeTextListMarkerNormalizer.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"

namespace marlune::core::fonts {
namespace {

using SymbolGlyph = std::pair<char16_t, char16_t>;  // byte code, character

constexpr char16_t kBullet = u'\u2022';
// The private-use form of byte 0xB7, which kSymbol maps to the same bullet. Normalize accepts it
// in fonts outside the symbol families too.
constexpr char16_t kPrivateUseBullet = u'\uF0B7';

// Sorted by code.
constexpr std::array<SymbolGlyph, 13> kSymbol{{
    {0x2A, u'\u2217'},
    {0x2D, u'\u2212'},
    {0x6F, u'\u03BF'},
    {0xA7, u'\u2663'},
    {0xA8, u'\u2666'},
    {0xA9, u'\u2665'},
    {0xAA, u'\u2660'},
    {0xAE, u'\u2192'},
    {0xB0, u'\u00B0'},
    {0xB7, u'\u2022'},
    {0xD7, u'\u22C5'},
    {0xDE, u'\u21D2'},
    {0xE0, u'\u25CA'},
}};

// The Symbol font's letters and signs that stand for text rather than for
// bullets: Greek letters and common mathematical signs. Sorted by code.
constexpr std::array<SymbolGlyph, 72> kSymbolText{{
    {0x22, u'\u2200'}, {0x24, u'\u2203'}, {0x27, u'\u220B'}, {0x40, u'\u2245'}, {0x41, u'\u0391'},
    {0x42, u'\u0392'}, {0x43, u'\u03A7'}, {0x44, u'\u0394'}, {0x45, u'\u0395'}, {0x46, u'\u03A6'},
    {0x47, u'\u0393'}, {0x48, u'\u0397'}, {0x49, u'\u0399'}, {0x4A, u'\u03D1'}, {0x4B, u'\u039A'},
    {0x4C, u'\u039B'}, {0x4D, u'\u039C'}, {0x4E, u'\u039D'}, {0x4F, u'\u039F'}, {0x50, u'\u03A0'},
    {0x51, u'\u0398'}, {0x52, u'\u03A1'}, {0x53, u'\u03A3'}, {0x54, u'\u03A4'}, {0x55, u'\u03A5'},
    {0x56, u'\u03C2'}, {0x57, u'\u03A9'}, {0x58, u'\u039E'}, {0x59, u'\u03A8'}, {0x5A, u'\u0396'},
    {0x5C, u'\u2234'}, {0x5E, u'\u22A5'}, {0x61, u'\u03B1'}, {0x62, u'\u03B2'}, {0x63, u'\u03C7'},
    {0x64, u'\u03B4'}, {0x65, u'\u03B5'}, {0x66, u'\u03C6'}, {0x67, u'\u03B3'}, {0x68, u'\u03B7'},
    {0x69, u'\u03B9'}, {0x6A, u'\u03D5'}, {0x6B, u'\u03BA'}, {0x6C, u'\u03BB'}, {0x6D, u'\u03BC'},
    {0x6E, u'\u03BD'}, {0x6F, u'\u03BF'}, {0x70, u'\u03C0'}, {0x71, u'\u03B8'}, {0x72, u'\u03C1'},
    {0x73, u'\u03C3'}, {0x74, u'\u03C4'}, {0x75, u'\u03C5'}, {0x76, u'\u03D6'}, {0x77, u'\u03C9'},
    {0x78, u'\u03BE'}, {0x79, u'\u03C8'}, {0x7A, u'\u03B6'}, {0xA2, u'\u2032'}, {0xA3, u'\u2264'},
    {0xA5, u'\u221E'}, {0xB1, u'\u00B1'}, {0xB2, u'\u2033'}, {0xB3, u'\u2265'}, {0xB4, u'\u00D7'},
    {0xB5, u'\u221D'}, {0xB8, u'\u00F7'}, {0xB9, u'\u2260'}, {0xBA, u'\u2261'}, {0xBB, u'\u2248'},
    {0xD6, u'\u221A'}, {0xE5, u'\u2211'},
}};

// Sorted by code, as the search in Lookup requires. The array size must equal the number of rows:
// spare slots would be zero pairs at the end and break the order.
constexpr std::array<SymbolGlyph, 31> kWingdings{{
    {0x46, u'\u261E'}, {0x4A, u'\u263A'}, {0x4C, u'\u2639'}, {0x6C, u'\u25CF'}, {0x6D, u'\u274D'},
    {0x6E, u'\u25A0'}, {0x6F, u'\u25A1'}, {0x70, u'\u25FB'}, {0x71, u'\u2751'}, {0x72, u'\u2752'},
    {0x73, u'\u2B27'}, {0x74, u'\u29EB'}, {0x75, u'\u25C6'}, {0x76, u'\u2756'}, {0x77, u'\u2B25'},
    {0x78, u'\u2327'}, {0x7A, u'\u2318'}, {0x9E, u'\u00B7'}, {0x9F, u'\u2022'}, {0xA1, u'\u25CB'},
    {0xA4, u'\u25C9'}, {0xA7, u'\u25AA'}, {0xA8, u'\u25FB'}, {0xAB, u'\u2605'}, {0xD8, u'\u27A2'},
    {0xE8, u'\u2794'}, {0xF0, u'\u21E8'}, {0xFB, u'\u2717'}, {0xFC, u'\u2714'}, {0xFD, u'\u2612'},
    {0xFE, u'\u2611'},
}};

// Families that count as symbol fonts although they have no table here, so each of their byte
// codes takes a fallback in Normalize.
constexpr std::array<std::string_view, 4> kUnmappedSymbolFonts{"Wingdings 2", "Wingdings 3", "Webdings",
                                                               "Marlett"};

// A missing family matches no name, so text without a font name is treated as ordinary text.
bool Is(std::optional<std::string_view> family, std::string_view name) {
  return family && text::EqualsIgnoringAsciiCase(*family, name);
}

// An empty span means that the family has no table. The spans point into constants, so they stay
// valid after the call.
std::span<const SymbolGlyph> ResolveSymbolGlyphs(std::optional<std::string_view> family) {
  if (Is(family, "Symbol")) return kSymbol;
  if (Is(family, "Wingdings")) return kWingdings;
  return {};
}

bool IsUnmappedSymbolFont(std::optional<std::string_view> family) {
  return std::any_of(kUnmappedSymbolFonts.begin(), kUnmappedSymbolFonts.end(),
                     [&](std::string_view name) { return Is(family, name); });
}

// A private-use code of a symbol font as its byte code.
char16_t ByteCode(char16_t original) {
  // U+F0B7 becomes 0xB7. U+F000 to U+F01F are left alone and so stay above the byte range.
  return original >= 0xF020 && original <= 0xF0FF ? static_cast<char16_t>(original - 0xF000) : original;
}

std::optional<char16_t> Lookup(std::span<const SymbolGlyph> glyphs, char16_t code) {
  const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                      [](const SymbolGlyph& glyph, char16_t c) { return glyph.first < c; });
  // The search stops at the first code that is not smaller, which may be a neighbour: 0xB8 in
  // kSymbol lands on 0xD7 and must give none.
  if (found == glyphs.end() || found->first != code) return std::nullopt;
  return found->second;
}

}  // namespace

namespace OfficeTextListMarkerNormalizer {

OfficeNormalizedListMarker Normalize(std::u16string_view marker, std::optional<std::string_view> fontFamily) {
  const std::u16string_view trimmed = text::Trim(marker);
  if (trimmed.empty()) return {};
  const std::span<const SymbolGlyph> glyphs = ResolveSymbolGlyphs(fontFamily);
  // Tested by family and not by an empty table, so that the fonts without a table enter the loop
  // as well.
  if (IsSymbolFontFamily(fontFamily)) {
    std::u16string result;
    result.reserve(trimmed.size());
    for (const char16_t original : trimmed) {
      const char16_t code = ByteCode(original);
      // Not a byte code even after folding, so it is taken as real Unicode: a "•" already in the
      // marker stays as it is.
      if (code >= 256) {
        result += original;
      } else if (const auto mapped = Lookup(glyphs, code)) {
        result += *mapped;
      } else if (trimmed.size() == 1) {
        // A lone picture without a row still has to look like a list marker. The test counts the
        // trimmed marker, so white space around the picture does not matter.
        result += kBullet;
      } else {
        // In a longer marker U+F031 becomes "1", since its byte is ASCII, while U+F0C1 in Symbol
        // keeps its private-use code because byte 0xC1 has no agreed plain character.
        result += code < 128 ? code : original;
      }
    }
    // Changed is set for every symbol font, even if each character came through as it was.
    return {std::move(result), true};
  }
  if (trimmed.size() == 1 && trimmed.front() == kPrivateUseBullet) return {std::u16string(1, kBullet), true};
  // Returns the marker as passed in, with its outer white space, and not the trimmed view.
  return {std::u16string(marker), false};
}

}  // namespace OfficeTextListMarkerNormalizer

std::optional<char16_t> MapSymbolFontCharacter(char16_t code, std::optional<std::string_view> fontFamily) {
  const std::span<const SymbolGlyph> glyphs = ResolveSymbolGlyphs(fontFamily);
  // The fonts without a table leave here: IsSymbolFontFamily accepts them, but there is no
  // character to offer.
  if (glyphs.empty()) return std::nullopt;
  const char16_t byte = ByteCode(code);
  // The marker table goes first. Code 0x6F is in both Symbol tables with the same character, so
  // the order does not change its result.
  if (const std::optional<char16_t> mapped = Lookup(glyphs, byte)) return mapped;
  if (!Is(fontFamily, "Symbol")) return std::nullopt;
  if (const std::optional<char16_t> mapped = Lookup(kSymbolText, byte)) return mapped;
  // The Symbol font's digits and the rest of its punctuation are ASCII's.
  if (byte >= 0x20 && byte < 0x7F && !(byte >= u'A' && byte <= u'Z') && !(byte >= u'a' && byte <= u'z'))
    return byte;
  // Reached by control codes, and by codes from 0x7F up that have no row in either table.
  return std::nullopt;
}

// Built on the table lookup, so a family given a table in ResolveSymbolGlyphs counts as a symbol
// font here without another change.
bool IsSymbolFontFamily(std::optional<std::string_view> fontFamily) {
  return !ResolveSymbolGlyphs(fontFamily).empty() || IsUnmappedSymbolFont(fontFamily);
}

}  // namespace marlune::core::fonts
