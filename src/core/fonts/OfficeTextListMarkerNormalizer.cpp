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

constexpr std::array<SymbolGlyph, 31> kWingdings{{
    {0x46, u'\u261E'}, {0x4A, u'\u263A'}, {0x4C, u'\u2639'}, {0x6C, u'\u25CF'}, {0x6D, u'\u274D'},
    {0x6E, u'\u25A0'}, {0x6F, u'\u25A1'}, {0x70, u'\u25FB'}, {0x71, u'\u2751'}, {0x72, u'\u2752'},
    {0x73, u'\u2B27'}, {0x74, u'\u29EB'}, {0x75, u'\u25C6'}, {0x76, u'\u2756'}, {0x77, u'\u2B25'},
    {0x78, u'\u2327'}, {0x7A, u'\u2318'}, {0x9E, u'\u00B7'}, {0x9F, u'\u2022'}, {0xA1, u'\u25CB'},
    {0xA4, u'\u25C9'}, {0xA7, u'\u25AA'}, {0xA8, u'\u25FB'}, {0xAB, u'\u2605'}, {0xD8, u'\u27A2'},
    {0xE8, u'\u2794'}, {0xF0, u'\u21E8'}, {0xFB, u'\u2717'}, {0xFC, u'\u2714'}, {0xFD, u'\u2612'},
    {0xFE, u'\u2611'},
}};

constexpr std::array<std::string_view, 4> kUnmappedSymbolFonts{"Wingdings 2", "Wingdings 3", "Webdings",
                                                               "Marlett"};

bool Is(std::optional<std::string_view> family, std::string_view name) {
  return family && text::EqualsIgnoringAsciiCase(*family, name);
}

std::span<const SymbolGlyph> ResolveSymbolGlyphs(std::optional<std::string_view> family) {
  if (Is(family, "Symbol")) return kSymbol;
  if (Is(family, "Wingdings")) return kWingdings;
  return {};
}

bool IsUnmappedSymbolFont(std::optional<std::string_view> family) {
  return std::any_of(kUnmappedSymbolFonts.begin(), kUnmappedSymbolFonts.end(),
                     [&](std::string_view name) { return Is(family, name); });
}

std::optional<char16_t> Lookup(std::span<const SymbolGlyph> glyphs, char16_t code) {
  const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                      [](const SymbolGlyph& glyph, char16_t c) { return glyph.first < c; });
  if (found == glyphs.end() || found->first != code) return std::nullopt;
  return found->second;
}

}  // namespace

namespace OfficeTextListMarkerNormalizer {

OfficeNormalizedListMarker Normalize(std::u16string_view marker, std::optional<std::string_view> fontFamily) {
  const std::u16string_view trimmed = text::Trim(marker);
  if (trimmed.empty()) return {};
  const std::span<const SymbolGlyph> glyphs = ResolveSymbolGlyphs(fontFamily);
  if (!glyphs.empty() || IsUnmappedSymbolFont(fontFamily)) {
    std::u16string result;
    result.reserve(trimmed.size());
    for (const char16_t original : trimmed) {
      const char16_t code =
          original >= 0xF020 && original <= 0xF0FF ? static_cast<char16_t>(original - 0xF000) : original;
      if (code >= 256) {
        result += original;
      } else if (const auto mapped = Lookup(glyphs, code)) {
        result += *mapped;
      } else if (trimmed.size() == 1) {
        result += kBullet;
      } else {
        result += code < 128 ? code : original;
      }
    }
    return {std::move(result), true};
  }
  if (trimmed.size() == 1 && trimmed.front() == kPrivateUseBullet) return {std::u16string(1, kBullet), true};
  return {std::u16string(marker), false};
}

}  // namespace OfficeTextListMarkerNormalizer
}  // namespace marlune::core::fonts
