/*
 * Checks the rules that decide which font face wins for a request, and the value types around
 * them. Comparators take two candidates and the request and return a three-way result, which a
 * small sorting helper turns into a whole order. The remaining tests cover descriptor limits and
 * equality, character range sets with their keys and CSS form, and family names that go through
 * quoting and parsing. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/fonts/faces/OfficeFontInfo.h"
#include "core/fonts/faces/OfficeFontUnicodeRangeSet.h"

namespace {

using namespace marlune::core::fonts;
using marlune::core::ArgumentOutOfRangeError;

template <typename T, typename Compare>
std::vector<T> Sorted(std::vector<T> values, Compare compare) {
  // A negative result means the first candidate is preferred; the stable sort leaves ties in their
  // input order.
  std::stable_sort(values.begin(), values.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
  return values;
}

TEST(FontFaceMatching, WeightStretchAndSlantOrders) {
  auto byWeight = [](std::int32_t requested) {
    return [requested](std::int32_t a, std::int32_t b) {
      return OfficeFontFaceMatcher::CompareWeight(a, b, requested);
    };
  };
  // A request between 400 and 500 first looks upward as far as 500, then downward, then above 500,
  // so 450 takes 500, then 300, then 600.
  EXPECT_EQ(Sorted<std::int32_t>({300, 500, 600}, byWeight(450)), (std::vector<std::int32_t>{500, 300, 600}));
  EXPECT_EQ(Sorted<std::int32_t>({400, 200}, byWeight(300)), (std::vector<std::int32_t>{200, 400}));
  // Above 500 the heavier faces come first in rising order, so 400 is last although it is closer
  // to 600 than 900 is.
  EXPECT_EQ(Sorted<std::int32_t>({400, 900, 700}, byWeight(600)), (std::vector<std::int32_t>{700, 900, 400}));
  EXPECT_EQ(OfficeFontFaceMatcher::CompareStretch(87.5, 112.5, 100), -1);
  // For a request above 100 the wider face wins even when it is further away: 150 is 25 from 125,
  // while 112.5 is only 12.5 from it.
  EXPECT_EQ(OfficeFontFaceMatcher::CompareStretch(112.5, 150, 125), 1);

  const OfficeFontFaceDescriptor normal(400, 100, OfficeFontSlant::Normal, 0);
  const OfficeFontFaceDescriptor italic(400, 100, OfficeFontSlant::Italic, 0);
  const OfficeFontFaceDescriptor oblique(400, 100, OfficeFontSlant::Oblique, 10);
  // The request is the third argument. Oblique is the second choice for both italic and normal
  // requests, hence 1 in both checks.
  EXPECT_EQ(OfficeFontFaceMatcher::CompareSlant(normal, oblique, italic), 1);
  EXPECT_EQ(OfficeFontFaceMatcher::CompareSlant(italic, oblique, normal), 1);
  // Angles 12 and 10 are each one degree from the requested 11, so neither is preferred.
  EXPECT_EQ(OfficeFontFaceMatcher::CompareSlant(
                OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Oblique, 12), oblique,
                OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Oblique, 11)),
            0);
}

TEST(FontFaceMatching, DescriptorValuesAndChecks) {
  const auto boldItalic = OfficeFontFaceDescriptor::FromStyle(3);
  EXPECT_EQ(boldItalic.Weight(), 700);
  EXPECT_EQ(boldItalic.Slant(), OfficeFontSlant::Italic);
  EXPECT_EQ(boldItalic.ObliqueAngleDegrees(), 0);
  EXPECT_EQ(boldItalic.ToStyle(), 3);
  // Weight 600 already counts as bold when reduced to style bits.
  EXPECT_EQ(OfficeFontFaceDescriptor(600, 100, OfficeFontSlant::Normal, 0).ToStyle(), 1);
  EXPECT_EQ(OfficeFontFaceDescriptor(), OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Normal, 0));
  EXPECT_EQ(OfficeFontFaceDescriptor().GetHashCode(),
            OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Normal, 0).GetHashCode());
  // The angle matters only for oblique faces; an italic built with 20 equals one built with 0.
  EXPECT_EQ(OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Italic, 20),
            OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Italic, 0));
  EXPECT_THROW(OfficeFontFaceDescriptor(0, 100, OfficeFontSlant::Normal, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeFontFaceDescriptor(400, 49.9, OfficeFontSlant::Normal, 0), ArgumentOutOfRangeError);
  // NaN compares false with both limits, so a plain below-or-above test would let it through.
  EXPECT_THROW(OfficeFontFaceDescriptor(400, NAN, OfficeFontSlant::Normal, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeFontFaceDescriptor(400, 100, static_cast<OfficeFontSlant>(3), 0),
               ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Normal, 90), ArgumentOutOfRangeError);

  const OfficeFontInfo info = OfficeFontInfo::Default();
  EXPECT_EQ(info.FamilyName, u"Calibri");
  // The style starts as 5, with a bold bit that disagrees with the italic face; renaming turns it
  // into 6.
  OfficeFontInfo styled{u"X", 12, 4 | 1, OfficeFontFaceDescriptor::FromStyle(2)};
  const OfficeFontInfo renamed = styled.WithFamilyName(u"Carlito");
  EXPECT_EQ(renamed.FamilyName, u"Carlito");
  EXPECT_EQ(renamed.Style, 4 | 2);  // decorations kept, bold and italic follow the face
}

TEST(FontUnicodeRangeSet, RangesKeysAndCss) {
  // The input is unsorted. 20-7E, 7F-FF and 100-17F each start right after the previous end, so
  // they merge into one range.
  const OfficeFontUnicodeRangeSet set({{0x100, 0x17F}, {0x20, 0x7E}, {0x7F, 0xFF}, {0x4E00, 0x4E00}});
  EXPECT_EQ(set.ToStableKey(), "20-17F,4E00-4E00");
  EXPECT_TRUE(set.Contains(0x15F));
  EXPECT_FALSE(set.Contains(0x1000));
  EXPECT_TRUE(set.ContainsTextCore(u"Şık", false));
  // U+200D, the zero width joiner, is not in the set; the flag decides whether it may be ignored.
  EXPECT_FALSE(set.ContainsTextCore(u"a\u200Db", false));
  EXPECT_TRUE(set.ContainsTextCore(u"a\u200Db", true));
  EXPECT_TRUE(OfficeFontUnicodeRangeSet({{0, 0x10FFFF}}).IsAll());
  EXPECT_EQ(OfficeFontUnicodeRangeSet({{0, 0x10FFFF}}).ToStableKey(), "0-10FFFF");
  EXPECT_EQ(set, OfficeFontUnicodeRangeSet({{0x20, 0x17F}, {0x4E00, 0x4E00}}));

  const auto css = OfficeFontUnicodeRangeSet::TryParseCss(u"U+0000-00FF, u+4??, U+1F600");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->ToStableKey(), "0-FF,400-4FF,1F600-1F600");
  // Among the refused forms are a reversed range, a wildcard followed by a digit, a value above
  // 10FFFF and a trailing comma.
  for (const std::u16string bad : {u"", u"  ", u"U+", u"0041", u"U+110000", u"U+0041-0040", u"U+4?1",
                                   u"U+12345678", u"U+-1", u"U+0041,"})
    EXPECT_FALSE(OfficeFontUnicodeRangeSet::TryParseCss(bad));
  EXPECT_THROW(OfficeFontUnicodeRangeSet({}), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeFontUnicodeRange(0x50, 0x40), ArgumentOutOfRangeError);
}

TEST(FontFamilyParser, QuotingRoundTrips) {
  EXPECT_EQ(OfficeFontFamilyParser::Quote(u"a\"b\\c"), u"\"a\\\"b\\\\c\"");
  EXPECT_EQ(OfficeFontFamilyParser::SerializeLiteral(u"Arial"), u"Arial");
  // Each name holds a character with meaning in a family list, so it must come back as one name,
  // not split or altered.
  for (const std::u16string name : {u"Times, New", u"a;b", u"Back\\slash"}) {
    const std::u16string literal = OfficeFontFamilyParser::SerializeLiteral(name);
    EXPECT_EQ(OfficeFontFamilyParser::Parse(literal, 32, 256, true, false),
              std::vector<std::u16string>{name});
  }
}

}  // namespace
