/*
 * Builds unordered sets from office value types and counts the entries left, so a hash that
 * disagrees with equality shows up as a wrong size. The points, commands, lengths, colours and
 * stops also hold values that must stay apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "core/drawing/gradients/OfficeGradientStop.h"
#include "core/office/OfficeLength.h"
#include "core/office/OfficePathCommand.h"
#include "core/office/OfficeTransform.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core {
namespace {

// Unordered containers keyed by office values hold one entry per value as
// the values' own equality sees it: NaN meets NaN, -0 meets +0.
TEST(OfficeValueKeys, UnorderedContainersFollowValueEquality) {
  const double nan = std::nan("");
  // The first two points differ in the sign bits of both NaN and zero, so hashing raw bits could
  // split them; {1, 2} is the second entry.
  const std::unordered_set<OfficePoint> points = {{nan, 0.0}, {-nan, -0.0}, {1, 2}};
  EXPECT_EQ(points.size(), 2u);
  // The kind takes part in equality: MoveTo stays apart from LineTo at the same point.
  const std::unordered_set<OfficePathCommand> commands = {OfficePathCommand::LineTo({nan, 1}),
                                                          OfficePathCommand::LineTo({nan, 1}),
                                                          OfficePathCommand::MoveTo({nan, 1})};
  EXPECT_EQ(commands.size(), 2u);
  const std::unordered_set<OfficeTransform> transforms = {OfficeTransform(0.0, 0, 0, 1, 0, 0),
                                                          OfficeTransform(-0.0, 0, 0, 1, 0, 0)};
  EXPECT_EQ(transforms.size(), 1u);
  const std::unordered_set<OfficeLength> lengths = {OfficeLength(5), OfficeLength(5), OfficeLength(-5)};
  EXPECT_EQ(lengths.size(), 2u);
  const std::unordered_set<OfficeColor> colors = {OfficeColor::FromNormalizedRgb(0.5, 0.5, 0.5, 255),
                                                  OfficeColor::Parse("Gray"), OfficeColor::Parse("#808080")};
  EXPECT_EQ(colors.size(), 2u) << "exact channels tell half grey from Gray";
  const OfficeColor red = OfficeColor::Parse("Red");
  // Zero offsets merge whatever their sign, while the two stops at 1 differ by colour alone,
  // leaving three.
  const std::unordered_set<drawing::OfficeGradientStop> stops = {
      {0.0, red}, {-0.0, red}, {1, red}, {1, OfficeColor::Parse("Blue")}};
  EXPECT_EQ(stops.size(), 3u);
}

}  // namespace
}  // namespace marlune::core
