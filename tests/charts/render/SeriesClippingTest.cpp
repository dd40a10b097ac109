/*
 * Checks how segments, polygons and joined outlines are cut to the visible window and mapped to
 * drawing coordinates. Value clipping limits only the value axis and takes X as it is, while
 * scatter clipping limits and maps both axes. Expected points are given after mapping, where the
 * maximum lies at 0 and the minimum at 100. Extreme inputs are included because the plain
 * difference of two large doubles overflows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "charts/ChartSceneReading.h"
#include "charts/render/axes/ScatterClipping.h"
#include "charts/render/axes/ValueClipping.h"
#include "core/drawing/OfficeDrawing.h"

namespace series_clipping_test {

namespace {

using namespace marlune;
using namespace marlune::charts::render;
using charts::testing::ShapesOfKind;
using core::OfficePoint;
using core::drawing::OfficeDrawing;

// A 100 × 100 plot at the origin, so drawing points read as percentages.
constexpr PlotRectangle kPlot{0, 0, 100, 100};

TEST(ValueClipping, SegmentsAreCutExactlyAtTheBounds) {
  // The inputs mix units: X is already a drawing coordinate and Y is a value on 0 to 4, while the
  // clipped points are wholly in drawing coordinates. In "crossing both" the value goes from -4 to
  // 8, passing 0 after one third and 4 after two thirds of the way, hence X = 10 / 3 and 20 / 3.
  struct Case {
    const char* name;
    OfficePoint start, end;
    bool kept;
    OfficePoint clippedStart, clippedEnd;
  } const cases[] = {
      {"inside", {0, 1}, {10, 3}, true, {0, 75}, {10, 25}},
      {"rising through the maximum", {0, 2}, {10, 6}, true, {0, 50}, {5, 0}},
      {"falling through the minimum", {0, 2}, {10, -2}, true, {0, 50}, {5, 100}},
      {"crossing both", {0, -4}, {10, 8}, true, {10.0 / 3, 100}, {20.0 / 3, 0}},
      {"above", {0, 5}, {10, 9}, false, {}, {}},
      // Values near the doubles' limit are scaled before the test.
      {"huge", {0, -1e308}, {10, 1e308}, true, {5, 100}, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfficePoint start, end;
    ASSERT_EQ(TryClipValueSegment(c.start, c.end, 0, 4, kPlot, start, end), c.kept);
    // A rejected segment has no meaningful end points, so nothing is compared for it.
    if (!c.kept) continue;
    EXPECT_NEAR(start.X, c.clippedStart.X, 1e-9);
    EXPECT_DOUBLE_EQ(start.Y, c.clippedStart.Y);
    EXPECT_NEAR(end.X, c.clippedEnd.X, 1e-9);
    EXPECT_DOUBLE_EQ(end.Y, c.clippedEnd.Y);
  }
}

TEST(ValueClipping, PolygonsAreCutToTheWindowAndMapped) {
  const std::vector<OfficePoint> square{{0, -1}, {10, -1}, {10, 6}, {0, 6}};
  // The comparison includes the vertex order. The result starts where the closing edge, from (0,
  // 6) back to (0, -1), enters the window at value 4, which maps to 0; value 0 maps to 100.
  EXPECT_EQ(ClipValuePolygon(square, 0, 4, 0, 100),
            (std::vector<OfficePoint>{{0, 0}, {0, 100}, {10, 100}, {10, 0}}));
  EXPECT_TRUE(ClipValueEdge({}, true, 0).empty());
  // All three corners lie above 4, so no vertex survives.
  EXPECT_TRUE(ClipValuePolygon(std::vector<OfficePoint>{{0, 5}, {10, 5}, {5, 9}}, 0, 4, 0, 100).empty());
}

TEST(ValueClipping, AJoinedOutlineIsOnePathPerUnbrokenRun) {
  const auto round = core::drawing::OfficeStrokeLineJoin::Round;
  const auto solid = core::OfficeStrokeDashStyle::Solid;
  const core::OfficeColor red(0xFF, 0, 0);
  {  // a closed outline leaving the window and starting inside goes on through its start
    OfficeDrawing drawing(200, 200);
    const std::vector<OfficePoint> points{{0, 0.5}, {10, 0.5}, {10, 2}, {0, 2}};
    // Only values 0 to 1 are visible. The run enters on the closing edge at (0, 1) and leaves at
    // (10, 1), so beginning at the first point would split it into two paths and lose the join
    // there.
    AddJoinedSeriesOutline(drawing, points, nullptr, ValueClip{0, 1, kPlot, std::nullopt}, true, round, solid,
                           1, red);
    const auto paths = ShapesOfKind(drawing, core::drawing::OfficeShapeKind::Path);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].Shape->PathCommands().size(), 4u);  // (0, 1), start, (10, 0.5), (10, 1)
    EXPECT_EQ(paths[0].Shape->StrokeLineJoin, round);
  }
  {  // an invalid point splits it; a closed run of an inside polygon ends in a close
    OfficeDrawing drawing(200, 200);
    const std::vector<OfficePoint> points{{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}};
    // The third point is invalid, which removes both segments touching it and leaves the pairs 0-1
    // and 3-4, each as a path of its own.
    const std::vector<bool> valid{true, true, false, true, true};
    AddJoinedSeriesOutline(drawing, points, &valid, std::nullopt, false, round, solid, 1, red);
    EXPECT_EQ(ShapesOfKind(drawing, core::drawing::OfficeShapeKind::Path).size(), 2u);
    OfficeDrawing closed(200, 200);
    const std::vector<OfficePoint> triangle{{0, 0}, {10, 10}, {20, 0}};
    AddJoinedSeriesOutline(closed, triangle, nullptr, std::nullopt, true, round, solid, 1, red);
    const auto paths = ShapesOfKind(closed, core::drawing::OfficeShapeKind::Path);
    ASSERT_EQ(paths.size(), 1u);
    // Ending in a close command gives the first corner a line join as well, where merely returning
    // to the start would leave two loose ends.
    EXPECT_EQ(paths[0].Shape->PathCommands().back().Kind(), core::OfficePathCommandKind::Close);
  }
}

TEST(ScatterClipping, SegmentsAreCutToTheWindowOfBothAxes) {
  // X 0 to 10 and Y 0 to 4 over the plot.
  const ValueRange x{0, 10, false, 0, false, true};
  const ValueRange y{0, 4, false, 0, false, true};
  // Here both coordinates of the input are axis values. From (0, 1) to (1, 5) the line reaches Y =
  // 4 at X = 0.75, drawn at 7.5. The line from (-1, 3) to (3, -1) enters at (0, 2) and leaves at
  // (2, 0). One that meets the window only in the corner (0, 0) has no length inside and is
  // dropped.
  struct Case {
    const char* name;
    OfficePoint previous, current;
    bool kept;
    OfficePoint start, end;
  } const cases[] = {
      {"from inside to above", {0, 1}, {1, 5}, true, {0, 75}, {7.5, 0}},
      // The start stays at the previous point's end when only the current one is inside.
      {"from above to inside", {1, 5}, {0, 1}, true, {7.5, 0}, {0, 75}},
      {"through a corner region", {-1, 3}, {3, -1}, true, {0, 50}, {20, 100}},
      {"touching a corner only", {-1, 1}, {1, -1}, false, {}, {}},
      {"missing the window", {-1, 11}, {-2, 1}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfficePoint start, end;
    ASSERT_EQ(TryClipScatterSegment(start, end, c.previous, c.current, x, y, kPlot), c.kept);
    if (!c.kept) continue;
    EXPECT_NEAR(start.X, c.start.X, 1e-9);
    EXPECT_NEAR(start.Y, c.start.Y, 1e-9);
    EXPECT_NEAR(end.X, c.end.X, 1e-9);
    EXPECT_NEAR(end.Y, c.end.Y, 1e-9);
  }
  // A chord whose coordinate difference overflows: drawn edge to edge.
  const ValueRange unit{0, 1, false, 0, false, true};
  OfficePoint start, end;
  // The difference of 2e308 is infinite as a double, so dividing by it directly would lose the
  // crossing points.
  ASSERT_TRUE(TryClipScatterSegment(start, end, {-1e308, 0.5}, {1e308, 0.5}, unit, unit, kPlot));
  EXPECT_EQ(start, (OfficePoint{0, 50}));
  EXPECT_EQ(end, (OfficePoint{100, 50}));
}

}  // namespace

}  // namespace series_clipping_test
