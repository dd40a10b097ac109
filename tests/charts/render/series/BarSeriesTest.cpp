/*
 * Tests how bar and column series become rectangles and how those are drawn. PlaceBarSeries
 * divides the plot into one slot per category, places the bars in it by gap, overlap and stacking,
 * and scales values by the range, which it works out itself when none is passed. AddBarSeries
 * takes the same inputs and adds the shapes to a drawing. Bars come back category by category and
 * in series order within each, and the indexes used in the checks rely on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "charts/ChartFixtures.h"
#include "charts/render/series/BarSeries.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"

namespace bar_series_test {

namespace {

using namespace marlune::charts;
using namespace marlune::charts::render;
using marlune::charts::testing::MakeLayout;
using marlune::charts::testing::MakeSeries;
using marlune::charts::testing::MakeSnapshot;

// X, Y, width and height: the plot runs from 42 to 284 across, and its base line is at 18 + 158 =
// 176.
constexpr PlotRectangle kPlot{42, 18, 242, 158};
// The range from 0 to 4 makes one unit 158 / 4 = 39.5 points high in kPlot.
constexpr ValueRange kZeroToFour{0, 4, true, 1, false, true};

// Gap and overlap are percentages of a bar's width; a negative overlap leaves space between
// neighbouring bars.
std::shared_ptr<const OfficeChartLayout> Bars(int gap, int overlap, bool reverse = false) {
  OfficeChartLayout::Settings settings;
  settings.ReverseCategoryAxis = reverse;
  return std::make_shared<const OfficeChartLayout>(OfficeChartLayout(settings).WithBarGeometry(gap, overlap));
}

TEST(BarSeries, TheWorkedColumnChart) {
  const OfficeChartSnapshot snapshot =
      MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"Sales", {1, 2, 3})});
  const auto bars = PlaceBarSeries(snapshot, kPlot, kZeroToFour, std::nullopt);
  ASSERT_EQ(bars.size(), 3u);
  const double slot = 242.0 / 3;
  // Y and height for the values 1, 2 and 3. The value 1 is 39.5 high, so its top is at 176 - 39.5
  // = 136.5.
  const double expected[3][2] = {{136.5, 39.5}, {97, 79}, {57.5, 118.5}};
  for (std::size_t i = 0; i < 3; ++i) {
    // The divisor is one bar plus a gap of 0.6 bars. The slot of 80.67 gives a bar of 50.42, and
    // half of what remains, 15.125, lies on either side.
    EXPECT_NEAR(bars[i].Width, slot / 1.6, 1e-9);
    EXPECT_NEAR(bars[i].X, 42 + slot * i + (slot - slot / 1.6) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(bars[i].Y, expected[i][0]);
    EXPECT_DOUBLE_EQ(bars[i].Height, expected[i][1]);
  }
  EXPECT_NEAR(bars[0].X, 57.125, 1e-3);

  marlune::core::drawing::OfficeDrawing drawing(360, 216);
  AddBarSeries(drawing, snapshot, kPlot, kZeroToFour, std::nullopt);
  ASSERT_EQ(drawing.ShapeElements().size(), 3u);
  const auto& shape = drawing.ShapeElements()[2]->Shape();
  EXPECT_EQ(shape.FillColor->ToRgbHex(), "3F64D7");
  EXPECT_FALSE(shape.StrokeColor.has_value());
}

// The expected widths follow slot / (1 + (n - 1) * (1 - overlap / 100) + gap / 100) for n bars
// side by side. Two bars at overlap -50 and gap 0 give 1 + 1.5 = 2.5; with one bar the overlap
// term drops out.
TEST(BarSeries, SlotGeometryOfGapAndOverlap) {
  const double slot = 242.0 / 2;
  {  // one series at gap 150: a 2.5th of the slot, centred; the overlap is ignored
    const auto bars = PlaceBarSeries(
        MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"a", {1, 2})}, {}, Bars(150, 100)), kPlot,
        kZeroToFour, std::nullopt);
    EXPECT_DOUBLE_EQ(bars[0].Width, slot / 2.5);
    EXPECT_DOUBLE_EQ(bars[0].X + bars[0].Width / 2, 42 + slot / 2);
  }
  {  // overlap 100: both on one place, the second after the first
    const auto bars =
        PlaceBarSeries(MakeSnapshot(OfficeChartType::ColumnClustered,
                                    {MakeSeries(u"a", {1, 2}), MakeSeries(u"b", {2, 1})}, {}, Bars(150, 100)),
                       kPlot, kZeroToFour, std::nullopt);
    ASSERT_EQ(bars.size(), 4u);
    // Both bars belong to the first category. The second series follows the first, so it is
    // painted over it where they overlap.
    EXPECT_EQ(bars[0].X, bars[1].X);
    EXPECT_EQ(bars[1].SeriesIndex, 1u);
  }
  {  // overlap -50: u = 2.5, half a bar between the two
    const auto bars =
        PlaceBarSeries(MakeSnapshot(OfficeChartType::ColumnClustered,
                                    {MakeSeries(u"a", {1, 2}), MakeSeries(u"b", {2, 1})}, {}, Bars(0, -50)),
                       kPlot, kZeroToFour, std::nullopt);
    const double t = slot / 2.5;
    EXPECT_DOUBLE_EQ(bars[0].Width, t);
    EXPECT_DOUBLE_EQ(bars[1].X - bars[0].X, 1.5 * t);
  }
  {  // a narrow plot keeps 2-point bars
    const auto bars =
        PlaceBarSeries(MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"a", {1, 2})}),
                       {0, 0, 1, 100}, kZeroToFour, std::nullopt);
    // The slot is 0.5 wide and the formula would give 0.31, so the minimum width of 2 takes over
    // and bars may be wider than their slot.
    EXPECT_EQ(bars[0].Width, 2);
  }
}

TEST(BarSeries, StacksAndShares) {
  const ValueRange range{-2, 7, false, 0, false, true};
  const PlotRectangle plot{0, 0, 100, 90};  // 10 points per unit
  const auto stacked = PlaceBarSeries(
      MakeSnapshot(OfficeChartType::ColumnStacked, {MakeSeries(u"a", {3}), MakeSeries(u"b", {-2}),
                                                    MakeSeries(u"gap", {NAN}), MakeSeries(u"c", {4})}),
      plot, range, std::nullopt);
  // Four series but three bars: the NaN takes no part in the stack, and c continues from 3 as if
  // that series were absent.
  ASSERT_EQ(stacked.size(), 3u);
  // Turns a bar back into its lowest and highest value: the top of the plot is 7 and 10 points are
  // one unit, so a bar from Y 40 to 70 spans 0 to 3.
  auto span = [&](const PlacedBar& bar) {
    return std::make_pair(7 - (bar.Y + bar.Height) / 10, 7 - bar.Y / 10);
  };
  EXPECT_EQ(span(stacked[0]), std::make_pair(0.0, 3.0));
  // Negative values stack downwards from zero on their own, without lowering the positive stack.
  EXPECT_EQ(span(stacked[1]), std::make_pair(-2.0, 0.0));
  EXPECT_EQ(span(stacked[2]), std::make_pair(3.0, 7.0));
  EXPECT_EQ(stacked[0].X, stacked[2].X);

  // 100 %: shares of 4, labels keep the data values; a zero category draws nothing.
  const auto percent = PlaceBarSeries(
      MakeSnapshot(OfficeChartType::BarStacked100, {MakeSeries(u"a", {1, 0}), MakeSeries(u"b", {3, 0})}),
      {0, 0, 100, 100}, ValueRange{0, 1, false, 0, true, true}, std::nullopt);
  ASSERT_EQ(percent.size(), 2u);
  EXPECT_DOUBLE_EQ(percent[0].X, 0);
  EXPECT_DOUBLE_EQ(percent[0].Width, 25);
  EXPECT_DOUBLE_EQ(percent[1].X, 25);
  EXPECT_DOUBLE_EQ(percent[1].Width, 75);
  // The geometry uses the share 3 / 4, but the bar still carries the raw 3 for its label.
  EXPECT_EQ(percent[1].Value, 3);

  // Clustered and stacked series of one plot: the stack takes one slot, at its first series' place.
  const auto shared = PlaceBarSeries(
      MakeSnapshot(OfficeChartType::ColumnClustered,
                   {MakeSeries(u"s1", {1}, OfficeChartType::ColumnStacked), MakeSeries(u"c", {1}),
                    MakeSeries(u"s2", {1}, OfficeChartType::ColumnStacked)}),
      plot, range, std::nullopt);
  ASSERT_EQ(shared.size(), 3u);
  // Indexes 0 and 2 are s1 and s2, which share the stack's slot; index 1 is the clustered series
  // in the next slot.
  EXPECT_EQ(shared[0].X, shared[2].X);
  EXPECT_LT(shared[0].X, shared[1].X);
}

TEST(BarSeries, ClampsAndOrientation) {
  OfficeChartLayout::Settings bounds;
  bounds.HorizontalAxisMinimum = 2;
  bounds.HorizontalAxisMaximum = 10;
  // No range is passed, so the axis bounds of the layout set it: 2 to 10 over 80 points. Zero lies
  // outside, so bars start at the minimum, and 50 is cut to 10.
  const auto bars = PlaceBarSeries(
      MakeSnapshot(OfficeChartType::BarClustered, {MakeSeries(u"a", {50, 1})}, {}, MakeLayout(bounds)),
      {0, 0, 80, 20}, std::nullopt, std::nullopt);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_DOUBLE_EQ(bars[0].X, 0);  // cut at the maximum: 2 to 10
  EXPECT_DOUBLE_EQ(bars[0].Width, 80);
  EXPECT_DOUBLE_EQ(bars[1].X, 0);  // below the minimum: 1 point at the minimum
  EXPECT_DOUBLE_EQ(bars[1].Width, 1);
  // Without reversal the first category is at the bottom; reversed on top.
  EXPECT_GT(bars[0].Y, bars[1].Y);
  // The range ends at 4, so the 5 is cut as well; that does not matter here, as the check compares
  // vertical places alone.
  const auto reversed = PlaceBarSeries(
      MakeSnapshot(OfficeChartType::BarClustered, {MakeSeries(u"a", {5, 1})}, {}, Bars(60, 0, true)),
      {0, 0, 80, 20}, kZeroToFour, std::nullopt);
  EXPECT_LT(reversed[0].Y, reversed[1].Y);
}

TEST(BarSeries, HatchedBarsInsideAndPastTheEdge) {
  OfficeChartPointStyle::Settings hatch;
  hatch.Hatch = OfficeChartHatchPattern::Horizontal;
  hatch.HatchColor = marlune::core::OfficeColor(0, 0, 0);
  const OfficeSeries series = MakeSeries(u"a", {2}).WithSeriesStyle(OfficeChartPointStyle(hatch));
  const OfficeChartSnapshot snapshot = MakeSnapshot(OfficeChartType::ColumnClustered, {series});
  marlune::core::drawing::OfficeDrawing inside(360, 216);
  AddBarSeries(inside, snapshot, kPlot, kZeroToFour, std::nullopt);
  // A hatched bar takes two elements because the pattern is laid over a separate fill.
  EXPECT_EQ(inside.Elements().size(), 2u);  // the white fill and the clipped hatch
  EXPECT_EQ(inside.ShapeElements()[0]->Shape().FillColor->ToRgbHex(), "FFFFFF");
  // Past the drawing's edge the bar keeps its fill but draws no hatch.
  marlune::core::drawing::OfficeDrawing narrow(10, 216);
  EXPECT_NO_THROW(AddBarSeries(narrow, snapshot, {9, 18, 1, 158}, kZeroToFour, std::nullopt));
  EXPECT_EQ(narrow.Elements().size(), 1u);
}

}  // namespace

}  // namespace bar_series_test
