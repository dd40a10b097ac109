/*
 * Checks the numeric base for drawing curves: how many segments a curve is cut into, the points
 * and cubic commands produced from it, and the trigonometry. Segment counts grow with size and
 * scale but stay between fixed limits, and the size checks on flattened outlines rely on those
 * counts. Many expectations compare exactly, so a change in rounding can fail them as well as a
 * change in logic.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeCurveFlattening.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/drawing/geometry/OfficeGeometry.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Trig = OfficeDeterministicTrig;
constexpr double kPi = std::numbers::pi;

TEST(OfficeCurveFlattening, SegmentCountsAreBounded) {
  struct Case {
    double radius;
    double sweep;
    int expected;
  };
  // A tiny circle still gets 8 segments and a full turn stops at 1440, whereas an enormous sweep
  // stops at 2048. A zero sweep and a negative or non-finite radius fall back to 1.
  const Case arcs[] = {{0.05, 2 * kPi, 8},   {100, 2 * kPi, 100}, {200, 2 * kPi, 141},
                       {1e9, 2 * kPi, 1440}, {1, 0, 1},           {-1, 1, 1},
                       {INFINITY, 1, 1},     {NAN, 1, 1},         {1e9, 1e9, 2048}};
  for (const Case& c : arcs) {
    EXPECT_EQ(OfficeCurveFlattening::ArcSegments(c.radius, c.sweep), c.expected)
        << c.radius << " " << c.sweep;
  }
  // These counts fit ceil(sqrt(d / 0.05)): 0.2 / 0.05 = 4 gives 2. NaN falls to the lower limit,
  // infinity to the upper.
  EXPECT_EQ(OfficeCurveFlattening::SegmentsForDeviation(0.05), 1);
  EXPECT_EQ(OfficeCurveFlattening::SegmentsForDeviation(0.2), 2);
  EXPECT_EQ(OfficeCurveFlattening::SegmentsForDeviation(1e12), 2048);
  EXPECT_EQ(OfficeCurveFlattening::SegmentsForDeviation(NAN), 1);
  EXPECT_EQ(OfficeCurveFlattening::SegmentsForDeviation(INFINITY), 2048);
  // Deviation 0.75·|(10, −10)| ≈ 10.61 at scale 1: ceil(√212.1) = 15.
  EXPECT_EQ(OfficeCurveFlattening::CubicSegments({0, 0}, {0, 10}, {10, 10}, {10, 0}, 1), 15);
  // The control point pulls the curve 5 units off its chord; at scale 4 that is 20, and sqrt(20 /
  // 0.05) = 20.
  EXPECT_EQ(OfficeCurveFlattening::QuadraticSegments({0, 0}, {5, 10}, {10, 0}, 4), 20);
}

TEST(OfficeCurveFlattening, EllipsesArcsAndRoundedRectangles) {
  EXPECT_EQ(OfficeCurveFlattening::Ellipse(0, 0, 1e-9, 1e-9, 1).size(), 8u);
  auto ellipse = OfficeCurveFlattening::Ellipse(50, 25, 50, 25, 4);
  // Radius 50 at scale 4 counts as 200, hence the 141 segments of the table above. The closing
  // point isn't repeated.
  ASSERT_EQ(ellipse.size(), 141u);
  EXPECT_EQ(ellipse[0], (OfficePoint{100, 25}));
  // The seed point shows that AppendArc adds to the list and keeps what is there. An arc has one
  // point more than segments, since both ends are included.
  std::vector<OfficePoint> arc{{-1, -1}};
  OfficeCurveFlattening::AppendArc(arc, 0, 0, 10, 10, 0, kPi / 2, 1);
  EXPECT_EQ(arc.size(), 1u + OfficeCurveFlattening::ArcSegments(10, kPi / 2) + 1);
  EXPECT_EQ(arc[1], (OfficePoint{10, 0}));
  EXPECT_NEAR(arc.back().X, 0, 1e-15);
  EXPECT_EQ(arc.back().Y, 10);
  auto square = OfficeCurveFlattening::RoundedRectangle(1, 2, 10, 4, 0, 3, 1);
  EXPECT_EQ(square, (std::vector<OfficePoint>{{1, 2}, {11, 2}, {11, 6}, {1, 6}}));
  // A radius beyond half the height is cut to it: the arcs meet at mid-height.
  auto capsule = OfficeCurveFlattening::RoundedRectangle(0, 0, 10, 4, 3, 3, 1);
  // The radii are limited separately: the vertical one drops from 3 to 2, the horizontal one stays
  // 3, so the outline starts at 10 - 3 = 7.
  EXPECT_EQ(capsule.front(), (OfficePoint{7, 0}));
  double maxX = 0;
  for (const OfficePoint& p : capsule) maxX = std::max(maxX, p.X);
  EXPECT_EQ(maxX, 10);
}

TEST(OfficeGeometry, ArcCubicsAndBezierPoints) {
  EXPECT_EQ(OfficeGeometry::CreateEllipticalArcCubicBezierCommands({10, 0}, 10, 10, 0, kPi / 2).size(), 1u);
  // One cubic covers at most a quarter turn, so a hair over 90 degrees needs two.
  double degrees = 90.0000001 * kPi / 180;
  EXPECT_EQ(OfficeGeometry::CreateEllipticalArcCubicBezierCommands({10, 0}, 10, 10, 0, degrees).size(), 2u);
  EXPECT_TRUE(OfficeGeometry::CreateEllipticalArcCubicBezierCommands({10, 0}, 10, 10, 0, 1e-10).empty());
  // The first argument is the arc's start point, not its centre. Starting at (10, 0) at angle 0
  // with radii 10 and 5 puts the centre at (0, 0) and the end at (0, 5).
  auto quarter = OfficeGeometry::CreateEllipticalArcCubicBezierCommands({10, 0}, 10, 5, 0, kPi / 2)[0];
  EXPECT_NEAR(quarter.Point().X, 0, 1e-15);
  EXPECT_EQ(quarter.Point().Y, -5 + 5 * 2);  // centre (0, -5)... y down: (0, 5) from centre (0, 0)
  EXPECT_NEAR(quarter.Control1().Y, 5 * 4.0 / 3 * std::tan(kPi / 8), 1e-12);
  try {
    OfficeGeometry::CreateEllipticalArcCubicBezierCommands({0, 0}, 1, 1, 0, 4097 * kPi / 2);
    ADD_FAILURE();
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "Arc sweeps cannot require more than 4096 cubic segments.");
    EXPECT_EQ(e.ParamName(), "sweepRadians");
  }
  EXPECT_THROW(OfficeGeometry::CreateEllipticalArcCubicBezierCommands({0, 0}, 0, 1, 0, 1),
               ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeGeometry::CreateEllipticalArcCubicBezierCommands({0, 0}, 1, 1, NAN, 1),
               ArgumentOutOfRangeError);
  // The start point is left out, so two segments give two points. At t = 0.5, y is (3 * 10 + 3 *
  // 10) / 8 = 7.5.
  auto cubic = OfficeGeometry::CreateCubicBezierPoints(2, {0, 0}, {0, 10}, {10, 10}, {10, 0});
  EXPECT_EQ(cubic, (std::vector<OfficePoint>{{5, 7.5}, {10, 0}}));
  EXPECT_EQ(OfficeGeometry::CreateQuadraticBezierPoints(2, {0, 0}, {5, 10}, {10, 0}),
            (std::vector<OfficePoint>{{5, 5}, {10, 0}}));
  EXPECT_THROW(OfficeGeometry::CreateCubicBezierPoints(0, {}, {}, {}, {}), ArgumentOutOfRangeError);
  // A quarter turn about the centre (5, 10) swaps the half extents 5 and 10, so x runs from -5 to
  // 15 and y from 5 to 15.
  auto bounds = OfficeGeometry::GetRotatedRectangleBounds(0, 0, 10, 20, 90, 5, 10);
  EXPECT_NEAR(bounds.minX, -5, 1e-12);
  EXPECT_NEAR(bounds.maxY, 15, 1e-12);
  EXPECT_EQ(OfficeGeometry::RotatePoint({3, 4}, 0, 0, 5e-7), (OfficePoint{3, 4}));
}

TEST(OfficeDeterministicTrig, ExactValuesAndAgreement) {
  EXPECT_EQ(Trig::Sin(kPi / 2), 1.0);
  EXPECT_EQ(Trig::Cos(0), 1.0);
  EXPECT_EQ(Trig::Atan2(0, -1), kPi);
  // Compared as bits because -0.0 == 0.0 would hide the sign; the result must be positive zero.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Trig::Atan2(-0.0, 0.0)), 0u);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(Trig::Atan(1)), 0x3FE921FB54442D18u);
  EXPECT_TRUE(std::isnan(Trig::Sin(NAN)));
  EXPECT_TRUE(std::isnan(Trig::Cos(INFINITY)));
  EXPECT_TRUE(std::isnan(Trig::Atan2(NAN, 1)));
  // Quadrant counts far beyond the 64-bit range are taken from the double
  // (the sanitizer build stops on an out-of-range conversion).
  Trig::Sin(1e300);
  Trig::Cos(-1e300);
  // The range covers about three turns each way. The two Atan2 calls vary one argument each, so
  // that both signs of either argument occur.
  for (double x = -20; x <= 20; x += 0.37) {
    EXPECT_NEAR(Trig::Sin(x), std::sin(x), 1e-15) << x;
    EXPECT_NEAR(Trig::Cos(x), std::cos(x), 1e-15) << x;
    EXPECT_NEAR(Trig::Atan2(x, 1.5), std::atan2(x, 1.5), 1e-15) << x;
    EXPECT_NEAR(Trig::Atan2(-1.5, x), std::atan2(-1.5, x), 1e-15) << x;
  }
}

}  // namespace
