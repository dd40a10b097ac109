/*
 * Checks radar chart drawing by rendering one small snapshot per case and sorting the resulting
 * elements by kind. The defaults of Draw strip everything but the series, so a polygon found there
 * is the series itself; tests that pass default settings get the grid rings as well and must count
 * them. Ring and point positions are recovered from polygon points through At, and a few helpers
 * of the renderer are called directly with round numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "charts/ChartFixtures.h"
#include "charts/render/series/RadarSeries.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/office/OfficePathCommand.h"

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::MakeLayout;
using charts::testing::MakeSeries;
using core::OfficePoint;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeDrawingText;
using core::drawing::OfficeShapeKind;
using core::text::OfficeTextAlignment;

// Only the series: no rings, labels, spokes, markers or legend.
OfficeChartLayout::Settings Bare() {
  OfficeChartLayout::Settings settings;
  settings.ShowLegend = false;
  settings.ShowValueAxisLabels = false;
  settings.ShowCategoryAxisLabels = false;
  settings.ShowMarkers = false;
  settings.FilledRadar = false;
  return settings;
}

// Grid rings are polygons like a closed series, so they are switched off wherever a test takes the
// first polygon to be the series.
OfficeChartStyle::Settings NoGrid() {
  OfficeChartStyle::Settings settings;
  settings.ShowGridLines = false;
  return settings;
}

std::unique_ptr<OfficeDrawing> Draw(std::vector<OfficeSeries> series, std::size_t categoryCount,
                                    const OfficeChartLayout::Settings& layout = Bare(),
                                    const OfficeChartStyle::Settings& style = NoGrid()) {
  std::vector<std::u16string> categories;
  // Names repeat after ten categories, since only the last digit of the index is used: category 15
  // is again c5.
  for (std::size_t i = 0; i < categoryCount; ++i) categories.push_back(u"c" + std::u16string(1, u'0' + i % 10));
  // The lengths are 360 and 216 points at 12700 units per point and must agree with the drawing
  // size used below.
  const OfficeChartSnapshot snapshot(
      u"", std::nullopt, OfficeChartType::Radar,
      std::make_shared<const OfficeChartData>(std::move(categories), std::move(series)), core::OfficeLength(4'572'000),
      core::OfficeLength(2'743'200), std::make_shared<const OfficeChartStyle>(style), MakeLayout(layout), 100,
      OfficeChartBubbleSizeMode::Area, std::make_shared<const OfficeChartRadialLayout>(0, 50));
  auto drawing = std::make_unique<OfficeDrawing>(360, 216);
  AddRadarSeries(*drawing, snapshot, 360, 216, 0, 0);
  return drawing;
}

// Shapes are returned in drawing order, so an index also tells what lies beneath what. The
// pointers stay valid only as long as the drawing.
std::vector<const OfficeDrawingShape*> ShapesOf(const OfficeDrawing& drawing, OfficeShapeKind kind) {
  std::vector<const OfficeDrawingShape*> shapes;
  for (const auto& element : drawing.Elements()) {
    const auto* shape = dynamic_cast<const OfficeDrawingShape*>(element.get());
    if (shape && shape->Shape().Kind() == kind) shapes.push_back(shape);
  }
  return shapes;
}

std::vector<std::u16string> TextsOf(const OfficeDrawing& drawing) {
  std::vector<std::u16string> texts;
  for (const auto& element : drawing.Elements()) {
    if (const auto* text = dynamic_cast<const OfficeDrawingText*>(element.get())) texts.push_back(text->Text());
  }
  return texts;
}

// Converts a point from shape coordinates to drawing coordinates, without which points of
// different shapes cannot be compared. An index past the end throws instead of reading stray
// memory.
OfficePoint At(const OfficeDrawingShape& shape, std::size_t index) {
  const OfficePoint p = shape.Shape().Points().at(index);
  return {p.X + shape.X(), p.Y + shape.Y()};
}

TEST(RadarSeries, CategoryZeroIsOnTopAndTheOthersFollowClockwise) {
  const OfficePoint top = CreateRadarPoint(0, 3, 100, 100, 10);
  EXPECT_NEAR(top.X, 100, 1e-12);
  EXPECT_NEAR(top.Y, 90, 1e-12);
  const OfficePoint lowerRight = CreateRadarPoint(1, 3, 100, 100, 10);
  // One of three steps clockwise from the top is 120 degrees, so the point lies 30 degrees below
  // the horizontal: 10 * cos 30 to the right and 10 * sin 30 = 5 down.
  EXPECT_NEAR(lowerRight.X, 100 + 10 * std::sqrt(3.0) / 2, 1e-12);
  EXPECT_NEAR(lowerRight.Y, 105, 1e-12);

  // The empty braces pass default style settings in place of NoGrid, so even the grid would be
  // allowed to appear.
  EXPECT_TRUE(Draw({MakeSeries(u"S", {1, 2})}, 2, OfficeChartLayout::Settings{}, {})->Elements().empty())
      << "two categories draw nothing, not even the legend";
  const auto drawn = Draw({MakeSeries(u"S", {1, 1, 1})}, 3);
  const auto triangle = ShapesOf(*drawn, OfficeShapeKind::Polygon);
  ASSERT_EQ(triangle.size(), 1u);
  ASSERT_EQ(triangle[0]->Shape().Points().size(), 3u);
  EXPECT_LT(At(*triangle[0], 0).Y, At(*triangle[0], 1).Y);
  EXPECT_GT(At(*triangle[0], 1).X, At(*triangle[0], 0).X);
}

TEST(RadarSeries, AMissingValueLeavesGapsOnBothSidesAndNoPolygon) {
  // The closed outline of five points has five edges. The NaN in the middle removes the two that
  // touch it, and the edge from the last point back to the first stays.
  const auto drawing = Draw({MakeSeries(u"S", {1, 2, NAN, 4, 5})}, 5);
  EXPECT_TRUE(ShapesOf(*drawing, OfficeShapeKind::Polygon).empty());
  EXPECT_EQ(ShapesOf(*drawing, OfficeShapeKind::Line).size(), 3u) << "1-2, 4-5 and 5-1";

  // With a line join the outline is one path from 4 through 5 and 1 to 2.
  OfficeChartPointStyle::Settings joined;
  joined.OutlineJoin = core::drawing::OfficeStrokeLineJoin::Round;
  const auto joinedDrawing =
      Draw({MakeSeries(u"S", {1, 2, NAN, 4, 5}).WithSeriesStyle(OfficeChartPointStyle(joined))}, 5);
  const auto path = ShapesOf(*joinedDrawing, OfficeShapeKind::Path);
  ASSERT_EQ(path.size(), 1u);
  const auto& commands = path[0]->Shape().PathCommands();
  // One starting command and three lines. The run has to wrap around the end of the data, since
  // starting at the first value would split it into two paths.
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands.back().Kind(), core::OfficePathCommandKind::LineTo) << "an open run";
  EXPECT_EQ(path[0]->Shape().StrokeLineJoin, core::drawing::OfficeStrokeLineJoin::Round);

  // No value at all: the grid and its labels, no series.
  const auto empty = Draw({MakeSeries(u"S", {NAN, NAN, NAN})}, 3, OfficeChartLayout::Settings{}, {});
  // The four polygons are the grid rings alone, so a fifth would mean that a series without values
  // was drawn.
  EXPECT_EQ(ShapesOf(*empty, OfficeShapeKind::Polygon).size(), 4u);
  // The range cannot be taken from NaN values, and no label may show one.
  for (const std::u16string& text : TextsOf(*empty)) EXPECT_EQ(text.find(u"NaN"), std::u16string::npos);

  // All valid with a join: one closed polygon carrying the join.
  const auto closedDrawing =
      Draw({MakeSeries(u"S", {1, 2, 3, 4, 5}).WithSeriesStyle(OfficeChartPointStyle(joined))}, 5);
  const auto closed = ShapesOf(*closedDrawing, OfficeShapeKind::Polygon);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0]->Shape().StrokeLineJoin, core::drawing::OfficeStrokeLineJoin::Round);
}

TEST(RadarSeries, ValuesLieOnTheRingsOfTheRangeWidenedToZero) {
  OfficeChartLayout::Settings layout = Bare();
  layout.ShowValueAxisLabels = true;
  const auto drawing = Draw({MakeSeries(u"S", {5, 5, 5})}, 3, layout, {});
  // The default style passed above brings the grid back, so rings and series are polygons in the
  // same list.
  const auto polygons = ShapesOf(*drawing, OfficeShapeKind::Polygon);
  ASSERT_EQ(polygons.size(), 5u) << "four rings, innermost first, then the series";
  const OfficePoint outerTop = At(*polygons[3], 0);
  const OfficePoint outerLow = At(*polygons[3], 1);
  // In a triangle the top point is one radius above the centre and the lower ones half a radius
  // below it, so their vertical distance is 1.5 radii.
  const double radius = (outerLow.Y - outerTop.Y) / 1.5;
  const double centerY = outerTop.Y + radius;
  EXPECT_NEAR(centerY - At(*polygons[0], 0).Y, radius / 4, 1e-9);
  // The axis ends at 5.5, not at the data's maximum of 5, so the series stays just inside the
  // outermost ring.
  EXPECT_NEAR(centerY - At(*polygons[4], 0).Y, radius * 5 / 5.5, 1e-9) << "5 of 0 to 5.5";
  // The value labels read a quarter to all of the range; the centre is not labelled.
  EXPECT_EQ(TextsOf(*drawing), (std::vector<std::u16string>{u"1.375", u"2.75", u"4.125", u"5.5"}));
}

TEST(RadarSeries, FillsOnlyClosedLinesAndMarksEveryValidPoint) {
  OfficeChartLayout::Settings filled = Bare();
  filled.FilledRadar = true;
  filled.ShowMarkers = true;
  OfficeSeries::Settings s;
  s.Name = u"S";
  s.Values = {1, 2, 3};
  s.Color = core::OfficeColor(200, 0, 0);
  // Markers are enabled on the series as well as in the layout.
  s.ShowMarkers = true;
  const auto drawn = Draw({OfficeSeries(s)}, 3, filled);
  const auto area = ShapesOf(*drawn, OfficeShapeKind::Polygon);
  ASSERT_FALSE(area.empty());
  // With the grid off, the first polygon is the filled area of the series. Fill and stroke share
  // the series colour and only the fill is made translucent.
  EXPECT_EQ(area[0]->Shape().FillColor, core::OfficeColor(200, 0, 0));
  EXPECT_EQ(area[0]->Shape().FillOpacity, 0.18);
  EXPECT_EQ(area[0]->Shape().StrokeColor, core::OfficeColor(200, 0, 0));

  // Without its line the series loses the fill too, although FilledRadar is still set.
  s.ShowLine = false;
  filled.ShowDataLabels = true;
  filled.ShowValue = true;
  const auto markersOnly = Draw({OfficeSeries(s)}, 3, filled);
  // Three circle markers (ellipse paths) and three labels, no polygon or line.
  EXPECT_TRUE(ShapesOf(*markersOnly, OfficeShapeKind::Polygon).empty());
  EXPECT_TRUE(ShapesOf(*markersOnly, OfficeShapeKind::Line).empty());
  EXPECT_EQ(markersOnly->Elements().size(), 6u);
  EXPECT_EQ(TextsOf(*markersOnly), (std::vector<std::u16string>{u"1", u"2", u"3"}));
}

TEST(RadarSeries, CategoryLabelsTakeEveryStrideAndAlignAwayFromTheCentre) {
  OfficeChartLayout::Settings layout = Bare();
  layout.ShowCategoryAxisLabels = true;
  // Overlap avoidance is off so that the number of labels depends on the stride and not on text
  // sizes.
  layout.AvoidLabelOverlap = false;
  std::vector<double> values(40, 1);
  const auto forty = TextsOf(*Draw({MakeSeries(u"S", values)}, 40, layout));
  // 40 categories over a limit of 8 give a stride of 5, so categories 0, 5, 10 up to 35 are
  // labelled. Their names show only the last digit and alternate between c0 and c5.
  EXPECT_EQ(forty, (std::vector<std::u16string>{u"c0", u"c5", u"c0", u"c5", u"c0", u"c5", u"c0", u"c5"}))
      << "every fifth of 40 under the limit of 8";

  OfficeDrawing drawing(200, 200);
  // Four categories fall exactly on twelve, three, six and nine o'clock, which covers each
  // alignment.
  AddRadarCategoryLabels(drawing, {u"top", u"right", u"bottom", u"left"}, 100, 100, 50,
                         *OfficeChartStyle::SharedDefault(), *MakeLayout(layout));
  ASSERT_EQ(drawing.Elements().size(), 4u);
  const auto alignment = [&](std::size_t i) {
    // The cast to a reference throws if the element is not a text, so a wrong element fails the
    // test instead of being read.
    return dynamic_cast<const OfficeDrawingText&>(*drawing.Elements()[i]).Settings().Alignment;
  };
  EXPECT_EQ(alignment(0), OfficeTextAlignment::Center);
  // Text on the right is aligned left, so it begins at the side facing the ring and grows away
  // from it. The left side mirrors this.
  EXPECT_EQ(alignment(1), OfficeTextAlignment::Left);
  EXPECT_EQ(alignment(2), OfficeTextAlignment::Center);
  EXPECT_EQ(alignment(3), OfficeTextAlignment::Right);
  // The box at three o'clock is centred 13 points outside the ring.
  const auto& right = dynamic_cast<const OfficeDrawingText&>(*drawing.Elements()[1]).Settings();
  EXPECT_NEAR(right.X + right.Width / 2, 100 + 50 + 13, 1e-9);
}

}  // namespace
