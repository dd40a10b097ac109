/*
 * Checks how colours, widths and marker sizes are resolved from point, series and chart settings,
 * and how hatch lines are laid over a box. The functions under test return plain values, so
 * nothing is drawn; each case sets only the settings whose fallback it looks at. Lengths are in
 * units of 12700 per point, while the results are in points.
 */
#include <gtest/gtest.h>

#include "charts/ChartFixtures.h"
#include "charts/render/series/HatchLines.h"
#include "charts/render/series/SeriesColors.h"

namespace {

using namespace marlune::charts;
using namespace marlune::charts::render;
using marlune::charts::testing::MakeSeries;
using marlune::charts::testing::MakeSnapshot;
using marlune::core::OfficeColor;
using marlune::core::OfficeLength;

// Takes a plain function pointer, so only lambdas without captures can be passed. That is why the
// callers build their colours inside the lambda instead of using the local ones.
OfficeSeries WithSettings(void (*set)(OfficeSeries::Settings&)) {
  OfficeSeries::Settings s;
  s.Values = {1, 2, 3};
  set(s);
  return OfficeSeries(s);
}

OfficeChartPointStyle FillStyle(OfficeColor color) {
  OfficeChartPointStyle::Settings s;
  s.FillColor = color;
  return OfficeChartPointStyle(s);
}

TEST(SeriesColors, PointColoursFallBackInOrder) {
  const OfficeChartStyle& style = *OfficeChartStyle::SharedDefault();
  const OfficeColor red(255, 0, 0);
  const OfficeColor green(0, 255, 0);
  OfficeSeries series = WithSettings([](OfficeSeries::Settings& s) {
    s.Color = OfficeColor(0, 0, 255);
    s.PointColors =
        std::vector<std::optional<OfficeColor>>{std::nullopt, OfficeColor(255, 0, 0), std::nullopt};
  });
  series = series.WithPointStyles(
      std::vector<std::optional<OfficeChartPointStyle>>{std::nullopt, std::nullopt, FillStyle(green)});
  // Full form: the explicit series colour for every point without its own.
  EXPECT_EQ(GetPointColor(style, 0, series), OfficeColor(0, 0, 255));
  EXPECT_EQ(GetPointColor(style, 1, series), red);
  // This point has no entry of its own in the point colours, so the fill of its point style
  // applies before the series colour does.
  EXPECT_EQ(GetPointColor(style, 2, series), green);
  EXPECT_EQ(GetCategoryPointColors(style, series, 3),
            (std::vector<OfficeColor>{OfficeColor(0, 0, 255), red, green}));
  // Palette by point without an explicit colour; the fallback form.
  EXPECT_EQ(GetPointColor(style, 2, MakeSeries(u"s", {1, 2, 3})), style.GetSeriesColor(2));
  // Given only the list of point colours, the function cannot see the blue of the series, so an
  // unset entry falls back to the palette.
  EXPECT_EQ(GetPointColor(style, 0, series.PointColors()), style.GetSeriesColor(0));
  // Index 7 is past the end of the three entries and counts as unset, not as an error.
  EXPECT_EQ(GetPointColor(series.PointColors(), green, 7), green);
  EXPECT_EQ(GetSeriesColor(style, 1, {MakeSeries(u"a", {1}), series}), OfficeColor(0, 0, 255));
  // The list holds one series, so index 5 has none to ask and the palette answers.
  EXPECT_EQ(GetSeriesColor(style, 5, {series}), style.GetSeriesColor(5));
}

TEST(SeriesColors, WidthsAndMarkerSizes) {
  const OfficeSeries tiny = WithSettings([](OfficeSeries::Settings& s) {
    s.MarkerSize = OfficeLength(6'350);  // half a point
    s.StrokeWidth = OfficeLength(127);   // a hundredth of a point
  });
  // The stored size of 0.5 points is raised to the minimum of 1. The second argument is the
  // default and counts only for a series without its own size, as in the third check.
  EXPECT_EQ(GetMarkerDiameter(tiny, 4), 1);
  // The stored width of 0.01 points is raised to the minimum of 0.1.
  EXPECT_EQ(GetSeriesStrokeWidth(tiny, 2), 0.1);
  EXPECT_EQ(GetMarkerDiameter(MakeSeries(u"s", {1}), 4), 4);
  OfficeChartPointStyle::Settings outline;
  outline.OutlineWidth = OfficeLength(38'100);
  // 38,100 units are 3 points. The outline width of the series style wins over the stroke width of
  // the series itself.
  EXPECT_EQ(GetSeriesStrokeWidth(tiny.WithSeriesStyle(OfficeChartPointStyle(outline)), 2), 3);
}

TEST(SeriesColors, AreaPointStylesAreReportedOnlyForAreas) {
  OfficeChartPointStyle::Settings join;
  join.OutlineJoin = marlune::core::drawing::OfficeStrokeLineJoin::Round;
  const std::vector<std::optional<OfficeChartPointStyle>> styles{OfficeChartPointStyle(join), std::nullopt};
  const OfficeSeries styled = MakeSeries(u"s", {1, 2}).WithPointStyles(styles);
  EXPECT_TRUE(HasUnsupportedAreaPointStyles(MakeSnapshot(OfficeChartType::AreaStacked, {styled})));
  EXPECT_FALSE(HasUnsupportedAreaPointStyles(MakeSnapshot(OfficeChartType::ColumnClustered, {styled})));
  // The first point does have a style, but one that sets nothing. Such a style must not count as
  // unsupported, so testing merely for its presence would be wrong.
  const OfficeSeries empty = MakeSeries(u"s", {1, 2})
                                 .WithPointStyles(std::vector<std::optional<OfficeChartPointStyle>>{
                                     OfficeChartPointStyle({}), std::nullopt});
  EXPECT_FALSE(HasUnsupportedAreaPointStyles(MakeSnapshot(OfficeChartType::Area, {empty})));
}

TEST(SeriesColors, CompositesOverTheBackground) {
  // At alpha 128 the white background keeps (255 - 128) / 255 of its weight, so green and blue
  // become 127. The result is opaque whatever the alpha of the fill.
  EXPECT_EQ(CompositeLabelFill(OfficeColor(255, 255, 255), OfficeColor(255, 0, 0, 128)),
            OfficeColor(255, 127, 127, 255));
  EXPECT_EQ(CompositeLabelFill(OfficeColor(1, 2, 3), OfficeColor(9, 9, 9, 0)), OfficeColor(1, 2, 3, 255));
}

TEST(HatchLines, PatternsOverABox) {
  // Lines start at 3 and repeat every 6: 3 and 9 fit a height of 10, while 15 does not.
  EXPECT_EQ(GetHatchLines(OfficeChartHatchPattern::Horizontal, 20, 10),
            (std::vector<HatchLine>{{0, 3, 20, 3}, {0, 9, 20, 9}}));
  EXPECT_EQ(
      GetHatchLines(OfficeChartHatchPattern::Cross, 20, 10),
      (std::vector<HatchLine>{{0, 3, 20, 3}, {0, 9, 20, 9}, {3, 0, 3, 10}, {9, 0, 9, 10}, {15, 0, 15, 10}}));
  const auto forward = GetHatchLines(OfficeChartHatchPattern::ForwardDiagonal, 20, 10);
  const auto cross = GetHatchLines(OfficeChartHatchPattern::DiagonalCross, 20, 10);
  const auto backward = GetHatchLines(OfficeChartHatchPattern::BackwardDiagonal, 20, 10);
  ASSERT_FALSE(forward.empty());
  ASSERT_FALSE(backward.empty());
  EXPECT_EQ(cross.size(), forward.size() + backward.size());
  // The first forward line cuts the corner: x + y = 3 from (0, 3) to (3, 0).
  EXPECT_EQ(forward.front(), (HatchLine{0, 3, 3, 0}));
  for (const HatchLine& line : backward) {
    // Equal changes in X and Y mean a slope of 45 degrees with Y growing downwards; the next two
    // checks hold the line within the width of the box.
    EXPECT_EQ(line.X2 - line.X1, line.Y2 - line.Y1);  // falls to the right
    EXPECT_GE(line.X1, 0);
    EXPECT_LE(line.X2, 20);
  }
}

}  // namespace
