/*
 * Checks how UTF-16 text is divided into user-perceived characters, and the scans that classify
 * text by script, control character and direction. Fixed examples pin the emoji and combining
 * cases, and a random test compares the splitter with ICU's own character iterator. Positions are
 * counted in UTF-16 code units throughout, so one element may span several positions.
 */
#include <gtest/gtest.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/text/OfficeTextElements.h"

using marlune::core::text::OfficeTextDirection;
using marlune::core::text::OfficeTextElements;

namespace {

// The flag matters for empty text: with false the result has no elements, with true it has one
// empty element.
std::vector<std::u16string> Elements(std::u16string_view text) {
  return OfficeTextElements::Split(text, false);
}

}  // namespace

TEST(OfficeTextElements, SplitsGraphemeClustersAndKeepsEmojiSequencesWhole) {
  // Two regional indicators make one flag. A run of them is paired from the left, so three give
  // one flag and a single leftover indicator.
  const std::u16string flagA = u"\U0001F1F9\U0001F1F7";  // TR
  const std::u16string flagB = u"\U0001F1E9\U0001F1EA";  // DE
  // Zero width joiners hold the three people together as one element of eight code units.
  const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::u16string thumb = u"\U0001F44D\U0001F3FD";
  // The tag characters after the black flag belong to it, up to and including the cancel tag
  // U+E007F.
  const std::u16string blackFlag = u"\U0001F3F4\U000E0067\U000E0062\U000E007F";
  struct Case {
    std::u16string text;
    std::vector<std::u16string> elements;
  };
  const Case cases[] = {
      {u"", {}},
      {u"ab", {u"a", u"b"}},
      {u"e\u0301x", {u"e\u0301", u"x"}},
      {u"\r\n", {u"\r\n"}},
      {flagA, {flagA}},
      {flagA + flagB, {flagA, flagB}},
      {flagA + u"\U0001F1E9", {flagA, u"\U0001F1E9"}},
      {family, {family}},
      {thumb, {thumb}},
      {blackFlag, {blackFlag}},
  };
  for (const Case& c : cases) EXPECT_EQ(Elements(c.text), c.elements);
  EXPECT_EQ(OfficeTextElements::Split(u"", true), std::vector<std::u16string>{u""});
}

// Plain and accented letters, ideographs, quotes and spaces take a fast path; combining
// marks, CR LF, Hangul jamo, Indic spacing marks, prepended marks, variation
// selectors and surrogates go through the cluster iterator, wherever they stand: the
// elements are still ICU's clusters of the whole text.
TEST(OfficeTextElements, MixedTextGivesTheClustersOfTheWholeText) {
  // The lone high surrogate cannot pair up by chance, since no entry begins with a low surrogate.
  // It stays malformed input wherever it lands.
  const std::u16string alphabet[] = {
      u"a",          u" ",      u"\r",     u"\n",        u"\u00E7",
      u"\u0301",     u"\u0483", u"\u0416", u"\u03A9",    u"\u2019",
      u"\u00AD",     u"\u1100", u"\u1161", u"\u11A8",    u"\uAC00",
      u"\u0915",     u"\u093F", u"\u0600", u"\u200C",    std::u16string(1, char16_t{0xD800}),
      u"\U0001D400", u"\t",     u"\u00A9", u"\u4E00",    u"\u9FFF",
      u"\u3400",     u"\u3099", u"\uFE00", u"\U000E0100"};
  // ICU functions do nothing when handed a status that already holds a failure, so it must start
  // as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> iterator(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  ASSERT_TRUE(U_SUCCESS(status));
  // The fixed seed makes a failing round number reproducible. Adding to the alphabet or reordering
  // it changes the texts of all rounds.
  std::mt19937 random(47);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) text += alphabet[random() % std::size(alphabet)];
    // This constructor aliases the buffer of text without copying, and false says that it need not
    // be terminated. The string must stay unchanged while the iterator walks over it.
    const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
    iterator->setText(alias);
    std::vector<std::u16string> clusters;
    // Each pair of neighbouring boundaries encloses one cluster. For empty text the first next()
    // is already DONE, so the expected list stays empty.
    for (int32_t at = iterator->first(), next = iterator->next(); next != icu::BreakIterator::DONE;
         at = next, next = iterator->next())
      clusters.push_back(text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(next - at)));
    ASSERT_EQ(Elements(text), clusters) << round;
  }
}

