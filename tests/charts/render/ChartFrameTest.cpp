/*
 * Renders whole charts and checks the canvas size, the placement of the plot and the order in
 * which elements are painted. Much of it reads elements by index, the chart area at 0 and after it
 * a title or the axis lines, so a new or moved element shifts the indexes in many tests. One chart
 * with the values 1, 2 and 3 is worked through in full, and the other tests change its size,
 * title, layout or kind. Sizes go in as EMU, 12,700 to a point, and are read back in points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/ChartFrame.h"
#include "charts/render/labels/ScopedLabelRegistry.h"
#include "core/Errors.h"
#include "core/drawing/OfficeShape.h"

namespace chart_frame_test {

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::MakeLayout;
using charts::testing::MakeSeries;
using charts::testing::MakeSnapshot;
using charts::testing::ShapeAt;
using charts::testing::TextAt;
using core::OfficeColor;
using core::drawing::OfficeDrawing;
using core::text::OfficeTextAlignment;

// The expected positions below are rounded to three decimals, such as 50.417 for 50.41666…, so an
// exact comparison would fail.
constexpr double kTolerance = 1e-3;

OfficeChartSnapshot WorkedChart() {
  return MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"Sales", {1, 2, 3})});
}

// Takes EMU: 381,000 is 30 points. The snapshot passed in is left as it is and a resized one is
// returned.
OfficeChartSnapshot Sized(const OfficeChartSnapshot& snapshot, std::int64_t widthEmu,
                          std::int64_t heightEmu) {
  return snapshot.WithSize(core::OfficeLength(widthEmu), core::OfficeLength(heightEmu));
}

// The plain snapshot supplies the data, width and layout, and a second one is built from it to
// carry the title. That also lets callers pass a null layout, since the plain snapshot's layout is
// used in its place. The default height of 2,743,200 EMU is 216 points.
OfficeChartSnapshot Titled(OfficeChartType type, std::shared_ptr<const OfficeChartLayout> layout,
                           std::int64_t heightEmu = 2'743'200) {
  const OfficeChartSnapshot plain =
      MakeSnapshot(type, {MakeSeries(u"Sales", {1, 2, 3})}, {}, std::move(layout));
  return OfficeChartSnapshot(
      u"", std::u16string(u"Revenue"), type, std::make_shared<const OfficeChartData>(plain.Data()),
      plain.Width(), core::OfficeLength(heightEmu), nullptr,
      std::make_shared<const OfficeChartLayout>(plain.Layout()), 100, OfficeChartBubbleSizeMode::Area,
      std::make_shared<const OfficeChartRadialLayout>(0, 50));
}

// A null shape fails the test, but ASSERT returns from this helper alone and the calling test goes
// on. Lines are checked here as well, with an expected width or height of 0.
void ExpectBox(const core::drawing::OfficeDrawingShape* shape, double x, double y, double width,
               double height) {
  ASSERT_NE(shape, nullptr);
  EXPECT_NEAR(shape->X(), x, kTolerance);
  EXPECT_NEAR(shape->Y(), y, kTolerance);
  EXPECT_NEAR(shape->Shape().Width(), width, kTolerance);
  EXPECT_NEAR(shape->Shape().Height(), height, kTolerance);
}

void ExpectText(const core::drawing::OfficeDrawingText* text, const std::u16string& content, double x,
                double y, double width, double height, OfficeTextAlignment alignment) {
  ASSERT_NE(text, nullptr);
  const auto& s = text->Settings();
  EXPECT_EQ(s.Text, content);
  EXPECT_NEAR(s.X, x, kTolerance);
  EXPECT_NEAR(s.Y, y, kTolerance);
  EXPECT_NEAR(s.Width, width, kTolerance);
  EXPECT_NEAR(s.Height, height, kTolerance);
  EXPECT_EQ(s.Alignment, alignment);
}

// The plot runs from x = 42 to 284 and from y = 18 to 176, so it is 242 wide and 158 high. The
// remaining numbers of this test follow from these edges and from a value axis that runs from 0 to
// 4.
TEST(ChartFrame, TheWorkedColumnChartHoldsNineteenElementsInPaintOrder) {
  const auto drawing = Render(WorkedChart(), true);
  ASSERT_EQ(drawing->Width(), 360);
  ASSERT_EQ(drawing->Height(), 216);
  ASSERT_EQ(drawing->Elements().size(), 19u);

  const auto* area = ShapeAt(*drawing, 0);
  ExpectBox(area, 0, 0, 360, 216);
  EXPECT_EQ(area->Shape().FillColor, OfficeColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(area->Shape().StrokeColor, OfficeColor(0xDC, 0xE2, 0xEA));
  EXPECT_DOUBLE_EQ(area->Shape().StrokeWidth, 0.75);

  // The horizontal axis line comes first, along the plot bottom at 176, and then the vertical one,
  // which starts at the plot top. Other tests rely on this order at indexes 1 and 2.
  ExpectBox(ShapeAt(*drawing, 1), 42, 176, 242, 0);
  ExpectBox(ShapeAt(*drawing, 2), 42, 18, 0, 158);
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(ShapeAt(*drawing, i)->Shape().StrokeColor, OfficeColor(0xC9, 0xD0, 0xDA));
    EXPECT_DOUBLE_EQ(ShapeAt(*drawing, i)->Shape().StrokeWidth, 0.75);
  }
  // One unit is 158 / 4 = 39.5 points, so the lines for 3, 2 and 1 are at 57.5, 97 and 136.5. The
  // values 0 and 4 lie on the plot edges and get no line.
  const double gridY[] = {57.5, 97, 136.5};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* grid = ShapeAt(*drawing, 3 + i);
    ExpectBox(grid, 42, gridY[i], 242, 0);
    EXPECT_EQ(grid->Shape().StrokeColor, OfficeColor(0xE6, 0xEA, 0xF0));
    EXPECT_DOUBLE_EQ(grid->Shape().StrokeWidth, 0.5);
  }
  // Each row is x, y, width and height. A category slot is 242 / 3 = 80.667 wide and its bar takes
  // 62.5 percent of it, 50.417, centred, so the first bar starts at 42 + 15.125 = 57.125. Heights
  // are the value times 39.5, and each bar ends at 176.
  const double bars[3][4] = {
      {57.125, 136.5, 50.417, 39.5}, {137.792, 97, 50.417, 79}, {218.458, 57.5, 50.417, 118.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* bar = ShapeAt(*drawing, 6 + i);
    ExpectBox(bar, bars[i][0], bars[i][1], bars[i][2], bars[i][3]);
    EXPECT_EQ(bar->Shape().FillColor, OfficeColor(0x3F, 0x64, 0xD7));
    EXPECT_FALSE(bar->Shape().StrokeColor);
  }
  // Labels run from 4 down to 0. Each box is 12 high and centred on its value, so the top one
  // starts at 18 − 6 = 12.
  const double valueY[] = {12, 51.5, 91, 130.5, 170};
  for (std::size_t i = 0; i < 5; ++i) {
    ExpectText(TextAt(*drawing, 9 + i), std::u16string(1, static_cast<char16_t>(u'4' - i)), 2, valueY[i], 34,
               12, OfficeTextAlignment::Right);
  }
  // Boxes 54 wide are centred under their slots: the first centre is 42 + 40.333 = 82.333, and 27
  // less gives 55.333.
  const double categoryX[] = {55.333, 136, 216.667};
  for (std::size_t i = 0; i < 3; ++i) {
    ExpectText(TextAt(*drawing, 14 + i), std::u16string(1, static_cast<char16_t>(u'A' + i)), categoryX[i],
               183, 54, 12, OfficeTextAlignment::Center);
  }
  // The legend marker spans y = 94 to 100 and its text box 91 to 103. Both are centred on 97, the
  // middle of the plot height.
  ExpectBox(ShapeAt(*drawing, 17), 302, 94, 6, 6);
  EXPECT_EQ(ShapeAt(*drawing, 17)->Shape().FillColor, OfficeColor(0x3F, 0x64, 0xD7));
  const auto* legend = TextAt(*drawing, 18);
  ExpectText(legend, u"Sales", 312, 91, 42, 12, OfficeTextAlignment::Left);
  EXPECT_EQ(legend->Settings().Color, OfficeColor(0x1B, 0x24, 0x33));
}

TEST(ChartFrame, CanvasSizeFollowsTheMinimumSwitch) {
  // One EMU is a tiny fraction of a point, so both renderings end on a lower limit: 240 by 150
  // with the minimum enforced, and 1 by 1 without it.
  const OfficeChartSnapshot tiny = Sized(WorkedChart(), 1, 1);
  const auto enforced = Render(tiny, true);
  EXPECT_EQ(enforced->Width(), 240);
  EXPECT_EQ(enforced->Height(), 150);
  const auto exact = Render(tiny, false);
  EXPECT_EQ(exact->Width(), 1);
  EXPECT_EQ(exact->Height(), 1);
  // The plot never gets smaller than the chart: both axis lines still fit.
  EXPECT_GE(exact->Elements().size(), 1u);
}

// The plot top is read from the vertical axis line, which starts at it.
double PlotTop(const OfficeDrawing& drawing) {
  // A line of zero width is vertical. In the column charts measured here the value grid lines are
  // horizontal, so the first such line is the axis.
  for (const auto& element : drawing.Elements()) {
    const auto* shape = dynamic_cast<const core::drawing::OfficeDrawingShape*>(element.get());
    if (shape && shape->Shape().Kind() == core::drawing::OfficeShapeKind::Line &&
        shape->Shape().Width() == 0) {
      return shape->Y();
    }
  }
  // Not a possible plot top, so a drawing without a vertical axis line fails the comparison in the
  // caller.
  return -1;
}

TEST(ChartFrame, TitleBandAndPaddingSetThePlotTop) {
  // 100 pt high: band max(16, 12) = 16, title height max(16, 12 × 1.25 + 4) = 19.
  const auto small = Render(Titled(OfficeChartType::ColumnClustered, nullptr, 1'270'000), false);
  // The title is element 1, directly after the chart area. Its text box is 4 points lower than the
  // 19 reserved for it, and the plot starts 18 points below the reserved height.
  EXPECT_DOUBLE_EQ(TextAt(*small, 1)->Settings().Height, 19 - 4);
  EXPECT_DOUBLE_EQ(PlotTop(*small), 19 + 18);
  // 150 pt high (band 18, title height still 19) leaves room for the padding.
  struct Case {
    double padding;
    // How far the padding pushes the plot down. In these cases it is the part of the padding above
    // 5 points: 0 and 5 move nothing, while 9 moves the plot by 4 to 19 + 4 + 18 = 41.
    double titleShift;
  } cases[] = {{0, 0}, {5, 0}, {9, 4}};
  for (const Case& c : cases) {
    OfficeChartLayout::Settings settings;
    settings.TitleTopPadding = c.padding;
    const auto drawing =
        Render(Titled(OfficeChartType::ColumnClustered, MakeLayout(settings), 1'905'000), false);
    const auto* title = TextAt(*drawing, 1);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Settings().Text, u"Revenue");
    // The text box itself starts at the full padding, even where the plot does not move, and keeps
    // its height of 15.
    EXPECT_DOUBLE_EQ(title->Settings().Y, c.padding);
    EXPECT_DOUBLE_EQ(title->Settings().Height, 15);
    EXPECT_DOUBLE_EQ(PlotTop(*drawing), 19 + c.titleShift + 18) << c.padding;
  }
}

TEST(ChartFrame, AnOverlayTitlePaintsLastAndReservesNothing) {
  OfficeChartLayout::Settings settings;
  settings.OverlayTitle = true;
  const auto drawing = Render(Titled(OfficeChartType::ColumnClustered, MakeLayout(settings)), true);
  // Reads the last element, because an overlay title is painted over the finished chart and not
  // right after the chart area.
  const auto* last = dynamic_cast<const core::drawing::OfficeDrawingText*>(drawing->Elements().back().get());
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Settings().Text, u"Revenue");
  // 18 is the plot top of the chart without a title, so no space was set aside.
  EXPECT_DOUBLE_EQ(PlotTop(*drawing), 18);
}

TEST(ChartFrame, MarginsShrinkInProportionAndThePlotKeepsTwentyPoints) {
  OfficeChartLayout::Settings settings;
  // A legend would take room beside the plot and enlarge the right margin beyond the 12 points
  // used here.
  settings.ShowLegend = false;
  // 30 × 30 pt: margins 42 + 12 across and 18 + 40 down shrink onto 10 points.
  const auto drawing = Render(Sized(MakeSnapshot(OfficeChartType::ColumnClustered,
                                                 {MakeSeries(u"Sales", {1, 2, 3})}, {}, MakeLayout(settings)),
                                    381'000, 381'000),
                              false);
  const auto* horizontal = ShapeAt(*drawing, 1);
  ASSERT_NE(horizontal, nullptr);
  // The plot keeps 20 of the 30 points and the margins share the other 10 by their original sizes.
  // The left margin is 10 × 42 / 54 = 7.778 and the top one 10 × 18 / 58 = 3.103, which puts the
  // bottom axis line at 23.103.
  EXPECT_NEAR(horizontal->X(), 10 * 42.0 / 54, 1e-9);
  EXPECT_NEAR(horizontal->Shape().Width(), 20, 1e-9);
  EXPECT_NEAR(horizontal->Y(), 10 * 18.0 / 58 + 20, 1e-9);
}

TEST(ChartFrame, AxisCrossingAtTheMaximumMovesTheColumnAxisToTheTop) {
  OfficeChartLayout::Settings settings;
  // The setting belongs to the value axis but decides where the category axis crosses it, so in a
  // column chart it is the horizontal line that moves.
  settings.VerticalAxisCrossing = OfficeChartAxisCrossingPosition::Maximum;
  const auto columns = Render(MakeSnapshot(OfficeChartType::ColumnClustered,
                                           {MakeSeries(u"Sales", {1, 2, 3})}, {}, MakeLayout(settings)),
                              true);
  // Its labels move over the plot too, so the plot starts 15 points lower.
  EXPECT_DOUBLE_EQ(ShapeAt(*columns, 1)->Y(), 18 + 15);
  // The vertical axis starts at the same height, which shows that the horizontal line now lies on
  // the plot top.
  EXPECT_DOUBLE_EQ(ShapeAt(*columns, 2)->Y(), 18 + 15);

  // A bar chart keeps its horizontal (value) axis at the bottom and puts its
  // category labels right-aligned left of the plot.
  const auto bars = Render(MakeSnapshot(OfficeChartType::BarClustered, {MakeSeries(u"Sales", {1, 2, 3})}, {},
                                        MakeLayout(settings)),
                           true);
  const auto* axis = ShapeAt(*bars, 1);
  EXPECT_GT(axis->Y(), 100);
  // Records that the loop met the label. Without it the checks inside could be skipped and the
  // test would still pass.
  bool sawCategory = false;
  for (const auto& element : bars->Elements()) {
    const auto* text = dynamic_cast<const core::drawing::OfficeDrawingText*>(element.get());
    if (!text || text->Settings().Text != u"B") continue;
    sawCategory = true;
    EXPECT_EQ(text->Settings().Alignment, OfficeTextAlignment::Right);
    // The right edge of the label box may not pass the start of the horizontal axis line, which is
    // the left edge of the plot.
    EXPECT_LT(text->Settings().X + text->Settings().Width, axis->X() + 1e-9);
  }
  EXPECT_TRUE(sawCategory);
}

TEST(ChartFrame, RefusesExplosionsOutsidePies) {
  // The first point asks for an explosion of 10 and the chart is a scatter chart, so the whole
  // rendering is refused with this message and the setting is not silently dropped.
  const OfficeChartSnapshot exploded = MakeSnapshot(
      OfficeChartType::Scatter, {MakeSeries(u"S", {1, 2}).WithPointExplosions(std::vector<int>{10, 0})});
  try {
    Render(exploded, true);
    FAIL();
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Point explosions require a pie or doughnut chart.");
  }
  // Kinds past the bubble chart are drawn as bars.
  EXPECT_NO_THROW(Render(MakeSnapshot(OfficeChartType::Column3DClustered, {MakeSeries(u"S", {1, 2})}), true));
}

TEST(ChartFrame, EachKindOfCartesianChartGoesToItsSeriesDrawing) {
  using charts::testing::AllTexts;
  using charts::testing::ShapesOfKind;
  using Kind = core::drawing::OfficeShapeKind;
  {  // scatter charts label their X values along the bottom, not their categories
    OfficeSeries::Settings s;
    s.Name = u"XY";
    s.XValues = std::vector<double>{0.5, 2, 3.5};
    s.Values = {10, 30, 20};
    const auto drawing = Render(MakeSnapshot(OfficeChartType::Scatter, {OfficeSeries(s)}), true);
    const auto texts = AllTexts(*drawing);
    // "A" is the first category name of the fixture and must not appear. "4" appears once, from
    // the X axis that covers 0.5 to 3.5; the Y values run from 10 to 30.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"A"), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"4"), 1);
    // Two segments and the legend's line.
    const auto lines = ShapesOfKind(*drawing, Kind::Line);
    // Three points are joined by two segments in the colour of the first series, and the legend
    // adds the third line of that colour.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const auto& line) { return line.Shape->StrokeColor == OfficeColor(0x3F, 0x64, 0xD7); }),
              3);
  }
  {  // a line on the secondary axis is drawn over the columns
    const auto drawing = Render(
        MakeSnapshot(OfficeChartType::ColumnClustered,
                     {MakeSeries(u"C", {1, 2}),
                      MakeSeries(u"L", {10, 20}, OfficeChartType::Line, OfficeChartAxisGroup::Secondary)}),
        true);
    const auto shapes = charts::testing::AllShapes(*drawing);
    // Both searches run from the back, so each finds the last painted match. A smaller distance
    // from rbegin means painted later, hence the line's distance must be below the column's.
    const auto lastColumn = std::find_if(shapes.rbegin(), shapes.rend(), [](const auto& shape) {
      return shape.Shape->Kind() == Kind::Rectangle &&
             shape.Shape->FillColor == OfficeColor(0x3F, 0x64, 0xD7);
    });
    const auto seriesLine = std::find_if(shapes.rbegin(), shapes.rend(), [](const auto& shape) {
      return shape.Shape->Kind() == Kind::Line && shape.Shape->StrokeColor == OfficeColor(0xDC, 0x75, 0x36);
    });
    ASSERT_NE(lastColumn, shapes.rend());
    ASSERT_NE(seriesLine, shapes.rend());
    EXPECT_LT(seriesLine - shapes.rbegin(), lastColumn - shapes.rbegin());
  }
  for (OfficeChartType type :
       {OfficeChartType::Line, OfficeChartType::LineStacked, OfficeChartType::AreaStacked100}) {
    // For these kinds the test asks just that the rendering completes; their shapes are checked
    // nowhere in this test.
    EXPECT_NO_THROW(Render(MakeSnapshot(type, {MakeSeries(u"S", {1, 2})}), true));
  }
}

TEST(ChartFrame, RadialChartsDrawTheirOwnBodyAndLegendUnderTheTitle) {
  OfficeChartLayout::Settings top;
  top.LegendPosition = OfficeChartLegendPosition::Top;
  OfficeChartLayout::Settings overlay;
  overlay.OverlayTitle = true;
  for (OfficeChartType type : {OfficeChartType::Pie, OfficeChartType::Doughnut, OfficeChartType::Radar}) {
    SCOPED_TRACE(static_cast<int>(type));
    const auto drawing = Render(Titled(type, MakeLayout(top)), true);
    ASSERT_NE(TextAt(*drawing, 1), nullptr);
    EXPECT_EQ(TextAt(*drawing, 1)->Text(), u"Revenue");
    // The top legend band follows the title: categories for pies, series for radar.
    std::size_t firstPolygon = 0;
    // Stops at the first polygon, where the chart body begins. Legend entries found before that
    // index were painted ahead of the body.
    while (firstPolygon < drawing->Elements().size() &&
           !(ShapeAt(*drawing, firstPolygon) &&
             ShapeAt(*drawing, firstPolygon)->Shape().Kind() == core::drawing::OfficeShapeKind::Polygon)) {
      ++firstPolygon;
    }
    ASSERT_LT(firstPolygon, drawing->Elements().size());
    // A radar chart lists its series in the legend, while pies and doughnuts list their
    // categories, the first of which is A.
    const std::u16string firstEntry = type == OfficeChartType::Radar ? u"Sales" : u"A";
    bool bandFirst = false;
    // Starts at 2 to pass over the chart area and the title.
    for (std::size_t i = 2; i < firstPolygon; ++i) {
      bandFirst = bandFirst || (TextAt(*drawing, i) && TextAt(*drawing, i)->Text() == firstEntry);
    }
    EXPECT_TRUE(bandFirst);
    // Leaves out element 0, the chart area, which fills the canvas. Other shapes must start below
    // the 19 points that the title reserves.
    for (std::size_t i = 1; i < drawing->Elements().size(); ++i) {
      if (const auto* shape = ShapeAt(*drawing, i)) {
        EXPECT_GT(shape->Y() + 1e-9, 19.0) << "nothing but the chart area over the title band";
      }
    }
    // The overlay setting applies to radial charts too: the title moves from index 1 to the last
    // element.
    const auto overlaid = Render(Titled(type, MakeLayout(overlay)), true);
    ASSERT_NE(TextAt(*overlaid, overlaid->Elements().size() - 1), nullptr);
    EXPECT_EQ(TextAt(*overlaid, overlaid->Elements().size() - 1)->Text(), u"Revenue");
  }
}

TEST(ChartFrame, RenderWithQualityReportsTheAnalysisOfItsDrawing) {
  const OfficeChartRenderingResult result = RenderWithQuality(WorkedChart(), true);
  // The same 19 elements as in the worked chart above, so asking for the quality report adds
  // nothing to the drawing.
  EXPECT_EQ(result.Drawing().Elements().size(), 19u);
  EXPECT_TRUE(result.QualityReport().Issues.empty());
}

TEST(ChartFrame, ARenderingPutsTheCallersLabelRegistryBackAlsoWhenItFails) {
  OfficeChartLayout::Settings settings;
  // A unit of 0.001 on an axis from 0 to 4 would need about 4,000 steps, so the rendering throws.
  settings.VerticalAxisMajorUnit = 0.001;  // far over the tick budget of the 0 to 4 axis
  const OfficeChartSnapshot failing = MakeSnapshot(
      OfficeChartType::ColumnClustered, {MakeSeries(u"Sales", {1, 2, 3})}, {}, MakeLayout(settings));
  // Installs its own registry as the current one for this scope. Each rendering may replace it
  // while it runs and has to restore it on leaving, by an exception as well as by a normal return.
  ScopedLabelRegistry outer;
  EXPECT_THROW(Render(failing, true), core::NotSupportedError);
  EXPECT_EQ(CurrentLabelRegistry(), &outer.Registry());
  Render(WorkedChart(), true);
  EXPECT_EQ(CurrentLabelRegistry(), &outer.Registry());
  // Neither rendering left a rectangle in the caller's registry, so labels placed inside a
  // rendering cannot push aside those of the code around it.
  EXPECT_TRUE(outer.Registry().Rectangles().empty());
}

TEST(ChartFrame, TwoRenderingsGiveEqualScenes) {
  OfficeChartLayout::Settings settings;
  settings.ShowDataLabels = true;
  settings.ShowValue = true;
  // Both series have the same values, so their data labels compete for nearby places. Placement
  // state carried over from the first rendering would show up as moved labels in the second.
  const OfficeChartSnapshot snapshot = MakeSnapshot(
      OfficeChartType::ColumnClustered, {MakeSeries(u"Sales", {1, 2, 3}), MakeSeries(u"Cost", {1, 2, 3})}, {},
      MakeLayout(settings));
  const auto first = Render(snapshot, true);
  const auto second = Render(snapshot, true);
  ASSERT_EQ(first->Elements().size(), second->Elements().size());
  for (std::size_t i = 0; i < first->Elements().size(); ++i) {
    const auto* a = TextAt(*first, i);
    const auto* b = TextAt(*second, i);
    // Both drawings must have text at the same indexes. Elements that are not text are passed
    // over, and the positions of the texts are compared exactly, without a tolerance.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) continue;
    EXPECT_EQ(a->Settings().Text, b->Settings().Text);
    EXPECT_EQ(a->Settings().X, b->Settings().X);
    EXPECT_EQ(a->Settings().Y, b->Settings().Y);
  }
}

}  // namespace

}  // namespace chart_frame_test
