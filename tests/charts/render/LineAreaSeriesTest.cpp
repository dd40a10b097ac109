/*
 * Draws line and area series into an empty drawing and compares the shapes with coordinates worked
 * out by hand. Each test pairs a snapshot with a plot rectangle and a value range; together these
 * fix where a value lands, so changing the shared plot or range moves the expected numbers with
 * it. Gaps, stacking, line joins and an explicit maximum each change how a series is split into
 * shapes, which is why the tests count shapes as well as place them. Shapes are read back in
 * drawing order, and some checks rely on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/series/AreaSeries.h"
#include "charts/render/series/LineSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::AllShapes;
using charts::testing::AllTexts;
using charts::testing::LineEnds;
using charts::testing::MakeLayout;
using charts::testing::MakeSnapshot;
using charts::testing::PlacedShape;
using charts::testing::ShapesOfKind;
using core::OfficePoint;
using core::drawing::OfficeDrawing;
using Kind = core::drawing::OfficeShapeKind;

// Stands for a missing value. NaN is unequal even to itself, so it cannot be found with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Five categories over 200 points: their points at x = 60, 100, …, 220;
// a value v lies at y = 120 - 10 v.
constexpr PlotRectangle kPlot{40, 20, 200, 100};
// The first two members are the values at the bottom and top of the plot, which make one unit 10
// points high in kPlot.
constexpr ValueRange kZeroToTen{0, 10, true, 2, false, true};

OfficeSeries Series(std::vector<double> values, bool markers = false,
                    std::optional<OfficeChartPointStyle> style = std::nullopt) {
  OfficeSeries::Settings s;
  s.Name = u"S";
  s.Values = std::move(values);
  s.ShowMarkers = markers;
  s.SeriesStyle = std::move(style);
  return OfficeSeries(std::move(s));
}

// Without a maximum the labels are on and nothing is cut. With one, the range given to the drawing
// call has to end at the same value, as the tests below take care to do.
std::shared_ptr<const OfficeChartLayout> Labelled(std::optional<double> maximum = std::nullopt) {
  OfficeChartLayout::Settings settings;
  settings.ShowDataLabels = true;
  settings.ShowValue = true;
  settings.VerticalAxisMaximum = maximum;
  return MakeLayout(settings);
}

// A line join asks for corners between segments, so the series is drawn as one path for each
// unbroken run in place of separate lines.
OfficeChartPointStyle Joined() {
  OfficeChartPointStyle::Settings settings;
  settings.OutlineJoin = core::drawing::OfficeStrokeLineJoin::Round;
  return OfficeChartPointStyle(settings);
}

// Points are stored relative to the shape's own origin, so Y is added to each. The origin itself
// counts as a candidate here.
double MinY(const PlacedShape& shape) {
  double y = shape.Y;
  for (const OfficePoint& p : shape.Shape->Points()) y = std::min(y, shape.Y + p.Y);
  return y;
}
// Starts far below any coordinate used here, because the shape's origin must not count as its
// lowest point on the page. A shape without points gives -1e9.
double MaxY(const PlacedShape& shape) {
  double y = -1e9;
  for (const OfficePoint& p : shape.Shape->Points()) y = std::max(y, shape.Y + p.Y);
  return y;
}

TEST(LineSeries, AMissingValueBreaksTheLineAndTakesNoMarkerOrLabel) {
  const auto snapshot =
      MakeSnapshot(OfficeChartType::Line, {Series({1, 2, kNaN, 4, 5}, true)}, {}, Labelled());
  OfficeDrawing drawing(400, 200);
  AddLineSeries(drawing, snapshot, kPlot, kZeroToTen, std::nullopt);
  const auto lines = ShapesOfKind(drawing, Kind::Line);
  // The gap at x = 140 removes both segments that touch it, and 2 and 4 are not joined across it:
  // 1 to 2 and 4 to 5 are left.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(LineEnds(lines[0]), std::make_pair(OfficePoint{60, 110}, OfficePoint{100, 100}));
  EXPECT_EQ(LineEnds(lines[1]), std::make_pair(OfficePoint{180, 80}, OfficePoint{220, 70}));
  EXPECT_EQ(lines[0].Shape->StrokeWidth, 2);  // the default theme's line width
  EXPECT_EQ(ShapesOfKind(drawing, Kind::Ellipse).size(), 4u);
  EXPECT_EQ(AllTexts(drawing), (std::vector<std::u16string>{u"1", u"2", u"4", u"5"}));

  // With a line join the line is a joined outline: one path per piece.
  const auto joined = MakeSnapshot(OfficeChartType::Line, {Series({1, 2, kNaN, 4, 5}, false, Joined())});
  OfficeDrawing paths(400, 200);
  AddLineSeries(paths, joined, kPlot, kZeroToTen, std::nullopt);
  const auto pieces = ShapesOfKind(paths, Kind::Path);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].Shape->StrokeLineJoin, core::drawing::OfficeStrokeLineJoin::Round);
  // A path is placed at the leftmost x of its piece: 60 for the first value, 180 for the fourth.
  EXPECT_EQ(pieces[0].X, 60);
  EXPECT_EQ(pieces[1].X, 180);
}

TEST(LineSeries, ASeriesLineCapReachesEveryStroke) {
  for (const bool joined : {false, true}) {
    OfficeSeries::Settings settings;
    settings.Name = u"S";
    settings.Values = {1, 2, 4};
    settings.LineCap = core::drawing::OfficeStrokeLineCap::Round;
    if (joined) settings.SeriesStyle = Joined();
    OfficeDrawing drawing(400, 200);
    AddLineSeries(drawing, MakeSnapshot(OfficeChartType::Line, {OfficeSeries(std::move(settings))}), kPlot,
                  kZeroToTen, std::nullopt);
    const auto strokes = ShapesOfKind(drawing, joined ? Kind::Path : Kind::Line);
    // Three values make two separate segments, or a single path once they are joined.
    ASSERT_EQ(strokes.size(), joined ? 1u : 2u);
    for (const PlacedShape& stroke : strokes)
      EXPECT_EQ(stroke.Shape->StrokeLineCap, core::drawing::OfficeStrokeLineCap::Round) << joined;
  }
}

TEST(LineSeries, StackedLinesStandOnTheSeriesBelowThem) {
  {  // 100 %: 1 of 4 and 3 of 4 give 0.25 and, accumulated, 1
    const auto snapshot =
        MakeSnapshot(OfficeChartType::LineStacked100, {Series({1, 3}, true), Series({3, 1}, true)});
    OfficeDrawing drawing(400, 200);
    AddLineSeries(drawing, snapshot, kPlot, ValueRange{0, 1, true, 0.2, true, true}, std::nullopt);
    const auto lines = ShapesOfKind(drawing, Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // Each category adds up to 4, so the first series lies at 1/4 and 3/4 of the height: 120 - 25
    // = 95 and 120 - 75 = 45. The second reaches 1 in both, the top edge at 20. Two categories are
    // 100 wide each, with centres at 90 and 190.
    EXPECT_EQ(LineEnds(lines[0]), std::make_pair(OfficePoint{90, 95}, OfficePoint{190, 45}));
    EXPECT_EQ(LineEnds(lines[1]), std::make_pair(OfficePoint{90, 20}, OfficePoint{190, 20}));
  }
  {  // stacked: a negative value hangs below 0 and leaves the positive stack alone
    const auto snapshot =
        MakeSnapshot(OfficeChartType::LineStacked, {Series({2, 2}), Series({-1, -1}), Series({3, 3})});
    OfficeDrawing drawing(400, 200);
    AddLineSeries(drawing, snapshot, kPlot, ValueRange{-5, 5, true, 1, false, true}, std::nullopt);
    const auto lines = ShapesOfKind(drawing, Kind::Line);
    ASSERT_EQ(lines.size(), 3u);
    // From -5 to 5 a value v lies at y = 70 - 10 v. Had -1 been taken off the positive stack, the
    // third series would start at 4 and not 5, at y = 30.
    EXPECT_EQ(LineEnds(lines[1]).first.Y, 80);  // -1
    EXPECT_EQ(LineEnds(lines[2]).first.Y, 20);  // 2 + 3
  }
}

TEST(LineSeries, AnExplicitMaximumCutsTheLineThereAndDropsWhatLiesAbove) {
  // 0 to 4 over the plot: 2, 6, 2 rise through the maximum half way.
  const PlotRectangle plot{0, 0, 300, 100};
  const auto snapshot = MakeSnapshot(OfficeChartType::Line, {Series({2, 6, 2}, true)}, {}, Labelled(4));
  OfficeDrawing drawing(400, 200);
  AddLineSeries(drawing, snapshot, plot, ValueRange{0, 4, true, 1, false, true}, std::nullopt);
  const auto lines = ShapesOfKind(drawing, Kind::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].Clipped);
  // Here y = 100 - 25 v, so 2 lies at 50 and 6 would lie at -50. The segment from x = 50 to 150
  // meets the maximum at x = 100, and the cut ends exactly there.
  EXPECT_EQ(LineEnds(lines[0]), std::make_pair(OfficePoint{50, 50}, OfficePoint{100, 0}));
  EXPECT_EQ(LineEnds(lines[1]), std::make_pair(OfficePoint{200, 0}, OfficePoint{250, 50}));
  // The point at 6 loses its marker and its label along with the line.
  EXPECT_EQ(ShapesOfKind(drawing, Kind::Ellipse).size(), 2u);
  EXPECT_EQ(AllTexts(drawing), (std::vector<std::u16string>{u"2", u"2"}));
  // The lines and markers are clipped to the plot; the labels are not.
  const auto* group = dynamic_cast<const core::drawing::OfficeDrawingGroup*>(drawing.Elements().at(0).get());
  // The cast gives null if the first element is not a group, so this stops the test before the
  // pointer is used.
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->X(), 0);
  EXPECT_EQ(group->ClipPath().Width(), 300);
}

TEST(LineSeries, HighLowLinesJoinTheExtremesOfEachCategory) {
  // Equal values at B draw nothing; at C the two values left still do.
  OfficeChartLayout::Settings settings;
  const auto layout = std::make_shared<const OfficeChartLayout>(
      OfficeChartLayout(settings).WithHighLowLines(true, std::nullopt, std::nullopt));
  const auto snapshot = MakeSnapshot(
      OfficeChartType::Line, {Series({1, 5, 2}), Series({3, 5, kNaN}), Series({2, 5, 4})}, {}, layout);
  const PlotRectangle plot{0, 0, 300, 100};
  OfficeDrawing drawing(400, 200);
  AddLineSeries(drawing, snapshot, plot, kZeroToTen, std::nullopt);
  const auto shapes = AllShapes(drawing);
  ASSERT_GE(shapes.size(), 2u);
  // The values 1, 3 and 2 at A span y = 90 to 70, drawn from the high end down. These lines come
  // first in the drawing and so lie beneath the series.
  EXPECT_EQ(LineEnds(shapes[0]), std::make_pair(OfficePoint{50, 70}, OfficePoint{50, 90}));
  EXPECT_EQ(LineEnds(shapes[1]), std::make_pair(OfficePoint{250, 60}, OfficePoint{250, 80}));
  // No colour or width was given to WithHighLowLines, so the text colour and 0.75 stand in.
  EXPECT_EQ(shapes[0].Shape->StrokeWidth, 0.75);
  EXPECT_EQ(shapes[0].Shape->StrokeColor, snapshot.Style().TextColor());
  // Two high-low lines, then the segments of the three series: the second has only one, since its
  // last value is missing.
  EXPECT_EQ(ShapesOfKind(drawing, Kind::Line).size(), 2u + 2 + 1 + 2);
}

TEST(AreaSeries, RunsBetweenGapsAreFilledAndOutlined) {
  {  // one category: nothing
    OfficeDrawing drawing(400, 200);
    AddAreaSeries(drawing, MakeSnapshot(OfficeChartType::Area, {Series({3})}), kPlot, kZeroToTen,
                  std::nullopt);
    EXPECT_TRUE(drawing.Elements().empty());
  }
  // A gap splits the area in two; without a series style each piece gets a
  // thin outline around it and its top edge at the series' width over it.
  const auto snapshot = MakeSnapshot(OfficeChartType::Area, {Series({1, 2, kNaN, 4, 5})});
  OfficeDrawing drawing(400, 200);
  AddAreaSeries(drawing, snapshot, kPlot, kZeroToTen, std::nullopt);
  const auto shapes = AllShapes(drawing);
  ASSERT_EQ(shapes.size(), 6u);
  // Each piece adds three shapes in a fixed order: fill, outline, top edge. Both pieces have two
  // points, so the top edge is a single line.
  for (std::size_t piece = 0; piece < 2; ++piece) {
    const PlacedShape& fill = shapes[piece * 3];
    const PlacedShape& edge = shapes[piece * 3 + 1];
    const PlacedShape& top = shapes[piece * 3 + 2];
    EXPECT_EQ(fill.Shape->Kind(), Kind::Polygon);
    EXPECT_TRUE(fill.Shape->FillColor.has_value());
    EXPECT_EQ(edge.Shape->Kind(), Kind::Polygon);
    EXPECT_FALSE(edge.Shape->FillColor.has_value());
    EXPECT_EQ(edge.Shape->StrokeWidth, 0.5);
    EXPECT_EQ(top.Shape->Kind(), Kind::Line);
    EXPECT_EQ(top.Shape->StrokeWidth, 1.4);
  }
  EXPECT_EQ(shapes[0].X, 60);
  // The fill reaches down to the value 0, at y = 120.
  EXPECT_EQ(MaxY(shapes[0]), 120);
  EXPECT_EQ(shapes[3].X, 180);
}

TEST(AreaSeries, StackedAreasSpanFromTheAreaBelow) {
  const auto snapshot =
      MakeSnapshot(OfficeChartType::AreaStacked, {Series({2, 2}), Series({-1, -1}), Series({3, 3})});
  OfficeDrawing drawing(400, 200);
  AddAreaSeries(drawing, snapshot, kPlot, ValueRange{-5, 5, true, 1, false, true}, std::nullopt);
  const auto polygons = ShapesOfKind(drawing, Kind::Polygon);
  ASSERT_EQ(polygons.size(), 6u);  // a fill and an edge per series
  // y = 70 - 10 v: 0 to 2, 0 down to -1, 2 to 5.
  EXPECT_EQ(MinY(polygons[0]), 50);
  EXPECT_EQ(MaxY(polygons[0]), 70);
  EXPECT_EQ(MinY(polygons[2]), 70);
  EXPECT_EQ(MaxY(polygons[2]), 80);
  EXPECT_EQ(MinY(polygons[4]), 20);
  EXPECT_EQ(MaxY(polygons[4]), 50);
}

TEST(AreaSeries, AnExplicitMaximumClipsTheAreaAndItsLabels) {
  const PlotRectangle plot{0, 0, 300, 100};
  const auto snapshot = MakeSnapshot(OfficeChartType::Area, {Series({2, 6, 2})}, {}, Labelled(4));
  OfficeDrawing drawing(400, 200);
  AddAreaSeries(drawing, snapshot, plot, ValueRange{0, 4, true, 1, false, true}, std::nullopt);
  const auto polygons = ShapesOfKind(drawing, Kind::Polygon);
  // With a cut, the outline is no second polygon but is drawn as separate lines, counted below.
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_TRUE(polygons[0].Clipped);
  // Cut flat at the top between x = 100 and 200; the base keeps its middle point.
  EXPECT_EQ(polygons[0].Shape->Points().size(), 7u);
  // The seven points are four along the top, at x = 50, 100, 200 and 250, and three along the
  // base, at 250, 150 and 50. Uncut, the value 6 would reach y = -50.
  EXPECT_EQ(MinY(polygons[0]), 0);
  // Top edge (two cut segments), base, and both sides.
  EXPECT_EQ(ShapesOfKind(drawing, Kind::Line).size(), 2u + 2 + 2);
  EXPECT_EQ(AllTexts(drawing), (std::vector<std::u16string>{u"2", u"2"}));
}

}  // namespace
