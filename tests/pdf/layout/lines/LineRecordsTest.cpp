/*
 * Pins down how the small value records of line layout compare, hash and print. Each equality
 * check passes a value, an equal one and one that differs, mostly in a single member. The text
 * forms are compared as whole strings, so a renamed, reordered or added member shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "pdf/layout/glyphs/GlyphPaintPlacement.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/lines/RichLineJustificationPolicy.h"
#include "pdf/layout/lines/RichTextRowFrame.h"
#include "pdf/layout/lines/WordCompressionPlan.h"
#include "support/ValueRecordChecks.h"

namespace marlune::pdf {
namespace {

TEST(LineRecords, EqualByValueWithNaNAlike) {
  test::ExpectValueEquality(RichTextInterval{10, NAN}, RichTextInterval{10, NAN}, RichTextInterval{10, 200});
  test::ExpectValueEquality(RichLineFragment{0, 2, NAN, 80}, RichLineFragment{0, 2, NAN, 80},
                            RichLineFragment{0, 3, NAN, 80});
  // Negative and positive zero count as equal, just as NaN equals NaN; the third value differs by
  // its bold flag.
  test::ExpectValueEquality(GlyphPaintPlacement{72, 700, 0, NAN, 1, -0.0, true},
                            GlyphPaintPlacement{72, 700, 0, NAN, 1, 0.0, true},
                            GlyphPaintPlacement{72, 700, 0, NAN, 1, 0, false});
  RichLineJustificationPolicy last;
  last.IsLastLine = true;
  test::ExpectValueEquality(last, last, RichLineJustificationPolicy{});
}

TEST(LineRecords, RowFramesShareTheirIntervalList) {
  const auto intervals = std::make_shared<const std::vector<RichTextInterval>>(
      std::vector<RichTextInterval>{{0, 100}, {150, 50}});
  const auto copy = std::make_shared<const std::vector<RichTextInterval>>(*intervals);
  // The same list with a NaN gap on both sides is the same frame; an equal
  // list of its own is another.
  test::ExpectValueEquality(RichTextRowFrame{intervals, NAN}, RichTextRowFrame{intervals, NAN},
                            RichTextRowFrame{copy, NAN});
  EXPECT_EQ((RichTextRowFrame{intervals, 4}.ToString()),
            "RichTextRowFrame { Intervals = [RichTextInterval { X = 0, Width = 100 }, "
            "RichTextInterval { X = 150, Width = 50 }], Gap = 4 }");
  EXPECT_EQ(RichTextRowFrame{}.ToString(), "RichTextRowFrame { Intervals = [], Gap = 0 }");
}

TEST(LineRecords, TextFormsNameEachMemberInOrder) {
  EXPECT_EQ((RichLineFragment{1, 2, 10.5, 80}.ToString()),
            "RichLineFragment { Start = 1, Count = 2, Origin = 10.5, Width = 80 }");
  EXPECT_EQ((GlyphPaintPlacement{72, 700.25, 0, -1, 0.8, 0.2, true}.ToString()),
            "GlyphPaintPlacement { X = 72, Baseline = 700.25, OffsetX = 0, OffsetY = -1, "
            "HorizontalScale = 0.8, Shear = 0.2, SyntheticBold = True }");
}

TEST(LineRecords, JustificationValuesCompareHashAndReadByTheirMembers) {
  const WordCompressionPlan plan(80, 78, {0, -1.5, -0.5});
  // The four checks change one thing at a time: an adjustment, the target width, the natural
  // width, and the number of adjustments.
  test::ExpectValueEquality(plan, WordCompressionPlan(80, 78, {0, -1.5, -0.5}),
                            WordCompressionPlan(80, 78, {0, -1.5, -0.25}));
  test::ExpectValueEquality(plan, plan, WordCompressionPlan(80, 77, {0, -1.5, -0.5}));
  test::ExpectValueEquality(plan, plan, WordCompressionPlan(81, 78, {0, -1.5, -0.5}));
  test::ExpectValueEquality(plan, plan, WordCompressionPlan(80, 78, {0, -1.5}));
  // The last two entries are derived, not stored by the caller: 80 + 0 - 1.5 - 0.5 = 78, and a
  // negative adjustment makes the compression flag true.
  EXPECT_EQ(plan.ToString(),
            "WordCompressionPlan { NaturalWidth = 80, TargetWidth = 78, Adjustments = [0, -1.5, -0.5], "
            "CompressedWidth = 78, HasCompression = True }");

  RichLineJustificationPolicy policy;
  policy.Mode = PdfJustificationMode::Distribute;
  policy.JustifyLastLine = true;
  policy.UseWordSpacing = true;
  EXPECT_EQ(policy.ToString(),
            "RichLineJustificationPolicy { Mode = Distribute, JustifyHardBreakLines = False, "
            "JustifyLastLine = True, IsLastLine = False, HasHardBreak = False, UseWordSpacing = True }");
}

}  // namespace
}  // namespace marlune::pdf
