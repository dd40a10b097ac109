/*
 * Checks how a run's text is cut into upper-cased segments: under small caps, pieces that were
 * lower case carry a reduced font size and the others carry none. The reduced size, the language's
 * own capitals and the segment record's value behaviour are checked separately.
 */
#include <gtest/gtest.h>

#include "convert/runs/NativeCasedTextSegments.h"
#include "support/ValueRecordChecks.h"

namespace marlune::convert {
namespace {

using Segments = std::vector<NativeCasedTextSegment>;

TEST(NativeCasedTextSegments, SmallCapsAlternateFullAndSmallPieces) {
  const NativeLetterCase smallCaps{false, true, 11, ""};
  // The space stays with the lower-case piece before it rather than starting one of its own,
  // giving "ELLO " at 9 pt.
  EXPECT_EQ(GetNativeCasedTextSegments(u"Hello World", smallCaps),
            (Segments{{u"H", std::nullopt}, {u"ELLO ", 9.0}, {u"W", std::nullopt}, {u"ORLD", 9.0}}));
  EXPECT_EQ(GetNativeCasedTextSegments(u"ABC", smallCaps), (Segments{{u"ABC", std::nullopt}}));
  EXPECT_EQ(GetNativeCasedTextSegments(u"abc", smallCaps), (Segments{{u"ABC", 9.0}}));
  // A letter with a combining mark is one element of the lower kind.
  EXPECT_EQ(GetNativeCasedTextSegments(u"Ae\u0301", smallCaps),
            (Segments{{u"A", std::nullopt}, {u"E\u0301", 9.0}}));
}

TEST(NativeCasedTextSegments, SmallCapitalSize) {
  struct Case {
    double size, small;
  };
  // The expected values fit four fifths of the size, rounded to the nearest half point and never
  // below one half: 12 × 0.8 = 9.6 gives 9.5, and 0.25 × 0.8 = 0.2 gives 0.5.
  for (const Case c : {Case{11, 9}, Case{12, 9.5}, Case{0.25, 0.5}, Case{10, 8}, Case{15.625, 12.5}}) {
    EXPECT_EQ(GetNativeSmallCapsFontSize(c.size), c.small) << c.size;
  }
}

TEST(NativeCasedTextSegments, AllCapsAndPlainText) {
  // With both flags set all caps wins: one piece, with no reduced size.
  EXPECT_EQ(GetNativeCasedTextSegments(u"Hello", {true, true, 11, ""}), (Segments{{u"HELLO", std::nullopt}}));
  EXPECT_EQ(GetNativeCasedTextSegments(u"Hello", {false, false, 11, ""}),
            (Segments{{u"Hello", std::nullopt}}));
  // Empty text still yields one empty segment, not an empty list.
  EXPECT_EQ(GetNativeCasedTextSegments(u"", {false, true, 11, ""}), (Segments{{u"", std::nullopt}}));
  // The simple mapping keeps lengths: ß has no one-letter capital.
  EXPECT_EQ(GetNativeCasedTextSegments(u"straße", {true, false, 11, ""}),
            (Segments{{u"STRAßE", std::nullopt}}));
}

TEST(NativeCasedTextSegments, CapitalsFollowTheRunsLanguage) {
  struct Case {
    const char* language;
    std::u16string upper;
  };
  const Case cases[] = {
      {"tr-TR", u"\u0130STANBUL \u0130I"},
      {"tr", u"\u0130STANBUL \u0130I"},
      {"az-Latn-AZ", u"\u0130STANBUL \u0130I"},
      {"en-US", u"ISTANBUL II"},
      {"", u"ISTANBUL II"},
      {"not a tag", u"ISTANBUL II"},
  };
  for (const Case& c : cases) {
    // The input holds both a dotted i and a dotless ı. The Turkish and Azerbaijani tags keep them
    // apart as İ and I, while a tag that cannot be read gets the plain mapping.
    EXPECT_EQ(GetNativeCasedTextSegments(u"istanbul i\u0131", {true, false, 11, c.language}),
              (Segments{{c.upper, std::nullopt}}))
        << c.language;
  }
  EXPECT_EQ(GetNativeCasedTextSegments(u"Izmir", {false, true, 11, "tr-TR"}),
            (Segments{{u"I", std::nullopt}, {u"ZM\u0130R", 9.0}}));
}

TEST(NativeCasedTextSegments, SegmentsCompareHashAndReadAsValues) {
  test::ExpectEveryMemberCounts<NativeCasedTextSegment>(
      {u"ELLO", 9.0}, {{"Text", [](auto& r) { r.Text = u"ello"; }},
                       {"SmallCapsFontSize", [](auto& r) { r.SmallCapsFontSize.reset(); }}});
  EXPECT_EQ((NativeCasedTextSegment{u"\u0130ZM\u0130R", 8.5}.ToString()),
            "NativeCasedTextSegment { Text = \u0130ZM\u0130R, SmallCapsFontSize = 8.5 }");
  // An absent size prints as nothing, which leaves two spaces before the brace.
  EXPECT_EQ((NativeCasedTextSegment{u"H", std::nullopt}.ToString()),
            "NativeCasedTextSegment { Text = H, SmallCapsFontSize =  }");
}

}  // namespace
}  // namespace marlune::convert
