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
    bool changed;
  } cases[] = {
      {u"\uF0B7", "Symbol", u"\u2022", true},     {u"\u00B7", "SYMBOL", u"\u2022", true},
      {u"\uF0A7", "Wingdings", u"\u25AA", true},  {u"\uF0D8", "Wingdings", u"\u27A2", true},
      {u"\uF0FC", "Wingdings", u"\u2714", true},  {u"\uF041", "Wingdings 2", u"\u2022", true},
      {u"ab", "Wingdings 2", u"ab", true},        {u"\uF0B7", "Arial", u"\u2022", true},
      {u" 1. ", "Arial", u" 1. ", false},         {u"   ", "Symbol", u"", false},
      {u"\uF0B7", std::nullopt, u"\u2022", true}, {u"\uF0A7", "Wingdings 22", u"\uF0A7", false},
  };
  for (const Case& c : cases) {
    const OfficeNormalizedListMarker result = OfficeTextListMarkerNormalizer::Normalize(
        c.marker, c.font ? std::optional<std::string_view>(*c.font) : std::nullopt);
    EXPECT_EQ(result.Text, c.text) << (c.font ? *c.font : "none");
    EXPECT_EQ(result.Changed, c.changed) << (c.font ? *c.font : "none");
  }
}

}  // namespace
}  // namespace marlune::core::fonts
