/*
 * Checks the translation of symbol font codes into ordinary Unicode characters, by way of two
 * functions. Normalize works on a whole list marker and also says whether it counts as changed,
 * while MapSymbolFontCharacter maps one code and returns nothing when it knows no character for
 * it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/fonts/OfficeTextListMarkerNormalizer.h"

namespace marlune::core::fonts {
namespace {

TEST(OfficeTextListMarkerNormalizerTest, SymbolFontMarkersBecomeTheirCharacters) {
  struct Case {
    std::u16string marker;
    std::optional<std::string> font;
    std::u16string text;
    // Not the same as the text being different: "ab" in Wingdings 2 keeps its text but counts as
    // changed, and a blank marker becomes empty but counts as unchanged.
    bool changed;
  } cases[] = {
      {u"\uF0B7", "Symbol", u"\u2022", true},     {u"\u00B7", "SYMBOL", u"\u2022", true},
      {u"\uF0A7", "Wingdings", u"\u25AA", true},  {u"\uF0D8", "Wingdings", u"\u27A2", true},
      {u"\uF0FC", "Wingdings", u"\u2714", true},  {u"\uF041", "Wingdings 2", u"\u2022", true},
      {u"ab", "Wingdings 2", u"ab", true},        {u"\uF0B7", "Arial", u"\u2022", true},
      {u" 1. ", "Arial", u" 1. ", false},         {u"   ", "Symbol", u"", false},
      {u"\uF0B7", std::nullopt, u"\u2022", true}, {u"\uF0A7", "Wingdings 22", u"\uF0A7", false},
  };
  // Font names match in any case but only as a whole, so "Wingdings 22" is not taken for
  // "Wingdings 2".
  for (const Case& c : cases) {
    const OfficeNormalizedListMarker result = OfficeTextListMarkerNormalizer::Normalize(
        c.marker, c.font ? std::optional<std::string_view>(*c.font) : std::nullopt);
    EXPECT_EQ(result.Text, c.text) << (c.font ? *c.font : "none");
    EXPECT_EQ(result.Changed, c.changed) << (c.font ? *c.font : "none");
  }
}

// A code may come in its private use form or as the bare byte: U+F0FC and U+00FC give the same
// character. Unlike Normalize, which turns U+F041 of Wingdings 2 into a bullet, this function
// offers no substitute.
TEST(OfficeTextListMarkerNormalizerTest, SymbolFontCodesAsTextCharacters) {
  struct Case {
    char16_t code;
    std::optional<std::string> font;
    std::optional<char16_t> character;
  } cases[] = {
      {u'\uF0FC', "Wingdings", u'\u2714'},
      {u'\u00FC', "wingdings", u'\u2714'},
      {u'\uF061', "Symbol", u'\u03B1'},
      {u'\uF057', "Symbol", u'\u03A9'},
      {u'\uF0B1', "Symbol", u'\u00B1'},
      {u'\uF0B7', "Symbol", u'\u2022'},
      {u'\uF028', "Symbol", u'('},
      {u'\uF031', "Symbol", u'1'},
      // A letter Wingdings draws as a picture no table holds, and fonts
      // whose codes are their characters.
      {u'\uF061', "Wingdings", std::nullopt},
      {u'\uF041', "Wingdings 2", std::nullopt},
      {u'\u2014', "Arial", std::nullopt},
      {u'\uF061', std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> font =
        c.font ? std::optional<std::string_view>(*c.font) : std::nullopt;
    EXPECT_EQ(MapSymbolFontCharacter(c.code, font), c.character)
        << (c.font ? *c.font : "none") << " " << static_cast<int>(c.code);
  }
}

}  // namespace
}  // namespace marlune::core::fonts
