/*
 * Checks how em spaces that a font lacks are recognised, so that they can be synthesised instead
 * of forcing another font. The first test asks whether a program covers a text, the second finds
 * the affected positions in glyph ids that run parallel to the text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/fonts/OfficeMissingSpaceMetrics.h"

namespace {

using marlune::core::fonts::OfficeMissingSpaceMetrics;

// A program that has glyphs for the characters it was given.
struct Program {
  std::u16string glyphs;
  bool HasGlyph(char32_t c) const { return glyphs.find(static_cast<char16_t>(c)) != std::u16string::npos; }
  bool Covers(std::u16string_view text) const {
    for (const char16_t c : text)
      if (!HasGlyph(c)) return false;
    return true;
  }
};

// Only U+2001 and U+2003 may be missing. A text without either is not covered by synthesis, even
// when the program has its glyphs.
TEST(OfficeMissingSpaceMetrics, CoverageWithSynthesisedEmSpaces) {
  struct Case {
    std::u16string glyphs, text;
    bool covered;
  };
  const Case cases[] = {
      {u"ab", u"a\u2003b", true},       {u"ab", u"a\u2001\u2003b", true},
      {u"a", u"a\u2003b", false},       {u"ab", u"ab", false},
      {u"ab", u"a\u2002b", false},      {u"ab\u2003", u"a\u2003b", true},
      {u"ab\u2003", u"a\u2001b", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OfficeMissingSpaceMetrics::CoversWithSynthesis(Program{c.glyphs}, c.text), c.covered);
  EXPECT_TRUE(OfficeMissingSpaceMetrics::ContainsEmSpace(u"a\u2001"));
  EXPECT_FALSE(OfficeMissingSpaceMetrics::ContainsEmSpace(u"\u2000\u2002 "));
}

TEST(OfficeMissingSpaceMetrics, FindsEmSpacesWithoutGlyphs) {
  // Glyph 0 means unmapped, and index i of the ids belongs to index i of the text.
  const std::u16string text = u"a\u2003\u2001 \u2003";
  const std::vector<std::int32_t> glyphs{4, 0, 0, 0, 7};
  EXPECT_TRUE(OfficeMissingSpaceMetrics::ContainsUnmappedEmSpace(glyphs, text));
  EXPECT_FALSE(
      OfficeMissingSpaceMetrics::ContainsUnmappedEmSpace(std::vector<std::int32_t>{4, 5, 6, 0, 7}, text))
      << "the unmapped position is a plain space";
  const auto hasQuad = [](char32_t c) { return c == 0x2001; };
  // Index 1 is reported; index 2 is also 0, but the program has that glyph, and index 3 is a plain
  // space.
  EXPECT_EQ(OfficeMissingSpaceMetrics::FindMissingEmSpaces(glyphs, text, hasQuad),
            (std::optional<std::vector<bool>>{{false, true, false, false, false}}));
  EXPECT_EQ(OfficeMissingSpaceMetrics::FindMissingEmSpaces(glyphs, u"abcde", hasQuad), std::nullopt);
}

}  // namespace
