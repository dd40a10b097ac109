/*
 * Checks where line markers attach and which outline they get. TryEndpoints reduces a shape to two
 * end points, each with a direction pointing away from the line, and CreateContour turns a marker
 * plus one such pair into points. The expected numbers come from horizontal lines, so that length
 * runs along x and width along y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/drawing/OfficeLineMarkerGeometry.h"

namespace {

using namespace marlune::core;
using namespace marlune::core::drawing;
using Geometry = OfficeLineMarkerGeometry;
using Command = OfficePathCommand;

// The size check comes first because the loop indexes both lists by the same counter. A failed
// ASSERT leaves only this helper, so the calling test carries on.
void ExpectPoints(const std::vector<OfficePoint>& actual, const std::vector<OfficePoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].X, expected[i].X, 1e-12) << i;
    EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-12) << i;
  }
}

TEST(OfficeLineMarkerGeometry, ContoursAtTheEndOfAHorizontalLine) {
  auto line = OfficeShape::Line(0, 0, 100, 0);
  OfficePoint start, startDirection, end, endDirection;
  ASSERT_TRUE(Geometry::TryEndpoints(line, start, startDirection, end, endDirection));
  struct Case {
    OfficeLineMarkerKind kind;
    std::vector<OfficePoint> expected;
  };
  // The markers are 6 wide and 7 long with the tip on the line's end, so the base sits at 100 - 7
  // = 93 and the sides at y = 3 and -3. Stealth adds a notch at 62% of the length, x = 95.66.
  // Arrow puts the tip between its two sides, and the unknown kind 9 gets the triangle outline.
  const Case cases[] = {
      {OfficeLineMarkerKind::Triangle, {{100, 0}, {93, 3}, {93, -3}}},
      {OfficeLineMarkerKind::Stealth, {{100, 0}, {93, 3}, {100 - 0.62 * 7, 0}, {93, -3}}},
      {OfficeLineMarkerKind::Diamond, {{100, 0}, {96.5, 3}, {93, 0}, {96.5, -3}}},
      {OfficeLineMarkerKind::Arrow, {{93, 3}, {100, 0}, {93, -3}}},
      {static_cast<OfficeLineMarkerKind>(9), {{100, 0}, {93, 3}, {93, -3}}},
  };
  for (const Case& c : cases) {
    OfficeLineMarker marker(c.kind, 6, 7);
    ExpectPoints(Geometry::CreateContour(&marker, end, endDirection), c.expected);
  }
  OfficeLineMarker oval(OfficeLineMarkerKind::Oval, 6, 8);
  auto points = Geometry::CreateContour(&oval, end, endDirection);
  // Stops the test before points[6] could be read from a shorter list.
  ASSERT_EQ(points.size(), 24u);
  EXPECT_EQ(points[0], (OfficePoint{100, 0}));
  // The oval is 8 long, so its centre is at 96. Six of 24 steps are a quarter turn from the tip,
  // which lands on the side at (96, 3).
  EXPECT_NEAR(points[6].X, 96, 1e-12);
  EXPECT_NEAR(points[6].Y, 3, 1e-12);
  // The start marker points left from the start.
  OfficeLineMarker triangle(OfficeLineMarkerKind::Triangle, 6, 7);
  // The whole outline turns with the direction, so the side points swap sign as well: the y = -3
  // side now comes first.
  ExpectPoints(Geometry::CreateContour(&triangle, start, startDirection), {{0, 0}, {7, -3}, {7, 3}});
  EXPECT_TRUE(Geometry::CreateContour(nullptr, end, endDirection).empty());
  EXPECT_TRUE(Geometry::CreateContour(&triangle, end, {0, 0}).empty());
  EXPECT_TRUE(Geometry::CreateContour(&triangle, end, {NAN, 1}).empty());
}

TEST(OfficeLineMarkerGeometry, PathEndsComeFromOpenContours) {
  // A closed contour has no ends to put markers on, so the call reports failure and the direction
  // equals a default point.
  std::vector<Command> closed{Command::MoveTo({0, 0}), Command::LineTo({10, 0}), Command::LineTo({10, 10}),
                              Command::Close()};
  OfficePoint start, startDirection, end, endDirection;
  EXPECT_FALSE(Geometry::TryEndpoints(OfficeShape::Path(closed), start, startDirection, end, endDirection));
  EXPECT_EQ(startDirection, (OfficePoint{}));
  std::vector<Command> mixed = closed;
  mixed.insert(mixed.end(), {Command::MoveTo({0, 20}), Command::LineTo({10, 20})});
  ASSERT_TRUE(Geometry::TryEndpoints(OfficeShape::Path(mixed), start, startDirection, end, endDirection));
  EXPECT_EQ(start, (OfficePoint{0, 20}));
  // Directions are differences of neighbouring points and are not scaled to unit length. At the
  // start, (0, 20) minus (10, 20) gives (-10, 0), pointing out of the line.
  EXPECT_EQ(startDirection, (OfficePoint{-10, 0}));
  EXPECT_EQ(end, (OfficePoint{10, 20}));
  EXPECT_EQ(endDirection, (OfficePoint{10, 0}));
  EXPECT_FALSE(
      Geometry::TryEndpoints(OfficeShape::Rectangle(5, 5), start, startDirection, end, endDirection));
}

}  // namespace
