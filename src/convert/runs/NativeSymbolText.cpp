/*
 * Turns w:sym elements into text, alone or within a whole run. ReadNativeSymbolText parses the
 * hexadecimal code, then either maps it through the symbol font tables or accepts it as a plain
 * character. ReadNativeRunTextWithSymbols puts those characters between the texts of the run's
 * other elements and drops symbols that give none.
 */
#include "convert/runs/NativeSymbolText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/fonts/OfficeTextListMarkerNormalizer.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

constexpr ox::QName kSymbol{"w:sym"};
constexpr ox::QName kFont{"w:font"};
constexpr ox::QName kCharacter{"w:char"};

// The whole string has to be hexadecimal digits and fit in 16 bits: "00B7" gives 0xB7, while
// "0x41" stops at the x and "1F600" passes 0xFFFF, so both give none, as does a string without
// digits.
std::optional<char16_t> ReadCode(std::string_view hex) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size() || value > 0xFFFF) return std::nullopt;
  return static_cast<char16_t>(value);
}

// The range 0xD800 to 0xF8FF takes in the surrogates and the private-use block right after them;
// 0xFFFE and 0xFFFF are noncharacters.
bool IsDrawableCode(char16_t code) {
  return code >= 0x20 && code != 0x7F && !(code >= 0xD800 && code <= 0xF8FF) && code < 0xFFFE;
}

}  // namespace

std::optional<std::u16string> ReadNativeSymbolText(pugi::xml_node element) {
  if (!ox::Is(element, kSymbol)) return std::nullopt;
  const std::optional<std::string_view> hex = ox::Attribute(element, kCharacter);
  const std::optional<char16_t> code = hex ? ReadCode(*hex) : std::nullopt;
  if (!code) return std::nullopt;
  const std::optional<std::string_view> family = ox::Attribute(element, kFont);
  // Tested before IsDrawableCode, so that a symbol font's private-use code such as 0xF0B7 reaches
  // the mapping instead of being refused.
  if (core::fonts::IsSymbolFontFamily(family)) {
    const std::optional<char16_t> mapped = core::fonts::MapSymbolFontCharacter(*code, family);
    if (!mapped) return std::nullopt;
    return std::u16string(1, *mapped);
  }
  if (!IsDrawableCode(*code)) return std::nullopt;
  return std::u16string(1, *code);
}

std::u16string ReadNativeRunTextWithSymbols(const word::WordParagraph& run) {
  const std::vector<pugi::xml_node> content = run.EnumerateEffectiveRunContent();
  if (std::none_of(content.begin(), content.end(),
                   [](pugi::xml_node element) { return ox::Is(element, kSymbol); }))
    return run.Text();
  std::u16string text;
  for (pugi::xml_node element : content) {
    if (ox::Is(element, ox::names::w::rPr)) continue;
    if (ox::Is(element, kSymbol)) {
      if (const std::optional<std::u16string> symbol = ReadNativeSymbolText(element)) text += *symbol;
      continue;
    }
    text += run.CreateContentView({element}).Text();
  }
  return text;
}

}  // namespace marlune::convert
