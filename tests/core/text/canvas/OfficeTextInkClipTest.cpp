/*
 * Checks how text ink is cut by clip regions and how the ink lost to clips is measured. Apply
 * takes a contour and a region, draws on a work allowance and reports through a flag whether
 * anything was cut; both are passed by reference and carry over from call to call. The other tests
 * cover the recognition of plain rectangles among contours and the split between loss from
 * admitted clips and additional loss. Refusals are compared by their message text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/canvas/OfficeTextInkClip.h"
#include "core/text/layout/ArgumentFailure.h"

using marlune::core::CancellationToken;
using marlune::core::InvalidOperationError;
using marlune::core::NotSupportedError;
using marlune::core::OfficePoint;
using marlune::core::drawing::OfficeFillRule;
using marlune::core::text::FilledInkClip;
using marlune::core::text::InkContours;
using marlune::core::text::MeasureNominalAdditionalInkLoss;
using marlune::core::text::OfficeTextInkClip;
using marlune::core::text::OfficeTextInkClipRegion;
using marlune::testing::ArgumentFailure;

namespace {

// Sets only the four bounds; the polygon and the filled contours keep their defaults.
OfficeTextInkClipRegion Rectangle(double minX, double minY, double maxX, double maxY) {
  OfficeTextInkClipRegion clip;
  clip.MinX = minX;
  clip.MinY = minY;
  clip.MaxX = maxX;
  clip.MaxY = maxY;
  return clip;
}

// Runs the action and returns the message of an Error, or "no error" if nothing is thrown. An
// exception of another type is not caught here and fails the test.
template <typename Error>
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

TEST(OfficeTextInkClip, RectanglesAndPolygonsCutTheInk) {
  const std::vector<OfficePoint> triangle = {{1, 1}, {3, 1}, {2, 3}};
  std::int64_t work = 1000;
  bool clipped = false;
  // The triangle lies wholly inside the rectangle, so its three points come back and the flag
  // stays false.
  EXPECT_EQ(OfficeTextInkClip::Apply(Rectangle(0, 0, 4, 4), triangle, {}, work, clipped).size(), 3u);
  EXPECT_FALSE(clipped);

  // Cut at x = 2: the left half of the triangle stays.
  const auto half = OfficeTextInkClip::Apply(Rectangle(0, 0, 2, 4), triangle, {}, work, clipped);
  EXPECT_TRUE(clipped);
  ASSERT_FALSE(half.empty());
  for (const OfficePoint& point : half) EXPECT_LE(point.X, 2);
  // The first point, (1, 1), lies inside the clip and stays first in the result.
  EXPECT_EQ(half.front().X, 1);

  // A convex polygon clip: the half plane right of x = 2, counter-clockwise.
  OfficeTextInkClipRegion polygon;
  polygon.Polygon = std::vector<OfficePoint>{{2, 0}, {10, 0}, {10, 10}, {2, 10}};
  // Reset by hand, so that a true left by the previous call cannot satisfy the check below.
  clipped = false;
  for (const OfficePoint& point : OfficeTextInkClip::Apply(polygon, triangle, {}, work, clipped)) {
    // Points where an edge crosses x = 2 are computed, so they get a small tolerance for rounding.
    EXPECT_GE(point.X, 2 - 1e-12);
  }
  EXPECT_TRUE(clipped);

  // An empty interval leaves nothing.
  clipped = false;
  // The triangle does cross x = 2, so the empty result comes from the clip's zero width and not
  // from a miss.
  EXPECT_TRUE(OfficeTextInkClip::Apply(Rectangle(2, 0, 2, 4), triangle, {}, work, clipped).empty());
  EXPECT_TRUE(clipped);
}

TEST(OfficeTextInkClip, RefusesWhatItCannotClip) {
  const std::vector<OfficePoint> triangle = {{1, 1}, {3, 1}, {2, 3}};
  bool clipped = false;
  OfficeTextInkClipRegion filled = Rectangle(0, 0, 4, 4);
  // The rectangle alone would be accepted; it is the filled contours that make Apply refuse.
  filled.FilledContours = InkContours{triangle};
  std::int64_t work = 1000;
  EXPECT_EQ(FailureOf<InvalidOperationError>(
                [&] { OfficeTextInkClip::Apply(filled, triangle, {}, work, clipped); }),
            "Filled path clips must be intersected during filled-ink measurement.");
  // A separate counter, so the shared one keeps enough work for the last check. Both remaining
  // refusals have the same error type, and only the message tells them apart.
  std::int64_t little = 5;
  EXPECT_EQ(FailureOf<NotSupportedError>(
                [&] { OfficeTextInkClip::Apply(Rectangle(0, 0, 4, 4), triangle, {}, little, clipped); }),
            "Text ink clipping exceeds its point-work limit.");
  // A single coordinate that is not a number is enough. Comparisons with it are false, so it could
  // not be placed on either side of a clip edge.
  const std::vector<OfficePoint> notFinite = {{1, 1}, {std::numeric_limits<double>::quiet_NaN(), 1}, {2, 3}};
  EXPECT_EQ(FailureOf<NotSupportedError>(
                [&] { OfficeTextInkClip::Apply(Rectangle(0, 0, 4, 4), notFinite, {}, work, clipped); }),
            "Text ink clipping requires finite geometry.");
}

TEST(OfficeTextInkClip, RecognisesAxisAlignedRectangles) {
  struct Case {
    const char* name;
    InkContours contours;
    bool rectangle;
  };
  // Five points pass only if the last repeats the first; (0, 0.5) lies on the left edge but does
  // not close the contour. The zero-width case has only axis-aligned edges yet no area, and two
  // contours are refused even though each one is a rectangle.
  const std::vector<Case> cases = {
      {"four points", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}}, true},
      {"five points closing", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}}, true},
      {"five points open", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0.5}}}, false},
      {"zero width", {{{0, 0}, {0, 0}, {0, 1}, {0, 1}}}, false},
      {"slanted", {{{0, 0}, {2, 0.1}, {2, 1}, {0, 1}}}, false},
      {"two contours", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}}, false},
  };
  for (const Case& c : cases) {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    EXPECT_EQ(OfficeTextInkClip::TryGetAxisAlignedRectangle(c.contours, minX, minY, maxX, maxY), c.rectangle)
        << c.name;
    // The bounds are read only on success. Each accepted case is 2 wide, and a new one must be
    // too.
    if (c.rectangle) {
      EXPECT_EQ(maxX - minX, 2) << c.name;
    }
  }
}

TEST(OfficeTextInkClip, AdditionalLossOfInkOutsideClipsThatWereNotAdmitted) {
  const InkContours square = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  // Reaches from -1 to 2 in height, beyond the square on both sides, so only the edge at x = 0.5
  // cuts.
  const InkContours leftHalf = {{{0, -1}, {0.5, -1}, {0.5, 2}, {0, 2}}};
  const std::vector<FilledInkClip> clips = {{leftHalf, OfficeFillRule::NonZero}};
  // One admitted clip out of one: the ink ends at 0.5, and the lost right half is not additional.
  // With a count of 0 below, the same loss counts as additional.
  const auto admitted = MeasureNominalAdditionalInkLoss(square, OfficeFillRule::NonZero, clips, 1, nullptr);
  EXPECT_TRUE(admitted.Measured && admitted.HasInk);
  EXPECT_EQ(admitted.Left, 0);
  EXPECT_EQ(admitted.Right, 0.5);
  EXPECT_FALSE(admitted.HasAdditionalLoss);
  EXPECT_TRUE(
      MeasureNominalAdditionalInkLoss(square, OfficeFillRule::NonZero, clips, 0, nullptr).HasAdditionalLoss);

  // Only one clip exists, so a count of 2 is out of range. The 19 characters are the argument
  // name, 17 letters, with the colon and the space; the rest of the message is left open.
  EXPECT_EQ(ArgumentFailure([&] {
              MeasureNominalAdditionalInkLoss(square, OfficeFillRule::NonZero, clips, 2, nullptr);
            }).substr(0, 19),
            "admittedClipCount: ");
  // A clip without contours. The count of 0 is valid here, so the error can only concern the
  // clips.
  const std::vector<FilledInkClip> unfilled = {{{}, OfficeFillRule::NonZero}};
  EXPECT_EQ(ArgumentFailure([&] {
              MeasureNominalAdditionalInkLoss(square, OfficeFillRule::NonZero, unfilled, 0, nullptr);
            }),
            "clips: Additional-loss inspection requires filled clip contours.");
}
