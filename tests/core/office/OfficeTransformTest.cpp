/*
 * Checks OfficeTransform, a 2D affine transform that maps x to m11 * x + m21 * y + offsetX and y
 * to m12 * x + m22 * y + offsetY. Factories build translations, scales and rotations, Then
 * composes two transforms and Invert undoes one. Components must be finite, both when passed in
 * and when composed. Near-zero results snap to zero in rotations and inverses, so most checks here
 * can compare exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/office/OfficeTransform.h"

namespace {

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::InvalidOperationError;
using marlune::core::OfficePoint;
using marlune::core::OfficeTransform;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

void ExpectComponents(const OfficeTransform& t, double m11, double m12, double m21, double m22,
                      double offsetX, double offsetY) {
  EXPECT_EQ(t.m11(), m11);
  EXPECT_EQ(t.m12(), m12);
  EXPECT_EQ(t.m21(), m21);
  EXPECT_EQ(t.m22(), m22);
  EXPECT_EQ(t.offsetX(), offsetX);
  EXPECT_EQ(t.offsetY(), offsetY);
}

// Returns the name of the refused parameter and checks the shared message on the way. An accepted
// call gives "(accepted)", which matches no expected name.
template <typename Call>
std::string RefusedParameter(Call call) {
  try {
    call();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "Transform values must be finite numbers.");
    return e.ParamName();
  }
  return "(accepted)";
}

TEST(OfficeTransform, RefusesNonFiniteValuesByName) {
  // Two components are NaN here, and the first in argument order is the one named.
  EXPECT_EQ(RefusedParameter([] { OfficeTransform(kNaN, 0, 0, kNaN, 0, 0); }), "m11");
  EXPECT_EQ(RefusedParameter([] { OfficeTransform(1, 0, 0, 1, 0, -kInf); }), "offsetY");
  EXPECT_EQ(RefusedParameter([] { OfficeTransform::Translate(kInf, 0); }), "offsetX");
  EXPECT_EQ(RefusedParameter([] { OfficeTransform::Scale(1, kNaN); }), "m22");
  EXPECT_EQ(RefusedParameter([] { OfficeTransform::RotateDegrees(kInf); }), "degrees");
  // The angle is NaN as well, so the centre must be checked before the degrees.
  EXPECT_EQ(RefusedParameter([] { OfficeTransform::RotateDegrees(kNaN, kNaN, 0); }), "centerX");
  EXPECT_EQ(RefusedParameter([] { OfficeTransform::RotateDegrees(0, 0, kNaN); }), "centerY");
  EXPECT_EQ(RefusedParameter([] { OfficeTransform().TransformRectangleBounds(0, 0, kNaN, 1); }), "width");
  // Composition that overflows fails like the constructor.
  EXPECT_EQ(RefusedParameter([] { OfficeTransform::Scale(1e200, 1).Then(OfficeTransform::Scale(1e200, 1)); }),
            "m11");
}

TEST(OfficeTransform, RotationSnapsToExactQuarterTurns) {
  // In double arithmetic the cosine of 90 degrees comes out near 6e-17, not 0. Without the snap
  // these exact comparisons would fail.
  ExpectComponents(OfficeTransform::RotateDegrees(90), 0, 1, -1, 0, 0, 0);
  ExpectComponents(OfficeTransform::RotateDegrees(180), -1, 0, 0, -1, 0, 0);
  EXPECT_EQ(OfficeTransform::RotateDegrees(450), OfficeTransform::RotateDegrees(90));
  EXPECT_EQ(OfficeTransform::RotateDegrees(-270), OfficeTransform::RotateDegrees(90));
  // The cosine must be bit for bit that of OfficeDeterministicTrig. The standard library may
  // differ in the last digits, hence the tolerance on the next check.
  EXPECT_EQ(OfficeTransform::RotateDegrees(30).m11(),
            marlune::core::drawing::OfficeDeterministicTrig::Cos(30 * 3.141592653589793 / 180));
  EXPECT_NEAR(OfficeTransform::RotateDegrees(30).m11(), std::cos(30 * 3.141592653589793 / 180), 1e-15);
  // Clockwise on a y-down page: (1, 0) goes to (0, 1).
  const OfficePoint p = OfficeTransform::RotateDegrees(90).TransformPoint({1, 0});
  EXPECT_EQ(p, (OfficePoint{0, 1}));
  // About a centre: the centre stays put.
  EXPECT_EQ(OfficeTransform::RotateDegrees(90, 10, 20).TransformPoint({10, 20}), (OfficePoint{10, 20}));
  // Relative to the centre the point is (1, 0), which turns to (0, 1) and moves back to (10, 21).
  EXPECT_EQ(OfficeTransform::RotateDegrees(90, 10, 20).TransformPoint({11, 20}), (OfficePoint{10, 21}));
}

TEST(OfficeTransform, ThenAppliesThisTransformFirst) {
  const auto translate = OfficeTransform::Translate(10, 0);
  const auto scale = OfficeTransform::Scale(2, 2);
  // The origin moves to 10 and is then doubled to 20. In the other order doubling leaves it at 0
  // and the move gives 10.
  EXPECT_EQ(translate.Then(scale).TransformPoint({0, 0}), (OfficePoint{20, 0}));
  EXPECT_EQ(scale.Then(translate).TransformPoint({0, 0}), (OfficePoint{10, 0}));
  const OfficeTransform a(1, 2, 3, 4, 5, 6);
  const OfficeTransform b(7, 8, 9, 10, 11, 12);
  // With this transform's row first, m11 is 1 * 7 + 2 * 9 = 25 and offsetX is 5 * 7 + 6 * 9 + 11 =
  // 100. Swapped operands would give other numbers.
  ExpectComponents(a.Then(b), 25, 28, 57, 64, 100, 112);
  EXPECT_EQ(OfficeTransform::Identity().Then(a), a);
}

TEST(OfficeTransform, InvertsOrAnswersAllZeros) {
  const OfficeTransform t(2, 0, 0, 4, 6, 8);
  // The offsets are undone after the scale: -6 / 2 = -3 and -8 / 4 = -2.
  ExpectComponents(t.Invert(), 0.5, 0, 0, 0.25, -3, -2);
  EXPECT_EQ(t.Then(t.Invert()), OfficeTransform::Identity());

  // The second determinant is 1e-14, not zero, yet it counts as singular.
  for (const OfficeTransform& singular : {OfficeTransform::Scale(0, 5), OfficeTransform::Scale(1e-7, 1e-7)}) {
    // Starting from the identity shows that a failed TryInvert overwrites its output with zeros.
    OfficeTransform inverse = OfficeTransform::Identity();
    EXPECT_FALSE(singular.TryInvert(inverse));
    ExpectComponents(inverse, 0, 0, 0, 0, 0, 0);
    EXPECT_THROW(singular.Invert(), InvalidOperationError);
  }
  // Only the message is checked here; the loop above checks that Invert throws.
  try {
    OfficeTransform::Scale(0, 5).Invert();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Transform cannot be inverted because its determinant is zero.");
  }

  // An inverse component of 5e-13 snaps to zero.
  ExpectComponents(OfficeTransform(1, 0, 0, 1, -5e-13, 1).Invert(), 1, 0, 0, 1, 0, -1);
}

TEST(OfficeTransform, RectangleBoundsEncloseTheCorners) {
  // The corner (10, 20) maps to (-20, 10) and (0, 0) stays, which gives the extremes of the box.
  const auto bounds = OfficeTransform::RotateDegrees(90).TransformRectangleBounds(0, 0, 10, 20);
  EXPECT_EQ(bounds.minX, -20);
  EXPECT_EQ(bounds.minY, 0);
  EXPECT_EQ(bounds.maxX, 0);
  EXPECT_EQ(bounds.maxY, 10);

  // Negative sides extend to the left and up: x runs from 10 to 6 and y from 10 to 4, and the move
  // then adds 1 to each.
  const auto negative = OfficeTransform::Translate(1, 1).TransformRectangleBounds(10, 10, -4, -6);
  EXPECT_EQ(negative.minX, 7);
  EXPECT_EQ(negative.minY, 5);
  EXPECT_EQ(negative.maxX, 11);
  EXPECT_EQ(negative.maxY, 11);

  // 1e308 × 10 overflows to +inf at one corner and the sum of ±inf is NaN:
  // the NaN must reach the box whatever corner it comes from.
  const auto overflowing =
      OfficeTransform(1e300, 1e300, -1e300, 0, 0, 0).TransformRectangleBounds(0, 0, 1e10, 1e10);
  // Comparisons with NaN are false, so a simple chain of minimum and maximum could drop it,
  // depending on the order of the corners.
  EXPECT_TRUE(std::isnan(overflowing.minX));
  EXPECT_TRUE(std::isnan(overflowing.maxX));
}

TEST(OfficeTransform, ComparesAndHashesByValue) {
  EXPECT_EQ(OfficeTransform(0.0, 0, 0, 1, 0, 0), OfficeTransform(-0.0, 0, 0, 1, 0, 0));
  EXPECT_EQ(OfficeTransform(0.0, 0, 0, 1, 0, 0).GetHashCode(),
            OfficeTransform(-0.0, 0, 0, 1, 0, 0).GetHashCode());
  // Equality has no tolerance: an offset of 1e-300 already makes a different transform.
  EXPECT_NE(OfficeTransform(1, 0, 0, 1, 0, 0), OfficeTransform(1, 0, 0, 1, 0, 1e-300));
  EXPECT_EQ(OfficeTransform(2, 0, 0, 3, 10, -4).GetHashCode(), -1848901632);
}

}  // namespace
