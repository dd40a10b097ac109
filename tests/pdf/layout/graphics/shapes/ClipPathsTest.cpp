/*
 * Checks the exact PDF operators the clip writers append to a content stream, first for the
 * outlines of shapes, then for clip paths. The plain writers place the figure on the page and turn
 * its y axis over, while the local ones keep the figure's own coordinates for a stream whose
 * matrix has already done so. Each writer appends to the string it is given, so one string can
 * gather several clips in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/layout/graphics/shapes/ClipPaths.h"

namespace marlune::pdf {
namespace {

using core::OfficePathCommand;
using core::OfficePoint;
using core::drawing::OfficeClipPath;
using core::drawing::OfficeFillRule;
using core::drawing::OfficeShape;

// Places the shape's lower left corner at (82, 650). With a height of 50 its top lies at 700, so a
// local y is written as 700 - y.
std::string ShapeClip(const OfficeShape& shape) {
  std::string content;
  AppendShapeClipPath(content, shape, 82, 650);
  return content;
}

TEST(ClipPaths, ShapeOutlines) {
  EXPECT_EQ(ShapeClip(OfficeShape::Rectangle(100, 50)), "82 650 100 50 re W n\n");
  const std::string ellipse = ShapeClip(OfficeShape::Ellipse(100, 50));
  EXPECT_TRUE(ellipse.starts_with("182 675 m")) << ellipse;
  EXPECT_TRUE(ellipse.ends_with(" 182 675 c W n\n")) << "no h: " << ellipse;

  // The tip (50, 50) lands at (132, 650), since 82 + 50 = 132 and 700 - 50 = 650. The polygon
  // clips even-odd (W*) until NonZero asks for W.
  const std::vector<OfficePoint> triangle{{0, 0}, {100, 0}, {50, 50}};
  EXPECT_EQ(ShapeClip(OfficeShape::Polygon(triangle)), "82 700 m 182 700 l 132 650 l h W* n\n");
  OfficeShape nonZero = OfficeShape::Polygon(triangle);
  nonZero.FillRule = OfficeFillRule::NonZero;
  std::string local;
  AppendLocalShapeClipPath(local, nonZero);
  EXPECT_EQ(local, "0 0 m 100 0 l 50 50 l h W n\n");

  const std::vector<OfficePathCommand> path{OfficePathCommand::MoveTo({0, 0}),
                                            OfficePathCommand::LineTo({100, 0}),
                                            OfficePathCommand::LineTo({100, 50})};
  EXPECT_EQ(ShapeClip(OfficeShape::Path(path)), "82 700 m 182 700 l 182 650 l W* n\n")
      << "a path adds no h of its own";
  EXPECT_EQ(ShapeClip(OfficeShape::RoundedRectangle(100, 50, 0)), "82 650 100 50 re W n\n");
  EXPECT_TRUE(ShapeClip(OfficeShape::RoundedRectangle(100, 50, 10)).ends_with(" c h W n\n"));
  EXPECT_EQ(ShapeClip(OfficeShape::Line(0, 0, 100, 0)), "") << "a line clips nothing";
}

TEST(ClipPaths, ClipRegions) {
  std::string content;
  // The last argument is the height of the frame the clip hangs in: 650 + 50 - 20 = 680. An empty
  // clip path still writes a rectangle of no area, which hides everything after it; writing
  // nothing would leave all of it visible.
  AppendClipPath(content, OfficeClipPath::Rectangle(40, 20), 82, 650, 50);
  AppendClipPath(content, OfficeClipPath::Empty(), 82, 650, 50);
  AppendLocalClipPath(content, OfficeClipPath::Empty());
  EXPECT_EQ(content, "82 680 40 20 re W n\n82 700 0 0 re W n\n0 0 0 0 re W n\n");

  content.clear();
  // The radius shortens the lower edge at both ends: 82 + 5 = 87 and 82 + 40 - 5 = 117.
  AppendClipPath(content, OfficeClipPath::RoundedRectangle(40, 20, 5), 82, 650, 50);
  EXPECT_TRUE(content.starts_with("87 680 m 117 680 l")) << content;
  EXPECT_TRUE(content.ends_with(" c h W n\n")) << content;

  const std::vector<OfficePathCommand> path{OfficePathCommand::MoveTo({0, 0}),
                                            OfficePathCommand::LineTo({40, 0}),
                                            OfficePathCommand::LineTo({40, 20}), OfficePathCommand::Close()};
  content.clear();
  AppendClipPath(content, OfficeClipPath::Path(path, OfficeFillRule::NonZero), 82, 650, 50);
  AppendLocalClipPath(content, OfficeClipPath::Path(path, OfficeFillRule::EvenOdd));
  EXPECT_EQ(content, "82 700 m 122 700 l 122 680 l h W n\n0 0 m 40 0 l 40 20 l h W* n\n");
}

TEST(ClipPaths, PolygonsBecomeOpenPaths) {
  // No points give no commands. Otherwise the first point becomes the move and the next a line,
  // with no close added.
  EXPECT_TRUE(ConvertPolygonToPath({}).empty());
  const std::vector<OfficePoint> points{{1, 2}, {3, 4}};
  const auto commands = ConvertPolygonToPath(points);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], OfficePathCommand::MoveTo({1, 2}));
  EXPECT_EQ(commands[1], OfficePathCommand::LineTo({3, 4}));
}

}  // namespace
}  // namespace marlune::pdf
