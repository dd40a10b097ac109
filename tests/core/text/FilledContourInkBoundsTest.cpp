/*
 * Checks the box around the ink that remains when a filled outline is cut by clip outlines. The
 * tests build outlines from points, pass them with a fill rule and a clip list, and compare the
 * four edges. They keep apart three outcomes: ink with bounds, a measured absence of ink, and
 * geometry that could not be measured. Cancellation is a fourth way out and arrives as an
 * exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/text/FilledContourInkBounds.h"

namespace marlune::core::text {
namespace {

using drawing::OfficeFillRule;

// The corners run in the same direction for every box. Two nested boxes therefore wind twice
// around the inner area, which non-zero fills and even-odd leaves open.
std::vector<OfficePoint> Box(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

void ExpectBounds(const FilledInkBounds& ink, double left, double top, double right, double bottom) {
  // A failed ASSERT returns from this helper alone; the calling test goes on with its next check.
  ASSERT_TRUE(ink.Measured);
  ASSERT_TRUE(ink.HasInk);
  EXPECT_NEAR(ink.Left, left, 1e-9);
  EXPECT_NEAR(ink.Top, top, 1e-9);
  EXPECT_NEAR(ink.Right, right, 1e-9);
  EXPECT_NEAR(ink.Bottom, bottom, 1e-9);
}

TEST(FilledContourInkBounds, OutlinesMeetTheirClipsUnderEitherRule) {
  const InkContours square{Box(0, 0, 10, 10)};
  ExpectBounds(MeasureNominalFilledContourBoundsCore(square, OfficeFillRule::NonZero, {}, 0, nullptr), 0, 0,
               10, 10);

  const InkContours clip{Box(5, -5, 15, 7)};
  // The clip reaches past the square at the top and right, so the result takes its left edge 5 and
  // bottom 7 from the clip, and top 0 and right 10 from the square.
  const FilledInkClip clips[] = {{clip, OfficeFillRule::NonZero}};
  ExpectBounds(MeasureNominalFilledContourBoundsCore(square, OfficeFillRule::NonZero, clips, 0, nullptr), 5,
               0, 10, 7);

  // A frame filled even-odd has a hole; a clip inside the hole leaves no ink,
  // which is measured, not unknown. Filled non-zero the hole is ink.
  const InkContours frame{Box(0, 0, 10, 10), Box(2, 2, 8, 8)};
  const InkContours hole{Box(3, 3, 7, 7)};
  const FilledInkClip inHole[] = {{hole, OfficeFillRule::NonZero}};
  const FilledInkBounds none =
      MeasureNominalFilledContourBoundsCore(frame, OfficeFillRule::EvenOdd, inHole, 0, nullptr);
  EXPECT_TRUE(none.Measured);
  EXPECT_FALSE(none.HasInk);
  ExpectBounds(MeasureNominalFilledContourBoundsCore(frame, OfficeFillRule::NonZero, inHole, 0, nullptr), 3,
               3, 7, 7);
}

TEST(FilledContourInkBounds, CrossingEdgesSplitTheSweep) {
  // A bow tie whose two triangles meet at (5, 5); clipped below y 4 only
  // the parts of the triangles there count, found through the crossing.
  const InkContours bowTie{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}};
  const InkContours top{Box(-1, -1, 11, 4)};
  const FilledInkClip clips[] = {{top, OfficeFillRule::NonZero}};
  ExpectBounds(MeasureNominalFilledContourBoundsCore(bowTie, OfficeFillRule::EvenOdd, clips, 0, nullptr), 0,
               0, 10, 4);
  // The strip spans the crossing. At x 4.5 the left triangle covers y 4.5 to 5.5, and the right
  // one does the same at x 5.5, so the ink is one unit high although the clip is twelve.
  const InkContours middle{Box(4.5, -1, 5.5, 11)};
  const FilledInkClip waist[] = {{middle, OfficeFillRule::NonZero}};
  ExpectBounds(MeasureNominalFilledContourBoundsCore(bowTie, OfficeFillRule::EvenOdd, waist, 0, nullptr), 4.5,
               4.5, 5.5, 5.5);
}

TEST(FilledContourInkBounds, InkCutByAClipBeyondTheAdmittedOnesIsALoss) {
  const InkContours square{Box(0, 0, 10, 10)};
  const InkContours all{Box(-1, -1, 11, 11)};
  const InkContours half{Box(0, 0, 5, 10)};
  // The fourth argument counts the admitted clips from the front of the list. With 1, the second
  // clip still narrows the bounds to x 5, but its cut is reported as additional loss. With 2 both
  // are admitted and the same cut is no loss.
  const FilledInkClip clips[] = {{all, OfficeFillRule::NonZero}, {half, OfficeFillRule::NonZero}};
  const FilledInkBounds ink =
      MeasureNominalFilledContourBoundsCore(square, OfficeFillRule::NonZero, clips, 1, nullptr);
  ExpectBounds(ink, 0, 0, 5, 10);
  EXPECT_TRUE(ink.HasAdditionalLoss);
  EXPECT_FALSE(MeasureNominalFilledContourBoundsCore(square, OfficeFillRule::NonZero, clips, 2, nullptr)
                   .HasAdditionalLoss);
}

TEST(FilledContourInkBounds, GeometryBeyondItsLimitsIsUnmeasured) {
  std::vector<OfficePoint> saw;
  // The zigzag gives 4101 points and the two closing corners make 4103, which is more than the
  // measurement takes on. The result then has no ink and zero edges, so callers must look at
  // Measured before they use the bounds.
  for (int i = 0; i <= 4100; ++i) saw.push_back({static_cast<double>(i), i % 2 == 0 ? 0.0 : 1.0});
  saw.push_back({4100, 10});
  saw.push_back({0, 10});
  const InkContours many{saw};
  const FilledInkBounds unmeasured =
      MeasureNominalFilledContourBoundsCore(many, OfficeFillRule::NonZero, {}, 0, nullptr);
  EXPECT_FALSE(unmeasured.Measured);
  EXPECT_FALSE(unmeasured.HasInk);
  EXPECT_EQ(unmeasured.Right, 0);

  const InkContours bad{{{0, 0}, {NAN, 5}, {3, 9}}};
  EXPECT_FALSE(MeasureNominalFilledContourBoundsCore(bad, OfficeFillRule::NonZero, {}, 0, nullptr).Measured);

  CancellationSource source;
  source.Cancel();
  const CancellationToken token = source.Token();
  const InkContours square{Box(0, 0, 10, 10)};
  EXPECT_THROW(MeasureNominalFilledContourBoundsCore(square, OfficeFillRule::NonZero, {}, 0, &token),
               OperationCanceledError);
}

}  // namespace
}  // namespace marlune::core::text
