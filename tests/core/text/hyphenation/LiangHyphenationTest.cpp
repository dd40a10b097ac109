#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/Utf.h"
#include "core/text/hyphenation/LiangHyphenation.h"

namespace marlune::core::text {
namespace {

// Each expectation was worked out by hand from the pattern files, e.g.
// "statement": s1ta, e1me and 3men1t allow s-tatement, state-ment and
// statemen-t; English keeps two letters before a break and three after, so
// only state-ment is left. "Tabelle": a1be, b8el and el1le give Ta-bel-le,
// since German keeps two letters on either side.
TEST(LiangHyphenation, WordsBreakAtThePatternPoints) {
  struct Case {
    const LiangPatternSet& patterns;
    std::u16string text;
    std::vector<std::size_t> points;
  };
  const Case cases[] = {
      {kEnglishUsLiangPatterns, u"hyphenation", {2, 6}},      // hy3ph, hen5at
      {kEnglishUsLiangPatterns, u"HYPHENATION", {2, 6}},      // compared in lower case
      {kEnglishUsLiangPatterns, u"statement", {5}},           // not 1 nor 8: the minimum letters
      {kEnglishUsLiangPatterns, u"loaded", {}},               // 2d1ed leaves two letters after
      {kEnglishUsLiangPatterns, u"(typesetting),", {5, 8}},   // type3, 4t3t2: the word inside
      {kGermanLiangPatterns, u"Silbentrennung", {3, 6, 10}},  // l1be, en1tr6, n1nu
      {kGermanLiangPatterns, u"Tabelle", {2, 5}},             // two letters after suffice
      {kGermanLiangPatterns, u"Straße", {4}},                 // 1ße, the Latin-1 letters
      {kGermanLiangPatterns, u"Silbentrennung Tabelle", {3, 6, 10, 17, 20}},
      {kGermanLiangPatterns, u"Tab", {}},  // too short for a break
      {kGermanLiangPatterns, u"", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindLiangHyphenationPoints(c.patterns, c.text), c.points) << Utf16ToUtf8(c.text);
}

TEST(LiangHyphenation, LanguageTagsChooseThePatternsByTheirPrimaryLanguage) {
  for (const std::u16string tag : {u"en-US", u"EN-gb", u"en"})
    EXPECT_EQ(FindLiangPatterns(tag), &kEnglishUsLiangPatterns);
  for (const std::u16string tag : {u"de-DE", u"de_AT", u"DE"})
    EXPECT_EQ(FindLiangPatterns(tag), &kGermanLiangPatterns);
  for (const std::u16string tag : {u"tr-TR", u"english", u"", u"-en"})
    EXPECT_EQ(FindLiangPatterns(tag), nullptr);
}

}  // namespace
}  // namespace marlune::core::text
