/*
 * Checks how path commands become contours, bounds, flattened points, marker ends and clip
 * outlines. Commands carry an implied current point, so splitting into subpaths has to supply a
 * start where none is written. Flattening then maps points by scale and offset while spending a
 * point limit, and exceeding the limit throws instead of cutting the path short. The tests use
 * small paths whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeClipPathGeometry.h"
#include "core/drawing/geometry/OfficePathFlattener.h"
#include "core/drawing/geometry/OfficePathGeometry.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Command = OfficePathCommand;

TEST(OfficePathContour, SplitsIntoSubpaths) {
  // A path that begins without a MoveTo starts at the origin, and the missing command is written
  // into the contour.
  auto single = OfficePathContour::Split(std::vector{Command::LineTo({1, 1})});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].Commands(), (std::vector{Command::MoveTo({0, 0}), Command::LineTo({1, 1})}));
  // Close returns the current point to the subpath's start, so the LineTo after it opens a second
  // contour at (2, 3). The last Close has nothing to end and adds no contour.
  auto two =
      OfficePathContour::Split(std::vector{Command::MoveTo({2, 3}), Command::LineTo({1, 0}), Command::Close(),
                                           Command::LineTo({0, 1}), Command::Close(), Command::Close()});
  ASSERT_EQ(two.size(), 2u);
  EXPECT_TRUE(two[0].IsClosed());
  EXPECT_EQ(two[1].Commands()[0], Command::MoveTo({2, 3}));
  EXPECT_TRUE(two[1].IsClosed());
}

TEST(OfficePathGeometry, BoundsIncludeCurveExtrema) {
  // A MoveTo alone draws nothing, so the bounds keep their inverted infinite start values. Callers
  // must expect min > max here.
  auto lone = OfficePathGeometry::Bounds(std::vector{Command::MoveTo({5, 5})});
  EXPECT_EQ(lone.minX, INFINITY);
  EXPECT_EQ(lone.maxY, -INFINITY);
  auto arch = OfficePathGeometry::Bounds(
      std::vector{Command::MoveTo({0, 0}), Command::CubicBezierTo(0, 10, 10, 10, 10, 0)});
  // The curve peaks at t = 0.5 with (30 + 30) / 8 = 7.5. Bounds taken from the control points
  // would give 10.
  EXPECT_EQ(arch.maxY, 7.5);
  EXPECT_EQ(arch.maxX, 10);
  // This constructor takes the end point first and the control point second. The curve dips
  // halfway to its control, to -5.
  Command quadratic(OfficePathCommandKind::QuadraticBezierTo, {10, 0}, {5, -10});
  auto bowl = OfficePathGeometry::Bounds(std::vector{Command::MoveTo({0, 0}), quadratic, Command::Close()});
  EXPECT_EQ(bowl.minY, -5);
  EXPECT_EQ(OfficePathGeometry::Extrema(true, 0, 0, 0, 0).Count, 0);
}

TEST(OfficePathFlattener, FlattensWithinThePointLimit) {
  std::vector<Command> triangle{Command::MoveTo({0, 0}), Command::LineTo({10, 0}), Command::LineTo({10, 10}),
                                Command::Close()};
  try {
    // The Close is cut off, leaving three points against a limit of 2.
    OfficePathFlattener::FlattenCore(std::span(triangle).first(3), 0, 0, 0, 1, 1, false, 64, 2);
    ADD_FAILURE();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Flattened path exceeds the point limit.");
  }
  // The offset is added after scaling: (10, 10) becomes (10 * 2 + 5, 10 * 2 + 6) = (25, 26). A
  // closed contour is marked by its flag, without repeating its first point.
  auto mapped = OfficePathFlattener::FlattenCore(triangle, 0, 5, 6, 2, 1, false, 64, 100);
  ASSERT_EQ(mapped.size(), 1u);
  EXPECT_TRUE(mapped[0].IsClosed);
  EXPECT_EQ(mapped[0].Points, (std::vector<OfficePoint>{{5, 6}, {25, 6}, {25, 26}}));
  // Neither subpath has any length. By default both vanish; with the flag set, exactly one of the
  // two survives.
  std::vector<Command> dot{Command::MoveTo({1, 1}), Command::Close(), Command::MoveTo({3, 3})};
  EXPECT_TRUE(OfficePathFlattener::FlattenCore(dot, 0, 0, 0, 1, 1, false, 64, 100).empty());
  EXPECT_EQ(OfficePathFlattener::FlattenCore(dot, 0, 0, 0, 1, 1, true, 64, 100).size(), 1u);
  // A huge fixed segment count fails on the budget before any point exists.
  std::vector<Command> curve{Command::MoveTo({0, 0}), Command::CubicBezierTo(0, 10, 10, 10, 10, 0)};
  EXPECT_THROW(OfficePathFlattener::FlattenCore(curve, 2'000'000'000, 0, 0, 1, 1, false, 64, 1000),
               InvalidOperationError);
  // The segment cap of 3 limits the curve to its start plus three points, whatever the scale asks
  // for.
  EXPECT_EQ(OfficePathFlattener::FlattenCore(curve, 0, 0, 0, 1, 4, false, 3, 1000)[0].Points.size(), 4u);
  EXPECT_THROW(OfficePathFlattener::FlattenCore(curve, -1, 0, 0, 1, 1, false, 3, 1000),
               ArgumentOutOfRangeError);
  // Curves share the projection budget, at least four segments each.
  EXPECT_EQ(OfficePathFlattener::FlattenStrokeProjection(curve, 5000, 1e9)[0].Points.size(), 1u + 2048);
}

TEST(OfficePathGeometry, OpenEndpointsAndMarkerEnds) {
  // Mind the argument order: each end point is followed by the direction belonging to the other
  // end. Directions lead from their end into the path and keep their length, hence (10, 0) and
  // (-10, 0).
  OfficePoint start, endDirection, end, startDirection;
  ASSERT_TRUE(
      OfficePathGeometry::TryOpenEndpoints(std::vector{Command::MoveTo({0, 0}), Command::LineTo({10, 0})},
                                           start, endDirection, end, startDirection));
  EXPECT_EQ(startDirection, (OfficePoint{10, 0}));
  EXPECT_EQ(endDirection, (OfficePoint{-10, 0}));
  EXPECT_EQ(end, (OfficePoint{10, 0}));
  // The first control point coincides with the start and gives no direction, so the second one,
  // (5, 5), is used.
  ASSERT_TRUE(OfficePathGeometry::TryOpenEndpoints(
      std::vector{Command::MoveTo({0, 0}), Command::CubicBezierTo(0, 0, 5, 5, 10, 0)}, start, endDirection,
      end, startDirection));
  EXPECT_EQ(startDirection, (OfficePoint{5, 5}));
  EXPECT_FALSE(OfficePathGeometry::TryOpenEndpoints(
      std::vector{Command::MoveTo({0, 0}), Command::LineTo({1, 0}), Command::Close()}, start, endDirection,
      end, startDirection));
  std::vector<Command> closedOnly{Command::MoveTo({0, 0}), Command::LineTo({1, 0}), Command::LineTo({1, 1}),
                                  Command::Close()};
  EXPECT_FALSE(
      OfficePathGeometry::TryOpenMarkerEndpoints(closedOnly, start, endDirection, end, startDirection));
  // Marker ends skip closed subpaths, so both ends come from the open line appended here. Its end
  // direction is (5, 5) - (5, 9) = (0, -4).
  std::vector<Command> mixed = closedOnly;
  mixed.insert(mixed.end(), {Command::MoveTo({5, 5}), Command::LineTo({5, 9})});
  ASSERT_TRUE(OfficePathGeometry::TryOpenMarkerEndpoints(mixed, start, endDirection, end, startDirection));
  EXPECT_EQ(start, (OfficePoint{5, 5}));
  EXPECT_EQ(end, (OfficePoint{5, 9}));
  EXPECT_EQ(endDirection, (OfficePoint{0, -4}));
}

TEST(OfficeClipPathGeometry, ContoursInDeviceSpace) {
  // Scale and shift differ between the axes' results, so a skipped or repeated mapping shows up in
  // the corners below.
  auto twice = [](std::vector<OfficePoint> points) {
    for (OfficePoint& p : points) p = {2 * p.X + 1, 2 * p.Y};
    return points;
  };
  auto rectangle = OfficeClipPathGeometry::CreateContours(OfficeClipPath::Rectangle(10, 5), twice, 1000);
  ASSERT_EQ(rectangle.size(), 1u);
  EXPECT_EQ(rectangle[0], (std::vector<OfficePoint>{{1, 0}, {21, 0}, {21, 10}, {1, 10}}));
  // The second subpath runs to (1, 1) and back. It has two distinct points and encloses no area,
  // so it yields no contour.
  std::vector<Command> withSliver{Command::MoveTo({0, 0}), Command::LineTo({4, 0}), Command::LineTo({4, 4}),
                                  Command::Close(),        Command::MoveTo({0, 0}), Command::LineTo({1, 1}),
                                  Command::Close()};
  auto path = OfficeClipPathGeometry::CreateContours(
      OfficeClipPath::Path(withSliver, OfficeFillRule::EvenOdd), twice, 1000);
  EXPECT_EQ(path.size(), 1u);
  EXPECT_TRUE(OfficeClipPathGeometry::CreateContours(OfficeClipPath::Empty(), twice, 1000).empty());
  // Two points per corner make eight, so more than eight shows that the corners were really
  // curved.
  EXPECT_GT(
      OfficeClipPathGeometry::CreateContours(OfficeClipPath::RoundedRectangle(10, 10, 2), twice, 1000)[0]
          .size(),
      8u);
}

}  // namespace
