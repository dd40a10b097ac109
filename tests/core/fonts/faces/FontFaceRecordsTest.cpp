/*
 * Checks that the small font records compare and hash by the values that matter, which lets them
 * serve as keys in standard containers. The checks pass three values to a shared helper: the first
 * two must be equal, the third must differ from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/fonts/faces/OfficeFontUnicodeRangeSet.h"
#include "core/fonts/faces/PdfNamedFontFace.h"
#include "support/ValueRecordChecks.h"

namespace marlune::core::fonts {
namespace {

TEST(FontFaceRecords, EqualValuesHashAlikeInStandardContainers) {
  // The registered name takes no part.
  test::ExpectValueEquality(PdfNamedFontFace("ARIAL", "Arial", true, false),
                            PdfNamedFontFace("ARIAL", "arial", true, false),
                            PdfNamedFontFace("ARIAL", "Arial", true, true));
  // Weight 0 reads as 400 and stretch 0 as 100; the angle counts only when
  // oblique.
  test::ExpectValueEquality(OfficeFontFaceDescriptor(),
                            OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Normal, 0),
                            OfficeFontFaceDescriptor(700, 100, OfficeFontSlant::Normal, 0));
  // An italic face ignores its angle, so 14 and 0 are equal, yet the slant itself still counts.
  test::ExpectValueEquality(OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Italic, 14),
                            OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Italic, 0),
                            OfficeFontFaceDescriptor(400, 100, OfficeFontSlant::Oblique, 14));
  test::ExpectValueEquality(OfficeFontUnicodeRange(0x41, 0x5A), OfficeFontUnicodeRange(0x41, 0x5A),
                            OfficeFontUnicodeRange(0x41, 0x5B));
  // Fixes the formula itself: 65 × 397 = 25805, and with 0x5A mixed in by exclusive or the result
  // is 25751.
  EXPECT_EQ(OfficeFontUnicodeRange(0x41, 0x5A).GetHashCode(), (0x41 * 397) ^ 0x5A);
  // Sets are equal by their merged ranges.
  test::ExpectValueEquality(OfficeFontUnicodeRangeSet({{0x41, 0x4F}, {0x50, 0x5A}}),
                            OfficeFontUnicodeRangeSet({{0x41, 0x5A}}),
                            OfficeFontUnicodeRangeSet({{0x41, 0x59}}));

  // The two entries differ only in the registered name, so the set keeps one of them.
  const std::unordered_set<PdfNamedFontFace> faces{PdfNamedFontFace("ARIAL", "Arial", true, false),
                                                   PdfNamedFontFace("ARIAL", "Arial (bold)", true, false)};
  EXPECT_EQ(faces.size(), 1u);
}

TEST(FontFaceRecords, ANamedFaceTextFormNamesNoMember) {
  // The braces stay empty although the face has values, so this text cannot be used to tell two
  // faces apart.
  EXPECT_EQ(PdfNamedFontFace("ARIAL", "Arial", true, false).ToString(), "PdfNamedFontFace { }");
}

}  // namespace
}  // namespace marlune::core::fonts