TEST(OfficeTextElements, NextAndRemoveLast) {
  // The index is where the element starts: position 1 is the e, and its accent comes along.
  EXPECT_EQ(OfficeTextElements::NextTextElement(u"ae\u0301", 1), u"e\u0301");
  EXPECT_EQ(OfficeTextElements::NextTextElement(u"ab", 0), u"a");
  EXPECT_EQ(OfficeTextElements::RemoveLast(u"abe\u0301"), u"ab");
  EXPECT_EQ(OfficeTextElements::RemoveLast(u"\U0001F600"), u"");
  EXPECT_TRUE(OfficeTextElements::HasOnlySingleCodeUnitElements(u"Hello", {}));
  // A carriage return gives false even though a, CR and b are three clusters of one unit. False
  // thus does not prove that a longer element is present.
  EXPECT_FALSE(OfficeTextElements::HasOnlySingleCodeUnitElements(u"a\rb", {}));
}

TEST(OfficeTextElements, ScriptAndControlScans) {
  EXPECT_TRUE(OfficeTextElements::ContainsRightToLeft(u"abc \u05D0"));
  EXPECT_FALSE(OfficeTextElements::ContainsRightToLeft(u"abc"));
  EXPECT_TRUE(OfficeTextElements::ContainsJoiningScript(u"\u0628"));
  // Hebrew runs right to left but its letters do not join, so the two scans must stay separate.
  EXPECT_FALSE(OfficeTextElements::ContainsJoiningScript(u"\u05D0"));
  EXPECT_TRUE(OfficeTextElements::ContainsShapingRequiredScript(u"\u0915"));
  EXPECT_TRUE(OfficeTextElements::ContainsBidiControl(u"a\u200Fb"));
  EXPECT_TRUE(OfficeTextElements::ContainsVariationSelector(u"\u2764\uFE0F"));
  EXPECT_TRUE(OfficeTextElements::ContainsCombiningMark(u"e\u0301"));
  EXPECT_TRUE(OfficeTextElements::ContainsZeroWidthJoinerSequence(u"a\u200Db"));
  // A joiner with nothing after it joins nothing and does not count as a sequence.
  EXPECT_FALSE(OfficeTextElements::ContainsZeroWidthJoinerSequence(u"ab\u200D"));
  EXPECT_TRUE(OfficeTextElements::IsIgnorableFontCoverageScalar(0xE0100));
  EXPECT_TRUE(OfficeTextElements::IsFontCoverageWhitespaceControl(0x2029));
}

TEST(OfficeTextElements, BaseDirectionAndVerticalOrientation) {
  // The first strongly directional character decides; digits and spaces are passed over. Text
  // without one, such as "123", stays Auto, and a leading right-to-left mark outweighs the Latin
  // letters behind it.
  EXPECT_EQ(OfficeTextElements::ResolveBaseDirection(u"12 abc"), OfficeTextDirection::LeftToRight);
  EXPECT_EQ(OfficeTextElements::ResolveBaseDirection(u"123"), OfficeTextDirection::Auto);
  EXPECT_EQ(OfficeTextElements::ResolveBaseDirection(u"\u200Fabc"), OfficeTextDirection::RightToLeft);
  EXPECT_EQ(OfficeTextElements::ResolveBaseDirection(u"1 \u05D0"), OfficeTextDirection::RightToLeft);
  EXPECT_TRUE(OfficeTextElements::IsVerticalMixedOrientationUpright(u""));
  EXPECT_TRUE(OfficeTextElements::IsVerticalMixedOrientationUpright(u"\u4E2D"));
  EXPECT_FALSE(OfficeTextElements::IsVerticalMixedOrientationUpright(u"A"));
  // Empty text counts as upright, but an unpaired surrogate is an error and not a false.
  EXPECT_THROW(OfficeTextElements::IsVerticalMixedOrientationUpright(std::u16string(1, char16_t{0xD800})),
               marlune::core::ArgumentError);
}
