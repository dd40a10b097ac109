/*
 * Checks how linear and radial gradients validate, transform and sample their input, and how a
 * list of stops reduces to one average colour. Refusals go through Message, which turns a thrown
 * Error into text, so the exact wording is part of what is pinned. Accepted gradients are built
 * from the black to white stops and read back through coordinates, sampled ratios or outside
 * colours. The With and Transform calls return a new gradient rather than changing the one they
 * are called on, so the tests derive several variants from one base object.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/gradients/OfficeLinearGradient.h"
#include "core/drawing/gradients/OfficeRadialGradient.h"
#include "core/office/colors/OfficeGradientColors.h"

namespace office_gradient_test {

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Interpolation = OfficeGradientColorInterpolation;

const OfficeColor kBlack(0, 0, 0);
const OfficeColor kWhite(255, 255, 255);

// Packs the vector in the order start x, start y, end x, end y, so that one exact comparison
// covers all four coordinates.
std::array<double, 4> Points(const OfficeLinearGradient& g) {
  return {g.StartX(), g.StartY(), g.EndX(), g.EndY()};
}

// Two stops at offsets 0 and 1 are the shortest list the constructors accept. The tests cut it
// down with first(1) when they need one that is too short.
std::vector<OfficeGradientStop> BlackToWhite() {
  return {{0, kBlack}, {1, kWhite}};
}

// Returns the text of the Error that the call throws, or "(accepted)" when it returns normally. An
// exception of another type is not caught here and fails the test in GoogleTest.
template <typename Call>
std::string Message(Call call) {
  try {
    call();
  } catch (const Error& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(OfficeGradientColors, AveragesTheTrapezoidIntegral) {
  auto stops = BlackToWhite();
  // The plain mean of 0 and 255 is 127.5, which rounds to 128. In linear light the mean is 0.5,
  // which encodes back to about 187.5 in sRGB and rounds to 188.
  EXPECT_EQ(OfficeGradientColors::Average(stops, Interpolation::Srgb), OfficeColor(128, 128, 128));
  EXPECT_EQ(OfficeGradientColors::Average(stops, Interpolation::LinearRgb), OfficeColor(188, 188, 188));
  // Weighted by the span each pair covers: black over the first three quarters.
  std::vector<OfficeGradientStop> mostlyBlack{{0, kBlack}, {0.75, kBlack}, {1, kWhite}};
  // The first pair adds 0 over a span of 0.75 and the second adds 127.5 over 0.25, so the result
  // is 31.875, rounded to 32.
  EXPECT_EQ(OfficeGradientColors::Average(mostlyBlack, Interpolation::Srgb), OfficeColor(32, 32, 32));
  // A single stop spans nothing to integrate, so the default colour comes back rather than the
  // stop's own colour or an error.
  EXPECT_EQ(OfficeGradientColors::Average(std::span(stops).first(1), Interpolation::Srgb), OfficeColor());
  // A stop that names a theme role cannot be averaged as it stands, so the call throws instead of
  // picking a colour.
  std::vector<OfficeGradientStop> themed{{0, OfficeColor(OfficeColorRole::Accent1)}, {1, kWhite}};
  EXPECT_THROW(OfficeGradientColors::Average(themed, Interpolation::Srgb), InvalidOperationError);
}

TEST(OfficeLinearGradient, ValidatesCoordinatesAndStops) {
  auto stops = BlackToWhite();
  std::vector<OfficeGradientStop> unordered{{0, kBlack}, {0.6, kWhite}, {0.4, kBlack}, {1, kWhite}};
  // Two stops at the same offset form a hard colour step. That is why the order rule is
  // non-decreasing and not strictly increasing.
  std::vector<OfficeGradientStop> equalOffsets{{0, kBlack}, {0.5, kWhite}, {0.5, kBlack}, {1, kWhite}};
  std::vector<OfficeGradientStop> late{{0.1, kBlack}, {1, kWhite}};
  EXPECT_EQ(Message([&] { OfficeLinearGradient(unordered, 0, 0, 1, 0); }),
            "Linear gradient stops must be in non-decreasing offset order.");
  EXPECT_EQ(Message([&] { OfficeLinearGradient(equalOffsets, 0, 0, 1, 0); }), "(accepted)");
  EXPECT_EQ(Message([&] { OfficeLinearGradient(late, 0, 0, 1, 0); }),
            "The first linear gradient stop must use offset 0.");
  EXPECT_EQ(Message([&] { OfficeLinearGradient(std::span(stops).first(1), 0, 0, 1, 0); }),
            "A linear gradient needs at least two stops.");
  EXPECT_EQ(Message([&] { OfficeLinearGradient(stops, 0, 0, 1.5, 0); }),
            "Linear gradient coordinates must be finite values between 0 and 1.");
  EXPECT_EQ(Message([&] { OfficeLinearGradient(stops, 0.5, 0.5, 0.5, 0.5); }),
            "Linear gradient start and end points must be different.");
  // Imported lets the end coordinate go beyond 1, so the range message does not appear. The length
  // check still applies: 1e200 squared overflows a double to infinity.
  EXPECT_EQ(Message([&] { OfficeLinearGradient::Imported(stops, 0, 0, 1e200, 0); }),
            "Imported linear gradient vector must have a representable non-zero squared length.");
  EXPECT_EQ(Message([] { OfficeGradientStop(1.5, kBlack); }),
            "Gradient stop offsets must be finite values between 0 and 1.");
  EXPECT_THROW(OfficeLinearGradient(stops, 0, 0, 1, 0).WithColorInterpolation(static_cast<Interpolation>(2)),
               ArgumentOutOfRangeError);
}

TEST(OfficeLinearGradient, TransformKeepsEveryPointsRatio) {
  auto horizontal = OfficeLinearGradient::Horizontal(kBlack, kWhite);
  // The horizontal vector runs from (0, 0.5) to (1, 0.5). Doubling x gives (0, 0.5) to (2, 0.5),
  // so a transformed gradient may leave the 0 to 1 range that the constructor enforces.
  auto scaled = horizontal.TransformCoordinates(OfficeTransform::Scale(2, 1));
  EXPECT_EQ(Points(scaled), (std::array{0.0, 0.5, 2.0, 0.5}));
  auto moved = horizontal.TransformCoordinates(OfficeTransform::Translate(3, 4));
  EXPECT_EQ(Points(moved), (std::array{3.0, 4.5, 4.0, 4.5}));
  // A shear: the ratio lines stay perpendicular to the new vector, so the
  // image of the old end point keeps ratio 1.
  auto sheared = OfficeLinearGradient::DiagonalDown(kBlack, kWhite)
                     .WithColorInterpolation(Interpolation::LinearRgb)
                     .TransformCoordinates(OfficeTransform(1, 0, 0.5, 1, 0, 0));
  OfficePoint end = OfficeTransform(1, 0, 0.5, 1, 0, 0).TransformPoint({1, 1});
  double gx = sheared.EndX() - sheared.StartX(), gy = sheared.EndY() - sheared.StartY();
  // Projects the mapped end point on the new vector: the dot product divided by the squared length
  // is its ratio. The tolerance absorbs rounding in the shear arithmetic.
  EXPECT_NEAR(((end.X - sheared.StartX()) * gx + (end.Y - sheared.StartY()) * gy) / (gx * gx + gy * gy), 1,
              1e-12);
  EXPECT_EQ(sheared.Interpolation(), Interpolation::LinearRgb);
  // Compares addresses, not contents: an identity transform must hand on the same stop storage
  // without copying it.
  EXPECT_EQ(&horizontal.TransformCoordinates(OfficeTransform()).Stops(), &horizontal.Stops());
  // The determinant is 1 * 4 - 2 * 2 = 0, so the plane collapses to a line and no paint point
  // could be mapped back.
  EXPECT_EQ(Message([&] { horizontal.TransformCoordinates(OfficeTransform(1, 2, 2, 4, 0, 0)); }),
            "Gradient coordinate transform must be invertible.");
}

TEST(OfficeRadialGradient, ValidatesCirclesAndEllipses) {
  auto stops = BlackToWhite();
  // Six numbers describe two circles, each as centre x, centre y and radius. Here both are the
  // unit circle at the origin, which leaves no direction for the ratio to grow in.
  EXPECT_EQ(Message([&] { OfficeRadialGradient(stops, 0, 0, 1, 0, 0, 1); }),
            "Radial gradient start and end circles must be different.");
  EXPECT_EQ(Message([&] { OfficeRadialGradient(stops, 0, 0, -1, 0, 0, 1); }),
            "Radial gradient radii must be finite non-negative values.");
  // Eight numbers describe two ellipses, each with its own x and y radius. The end ellipse has x
  // radius 0, which is refused although zero is a valid radius for a start circle.
  EXPECT_EQ(Message([&] { OfficeRadialGradient(stops, 0, 0, 0, 0, 0, 0, 0, 1); }),
            "Radial gradient end ellipse radii must be positive.");
  // The start radii are 1:1 and the end radii 2:4, so the shapes differ. The accepted case below
  // uses 1:2 and 2:4, which are the same shape at two sizes.
  EXPECT_EQ(Message([&] { OfficeRadialGradient(stops, 0, 0, 1, 1, 0, 0, 2, 4); }),
            "Radial gradient start and end ellipses must use the same aspect ratio.");
  EXPECT_EQ(Message([&] { OfficeRadialGradient(stops, 0, 0, 1, 2, 0, 0, 2, 4); }), "(accepted)");
  std::vector<OfficeGradientStop> late{{0, kBlack}, {0.9, kWhite}};
  EXPECT_EQ(Message([&] { OfficeRadialGradient(late, 0, 0, 0, 0, 0, 1); }),
            "The last radial gradient stop must use offset 1.");
  OfficeRadialGradient circle(stops, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Message([&] { circle.TransformCoordinates(OfficeTransform(1, 1, 1, 1, 0, 0)); }),
            "Radial gradient coordinate transform must be invertible.");
  EXPECT_THROW(circle.WithSpreadMode(static_cast<OfficeGradientSpreadMode>(3)), ArgumentOutOfRangeError);
}

TEST(OfficeRadialGradient, SpreadsTheUnboundedRatio) {
  // A circle from radius 0 to 1 at the origin: the ratio is the distance.
  OfficeRadialGradient circle(BlackToWhite(), 0, 0, 0, 0, 0, 1);
  struct Case {
    double distance;
    OfficeGradientSpreadMode mode;
    double expected;
  };
  // At distance 1.25, Pad clamps to 1, Repeat keeps the fraction 0.25, and Reflect runs backwards
  // in the second cycle, giving 2 - 1.25 = 0.75. Inside the first cycle Reflect changes nothing.
  const Case cases[] = {
      {1.25, OfficeGradientSpreadMode::Pad, 1},
      {1.25, OfficeGradientSpreadMode::Repeat, 0.25},
      {1.25, OfficeGradientSpreadMode::Reflect, 0.75},
      {0.5, OfficeGradientSpreadMode::Reflect, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(circle.WithSpreadMode(c.mode).SampleRatio(c.distance, 0), c.expected)
        << c.distance << " mode " << static_cast<int>(c.mode);
  }
  // Negative ratios: a start circle larger than the end one, sampled outside it.
  OfficeRadialGradient shrinking(BlackToWhite(), 0, 0, 4, 0, 0, 0);
  // The radius at ratio t is 4 * (1 - t), so distance 5 is reached at t = -0.25. Pad clamps that
  // to 0, Repeat wraps it up to 0.75, and Reflect mirrors it to 0.25.
  const Case negative[] = {{5, OfficeGradientSpreadMode::Pad, 0},
                           {5, OfficeGradientSpreadMode::Repeat, 0.75},
                           {5, OfficeGradientSpreadMode::Reflect, 0.25}};
  for (const Case& c : negative) {
    EXPECT_DOUBLE_EQ(shrinking.WithSpreadMode(c.mode).SampleRatio(c.distance, 0), c.expected)
        << "mode " << static_cast<int>(c.mode);
  }
  // Paint space is mapped back through the inverse transform.
  auto doubled = circle.TransformCoordinates(OfficeTransform::Scale(2, 2));
  // Paint point (1, 0) maps back to (0.5, 0) in the original circle, which has ratio 0.5.
  EXPECT_DOUBLE_EQ(doubled.SampleRatio(1, 0), 0.5);
  EXPECT_FALSE(circle.OutsideColor().has_value());
}

TEST(OfficeRadialGradient, FirstIntersectionAndSpreadCycles) {
  auto stops = BlackToWhite();
  // The focus at x = 0.25 lies inside the end circle. Asking for the first intersection then has
  // no effect: the flag stays off and the stops are the same shared object.
  OfficeRadialGradient inside(stops, 0.25, 0, 0, 0, 0, 1);
  auto same = inside.WithFirstIntersection();
  EXPECT_FALSE(same.FirstIntersection());
  EXPECT_EQ(&same.Stops(), &inside.Stops());
  // A focus outside the end circle: the stops turn round and the outside
  // takes the first stop's colour.
  OfficeRadialGradient outside(stops, 3, 0, 0, 0, 0, 1);
  auto first = outside.WithFirstIntersection();
  EXPECT_TRUE(first.FirstIntersection());
  EXPECT_EQ(first.Stops().front().Color(), kWhite);
  EXPECT_EQ(first.OutsideColor(), kWhite);
  // The outside colour follows the spread mode. Reflect turns it to black, where the mode before
  // it gave white.
  EXPECT_EQ(first.WithSpreadMode(OfficeGradientSpreadMode::Reflect).OutsideColor(), kBlack);
  EXPECT_EQ(first.SampleRatio(0, 50), 0);  // nothing painted there
  // Spread cycles of a centred focal gradient cover the farthest point.
  int cycles = -1;
  std::array<OfficePoint, 2> points{{{2, 0}, {0, 0.5}}};
  // Along the x axis the ratio t satisfies 0.25 * (1 - t) + t = 2, so t is about 2.33 and three
  // cycles are needed. The other point lies within the first cycle. A limit of 10 allows this,
  // while the limit of 2 below makes the call fail.
  EXPECT_TRUE(inside.TryGetSpreadCycles(points, false, false, 10, cycles));
  EXPECT_EQ(cycles, 3);
  EXPECT_FALSE(inside.TryGetSpreadCycles(points, false, false, 2, cycles));
  // The gradient here starts from a circle of radius 0.5 instead of a focal point, and the next
  // check has its focus outside the end circle. Both are refused even with a limit of 10.
  EXPECT_FALSE(
      OfficeRadialGradient(stops, 0, 0, 0.5, 0, 0, 1).TryGetSpreadCycles(points, true, false, 10, cycles));
  EXPECT_FALSE(outside.TryGetSpreadCycles(points, false, false, 10, cycles));
  auto averaged = OfficeRadialGradient(stops, 0, 0, 0, 0, 0, 1)
                      .WithSpreadMode(OfficeGradientSpreadMode::Repeat)
                      .WithSvgBoundarySpreadAverage();
  // The outside takes the average of the black and white stops, the same 128 grey that Average
  // gives in sRGB.
  EXPECT_EQ(averaged.OutsideColor(), OfficeColor(128, 128, 128));
}

}  // namespace

}  // namespace office_gradient_test
