/*
 * Draws scatter, bubble and mixed column, line and area series into a drawing and reads back the
 * shapes and texts that result. Small builders make the series, the axis window and the snapshot;
 * a test then calls one drawing function and sorts the output by shape kind. Because the plot is a
 * 100 by 100 square at the origin, expected coordinates can be worked out as percentages of the
 * axis ranges. The tests rely on draw order wherever they index into the shapes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/series/MixedSeries.h"
#include "charts/render/series/RenderableSeries.h"
#include "charts/render/series/ScatterSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace scatter_mixed_series_test {

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::AllShapes;
using charts::testing::AllTexts;
using charts::testing::LineEnds;
using charts::testing::MakeLayout;
using charts::testing::MakeSeries;
using charts::testing::MakeSnapshot;
using charts::testing::ShapesOfKind;
using core::OfficePoint;
using core::drawing::OfficeDrawing;
using Kind = core::drawing::OfficeShapeKind;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr PlotRectangle kPlot{0, 0, 100, 100};

// Leaves the colour and the bubble sizes unset, so a series made here is a plain X/Y one. The two
// vectors are paired by index, and a NaN in the second one makes a gap.
OfficeSeries XySeries(std::vector<double> x, std::vector<double> y, bool markers = false) {
  OfficeSeries::Settings s;
  s.Name = u"S";
  s.XValues = std::move(x);
  s.Values = std::move(y);
  s.ShowMarkers = markers;
  return OfficeSeries(std::move(s));
}

// Builds the snapshot twice: the fixture fills in the data, size and layout, and the second
// construction takes these over to add the bubble scale and size mode, which the fixture call does
// not pass.
OfficeChartSnapshot Scatter(std::vector<OfficeSeries> series, std::shared_ptr<const OfficeChartLayout> layout,
                            double bubbleScale = 100,
                            OfficeChartBubbleSizeMode mode = OfficeChartBubbleSizeMode::Area) {
  const OfficeChartSnapshot plain = MakeSnapshot(OfficeChartType::Scatter, std::move(series), {}, layout);
  return OfficeChartSnapshot(
      u"", std::nullopt, OfficeChartType::Scatter, std::make_shared<const OfficeChartData>(plain.Data()),
      plain.Width(), plain.Height(), nullptr, std::make_shared<const OfficeChartLayout>(plain.Layout()),
      bubbleScale, mode, std::make_shared<const OfficeChartRadialLayout>(0, 50));
}

// Giving a maximum also pins that axis's minimum to 0, which makes positions easy to compute.
// Without one both bounds stay unset and the axis follows the data. The two axes are independent.
std::shared_ptr<const OfficeChartLayout> Window(std::optional<double> xMax, std::optional<double> yMax,
                                                bool labels = false) {
  OfficeChartLayout::Settings settings;
  settings.HorizontalAxisMinimum = xMax ? std::optional(0.0) : std::nullopt;
  settings.HorizontalAxisMaximum = xMax;
  settings.VerticalAxisMinimum = yMax ? std::optional(0.0) : std::nullopt;
  settings.VerticalAxisMaximum = yMax;
  settings.ShowDataLabels = labels;
  settings.ShowValue = labels;
  return MakeLayout(settings);
}

TEST(ScatterSeries, CategoriesStandInForMissingXValues) {
  // A category that is not a number falls back to its 1-based position, so "abc" in third place
  // becomes 3. Exponents are understood and surrounding blanks are ignored.
  EXPECT_EQ(GetScatterXValues({u"1", u"2.5", u"abc", u"1e3", u" 7 "}),
            (std::vector<double>{1, 2.5, 3, 1000, 7}));
  // A series without X values adds the default ones to the pool of the others'.
  const OfficeSeries own = XySeries({10, 20}, {1, 2});
  const OfficeSeries plain = MakeSeries(u"P", {3, 4});
  // One series brings 10 and 20, and the one without X values takes the defaults 1 and 2, so the
  // pooled range is 1 to 20 and not 10 to 20.
  const ValueRange range = GetScatterXRange({&own, &plain}, {1, 2});
  EXPECT_EQ(range.Minimum, 1);
  EXPECT_EQ(range.Maximum, 20);
}

TEST(ScatterSeries, GapsBreakTheLineAndALonePointDrawsNone) {
  // X 0 to 6 and Y 0 to 6 by the axis bounds' nice scale; no bounds, so unclipped.
  const auto snapshot =
      Scatter({XySeries({0, 1, 2, 3, 4, 5, 6}, {1, kNaN, 3, 4, kNaN, 6, kNaN}, true)}, Window({}, {}));
  OfficeDrawing drawing(200, 200);
  AddScatterSeries(drawing, snapshot, kPlot, kPlot, ValueRange{0, 10, true, 2, false, true}, std::nullopt,
                   std::nullopt);
  // The finite values sit at X = 0, 2, 3 and 5. Only 2 and 3 are neighbours, so there is one
  // segment, yet all four points get a marker: a point between two gaps stays visible only through
  // its marker.
  EXPECT_EQ(ShapesOfKind(drawing, Kind::Line).size(), 1u);
  EXPECT_EQ(ShapesOfKind(drawing, Kind::Ellipse).size(), 4u);
}

TEST(ScatterSeries, AnExplicitMaximumEndsTheLineOnTheTopEdgeAndDropsMarkersAbove) {
  // X 0 to 10, Y 0 to 4: (0, 1) to (10, 5) leaves through the top at x = 75.
  const auto snapshot = Scatter({XySeries({0, 10}, {1, 5}, true)}, Window(10, 4, true));
  OfficeDrawing drawing(200, 200);
  AddScatterSeries(drawing, snapshot, kPlot, kPlot, std::nullopt, std::nullopt, std::nullopt);
  const auto lines = ShapesOfKind(drawing, Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].Clipped);
  const auto [start, end] = LineEnds(lines[0]);
  // On 0 to 4 the value 1 lies a quarter of the way up, and Y grows downwards, so it is drawn at
  // 75. The line rises by 4 and reaches the maximum after 3 of these, which is three quarters of
  // the width.
  EXPECT_EQ(start, (OfficePoint{0, 75}));
  EXPECT_NEAR(end.X, 75, 1e-9);
  EXPECT_NEAR(end.Y, 0, 1e-9);
  // Lines are cut but points are not: the value 5 lies above the maximum and loses both its marker
  // and its label, which leaves only the label "1".
  EXPECT_EQ(ShapesOfKind(drawing, Kind::Ellipse).size(), 1u);
  EXPECT_EQ(AllTexts(drawing), std::vector<std::u16string>{u"1"});
}

TEST(ScatterSeries, BubblesScaleByAreaOrWidthAndSizeZeroKeepsItsLabel) {
  OfficeSeries::Settings s;
  s.Name = u"B";
  s.XValues = std::vector<double>{1, 2, 3};
  s.Values = {1, 2, 3};
  s.BubbleSizes = std::vector<double>{1, 4, 0};
  const OfficeSeries bubbles(s);
  // With a largest size of 4 drawn 40 wide, size 1 is 40 * sqrt(1 / 4) = 20 wide by area and 40 *
  // 1 / 4 = 10 by width. The largest bubble is 40 in both modes, and size 0 adds no ellipse.
  for (const auto& [mode, small] : {std::pair{OfficeChartBubbleSizeMode::Area, 20.0},
                                    std::pair{OfficeChartBubbleSizeMode::Width, 10.0}}) {
    OfficeDrawing drawing(200, 200);
    const core::OfficeColor blue(0, 0, 0xFF);
    AddBubbleMarker(drawing, bubbles, 0, {50, 50}, 4, 40, mode, blue);
    AddBubbleMarker(drawing, bubbles, 1, {50, 50}, 4, 40, mode, blue);
    AddBubbleMarker(drawing, bubbles, 2, {50, 50}, 4, 40, mode, blue);
    const auto ellipses = ShapesOfKind(drawing, Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_DOUBLE_EQ(ellipses[0].Shape->Width(), small);
    EXPECT_DOUBLE_EQ(ellipses[1].Shape->Width(), 40);
    // Bubbles are centred on their point: 50 - 40 / 2 = 30.
    EXPECT_DOUBLE_EQ(ellipses[1].X, 30);
  }
  // Labels do not depend on a visible bubble. At scale 100 the bubble of size 0 is left out and at
  // scale 0 all three are, but three labels are written both times.
  for (const auto& [scale, drawn] : {std::pair{100.0, 2u}, std::pair{0.0, 0u}}) {
    OfficeDrawing drawing(200, 200);
    AddScatterSeries(drawing, Scatter({bubbles}, Window({}, {}, true), scale), kPlot, kPlot, std::nullopt,
                     std::nullopt, std::nullopt);
    EXPECT_EQ(ShapesOfKind(drawing, Kind::Ellipse).size(), drawn);
    EXPECT_EQ(AllTexts(drawing).size(), 3u);
  }
}

TEST(MixedSeries, ColumnsWithASecondaryLineEachUseTheirOwnRange) {
  // Columns of 1 and 2 on 0 to 4; a line of 10 and 20 on 0 to 20, over them.
  const auto snapshot =
      MakeSnapshot(OfficeChartType::ColumnClustered,
                   {MakeSeries(u"C", {1, 2}),
                    MakeSeries(u"L", {10, 20}, OfficeChartType::Line, OfficeChartAxisGroup::Secondary)});
  OfficeDrawing drawing(200, 200);
  // The secondary range is passed before the primary one. Swapped, the columns would be measured
  // on 0 to 20 and the line would run far above its axis.
  AddMixedCartesianSeries(drawing, snapshot, kPlot, kPlot, true, ValueRange{0, 20, true, 5, false, true},
                          ValueRange{0, 4, true, 1, false, true}, 0);
  const auto shapes = AllShapes(drawing);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].Shape->Kind(), Kind::Rectangle);
  // On 0 to 4 the tops of 1 and 2 lie at 75 and 50. The line's 10 and 20 on 0 to 20 lie at 50 and
  // 0, and its X values are the centres of two slots of 50, at 25 and 75.
  EXPECT_DOUBLE_EQ(shapes[0].Y, 75);
  EXPECT_DOUBLE_EQ(shapes[1].Y, 50);
  EXPECT_EQ(LineEnds(shapes[2]), std::make_pair(OfficePoint{25, 50}, OfficePoint{75, 0}));
}

TEST(MixedSeries, EachSeriesIsDrawnOnceByItsOwnKind) {
  const ValueRange range{0, 4, true, 1, false, true};
  {  // one kind on two axes: columns only, each group clustered on its own
    const auto snapshot = MakeSnapshot(
        OfficeChartType::ColumnClustered,
        {MakeSeries(u"P", {1, 2}), MakeSeries(u"S", {3, 4}, std::nullopt, OfficeChartAxisGroup::Secondary)});
    OfficeDrawing drawing(200, 200);
    AddMixedCartesianSeries(drawing, snapshot, kPlot, kPlot, true, range, range, 0);
    const auto shapes = AllShapes(drawing);
    ASSERT_EQ(shapes.size(), 4u);
    for (const auto& shape : shapes) EXPECT_EQ(shape.Shape->Kind(), Kind::Rectangle);
    // Each group paints its two columns together, so indexes 0 and 2 both belong to the first
    // category. In a shared cluster they would stand side by side.
    EXPECT_DOUBLE_EQ(shapes[0].X, shapes[2].X);  // the groups overlap rather than share a cluster
  }
  {  // areas lie behind the columns whatever the series order
    const auto snapshot =
        MakeSnapshot(OfficeChartType::ColumnClustered,
                     {MakeSeries(u"C", {1, 2}), MakeSeries(u"A", {2, 3}, OfficeChartType::Area)});
    OfficeDrawing drawing(200, 200);
    AddMixedCartesianSeries(drawing, snapshot, kPlot, kPlot, false, range, range, 0);
    const auto shapes = AllShapes(drawing);
    ASSERT_FALSE(shapes.empty());
    // The column series comes first in the snapshot, yet the area polygon is the first shape.
    // Drawn later, it would cover the columns.
    EXPECT_EQ(shapes.front().Shape->Kind(), Kind::Polygon);
    EXPECT_EQ(shapes.back().Shape->Kind(), Kind::Rectangle);
  }
  {  // scatter series mixed into category axes are neither drawn nor listed
    const auto snapshot =
        MakeSnapshot(OfficeChartType::ColumnClustered,
                     {MakeSeries(u"C", {1, 2}), MakeSeries(u"X", {2, 3}, OfficeChartType::Scatter)});
    OfficeDrawing drawing(200, 200);
    AddMixedCartesianSeries(drawing, snapshot, kPlot, kPlot, false, range, range, 0);
    // The two shapes are the columns of "C". The legend applies the same exclusion, so it has no
    // entry for a series that the plot does not show.
    EXPECT_EQ(AllShapes(drawing).size(), 2u);
    ASSERT_EQ(GetRenderableLegendSeries(snapshot).size(), 1u);
    EXPECT_EQ(GetRenderableLegendSeries(snapshot)[0]->Name(), u"C");
  }
}

}  // namespace

}  // namespace scatter_mixed_series_test
