/*
 * Checks how legends are measured, numbered and placed, by calling the legend functions directly
 * and reading the shapes and texts they add to a drawing. Side legends, bands above or below the
 * plot, and overlays each have their own width or height function and a matching Add function, and
 * the tests hold the two together. Series reach these functions as pointers, which SeriesList
 * keeps alive next to the series themselves. Expected positions follow from the x, y and size
 * arguments given to each call.
 */
#include <gtest/gtest.h>

#include <string>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/Legends.h"

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::MakeSeries;
using charts::testing::ShapeAt;
using charts::testing::TextAt;
using core::drawing::OfficeDrawing;

OfficeChartLayout At(OfficeChartLegendPosition position, bool overlay = false) {
  OfficeChartLayout::Settings settings;
  settings.LegendPosition = position;
  settings.OverlayLegend = overlay;
  return OfficeChartLayout(settings);
}

// Owns the series and the pointers that the legend functions take. The pointers refer to elements
// of owned, so owned must not grow or be reassigned afterwards, and a copy of the struct would
// still point into the one it was copied from.
struct SeriesList {
  std::vector<OfficeSeries> owned;
  LegendSeries pointers;
  explicit SeriesList(std::vector<OfficeSeries> series) : owned(std::move(series)) {
    for (const OfficeSeries& one : owned) pointers.push_back(&one);
  }
};

SeriesList Blank(std::size_t count) {
  std::vector<OfficeSeries> series;
  for (std::size_t i = 0; i < count; ++i) series.push_back(MakeSeries(u"", {1}));
  return SeriesList(std::move(series));
}

// Gives the texts in drawing order and passes over elements that are not texts, so swatches do not
// disturb the comparison.
std::vector<std::u16string> Texts(const OfficeDrawing& drawing) {
  std::vector<std::u16string> texts;
  for (std::size_t i = 0; i < drawing.Elements().size(); ++i) {
    if (const auto* text = TextAt(drawing, i)) texts.push_back(text->Settings().Text);
  }
  return texts;
}

TEST(Legends, SideWidthFromTheLongestLabel) {
  const SeriesList list(
      {MakeSeries(u"A", {1}), MakeSeries(std::u16string(32, u'x'), {1}), MakeSeries(u"", {1})});
  const OfficeChartLayout right = At(OfficeChartLegendPosition::Right);
  EXPECT_DOUBLE_EQ(GetSeriesLegendWidth(list.pointers, right, 600), 106);
  // Below some chart width the legend gives up its place altogether: 179 is already too narrow for
  // one.
  EXPECT_DOUBLE_EQ(GetSeriesLegendWidth(list.pointers, right, 179), 0);
  EXPECT_DOUBLE_EQ(GetSeriesLegendWidth(list.pointers, At(OfficeChartLegendPosition::Right, true), 600), 0);
  EXPECT_DOUBLE_EQ(GetSeriesLegendWidth(list.pointers, At(OfficeChartLegendPosition::Bottom), 600), 0);
  OfficeDrawing drawing(179, 100);
  // The measured width is 0 here, and 0 - 12 would be negative, so max holds it at 0. A legend of
  // no width must add nothing, not even a swatch.
  AddSeriesLegend(drawing, list.pointers, OfficeChartType::ColumnClustered, right,
                  *OfficeChartStyle::SharedDefault(), 100, 0,
                  std::max(0.0, GetSeriesLegendWidth(list.pointers, right, 179) - 12), 100);
  EXPECT_TRUE(drawing.Elements().empty());
}

TEST(Legends, HiddenSeriesLeaveNoGapAndBlankNamesKeepTheirNumber) {
  const SeriesList list(
      {MakeSeries(u"A", {1}), MakeSeries(u"B", {1}).WithLegendVisibility(false), MakeSeries(u"", {1})});
  OfficeDrawing drawing(400, 300);
  AddSeriesLegend(drawing, list.pointers, OfficeChartType::ColumnClustered,
                  At(OfficeChartLegendPosition::Right), *OfficeChartStyle::SharedDefault(), 300, 0, 80, 24);
  // The number comes from the place in the full series list, with B counted although it is hidden:
  // the third series stays "Series 3" in the second row.
  EXPECT_EQ(Texts(drawing), (std::vector<std::u16string>{u"A", u"Series 3"}));
  // Each entry adds a swatch and then its text, so element 3 is the second entry's text. Rows are
  // 12 high; a gap kept for B would have put it at 24.
  EXPECT_DOUBLE_EQ(TextAt(drawing, 3)->Settings().Y, 12);
}

TEST(Legends, ASideLegendShowsTheRowsThatFitCentred) {
  const SeriesList list = Blank(20);
  OfficeDrawing drawing(400, 300);
  AddSeriesLegend(drawing, list.pointers, OfficeChartType::ColumnClustered,
                  At(OfficeChartLegendPosition::Right), *OfficeChartStyle::SharedDefault(), 300, 50, 80, 100);
  const auto texts = Texts(drawing);
  // Eight rows of 12 take 96 of the 100 points, and a ninth would not fit. The 4 left over are
  // split, so the first row starts at 50 + 2 = 52.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts.back(), u"Series 8");
  EXPECT_DOUBLE_EQ(TextAt(drawing, 1)->Settings().Y, 52);
}

TEST(Legends, BandsOfBlankNames) {
  const SeriesList list = Blank(10);
  const OfficeChartLayout bottom = At(OfficeChartLegendPosition::Bottom);
  std::vector<std::u16string> labels(10);
  EXPECT_EQ(GetLegendBandColumns(labels, bottom, 300), 4);  // cell 43.2 + 6 + 4 + 8 = 61.2
  EXPECT_DOUBLE_EQ(GetSeriesLegendBandHeight(list.pointers, bottom, 300), 28);
  EXPECT_DOUBLE_EQ(GetSeriesLegendBandHeight(list.pointers, bottom, 159), 0);
  // The number of columns does not exceed the number of labels.
  EXPECT_EQ(GetLegendBandColumns({u"only"}, bottom, 300), 1);

  OfficeDrawing centred(400, 300);
  AddSeriesLegendBand(centred, list.pointers, OfficeChartType::ColumnClustered, bottom,
                      *OfficeChartStyle::SharedDefault(), 8, 250, 300);
  const auto texts = Texts(centred);
  // Four columns give two rows for eight entries; the last two of the ten are dropped, not
  // squeezed into a third row.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts.back(), u"Series 8");
  const double bottomX = ShapeAt(centred, 0)->X();
  EXPECT_GT(bottomX, 8);

  OfficeDrawing topBand(400, 300);
  AddSeriesLegendBand(topBand, list.pointers, OfficeChartType::ColumnClustered,
                      At(OfficeChartLegendPosition::Top), *OfficeChartStyle::SharedDefault(), 8, 20, 300);
  // Unlike the bottom band, the top band is not centred and starts right at the x it was given.
  EXPECT_DOUBLE_EQ(ShapeAt(topBand, 0)->X(), 8);
  // The centred band is shifted by half of what it leaves free.
  const double drawn = 2 * (bottomX - 8);
  // This is the width left free beside the entries: above 0 because they do not fill the 300
  // points, and below 300 because they take up some of them.
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 300);

  OfficeDrawing narrow(400, 300);
  AddSeriesLegendBand(narrow, list.pointers, OfficeChartType::ColumnClustered, bottom,
                      *OfficeChartStyle::SharedDefault(), 8, 250, 47);
  EXPECT_TRUE(narrow.Elements().empty());
}

// With entry 0 hidden, the blank, C and blank remain. The band counts among those shown and gives
// 1 and 3, while the side legend counts in the full category list and gives 2 and 4. Index 99 lies
// past the end and has no effect.
TEST(Legends, BlankCategoriesAreNumberedByBandPositionOrCategory) {
  const std::vector<std::u16string> categories{u"A", u"", u"C", u""};
  OfficeChartLayout::Settings settings;
  settings.LegendPosition = OfficeChartLegendPosition::Bottom;
  settings.HiddenLegendEntryIndexes = std::vector<std::int32_t>{0, 99};
  const OfficeChartLayout bottom(settings);
  OfficeDrawing band(400, 300);
  AddCategoryLegendBand(band, categories, std::nullopt, std::nullopt, bottom,
                        *OfficeChartStyle::SharedDefault(), 8, 250, 300);
  EXPECT_EQ(Texts(band), (std::vector<std::u16string>{u"Series 1", u"C", u"Series 3"}));

  settings.LegendPosition = OfficeChartLegendPosition::Right;
  OfficeDrawing side(400, 300);
  AddCategoryLegend(side, categories, std::nullopt, std::nullopt, OfficeChartLayout(settings),
                    *OfficeChartStyle::SharedDefault(), 300, 0, 80, 200);
  EXPECT_EQ(Texts(side), (std::vector<std::u16string>{u"Category 2", u"C", u"Category 4"}));

  // The hidden list leaves series legends alone.
  const SeriesList list({MakeSeries(u"A", {1}), MakeSeries(u"B", {1})});
  OfficeDrawing series(400, 300);
  AddSeriesLegend(series, list.pointers, OfficeChartType::ColumnClustered, OfficeChartLayout(settings),
                  *OfficeChartStyle::SharedDefault(), 300, 0, 80, 200);
  EXPECT_EQ(Texts(series).size(), 2u);
}

TEST(Legends, SwatchesAndFrames) {
  const core::OfficeColor red(255, 0, 0);
  // The widths fit a quarter of the size with a ceiling of 2.5: 6 gives 1.5 and 8 gives 2, but 12
  // and 20 both give 2.5. The line runs through the middle of the swatch, so size 6 at y = 10 puts
  // it at 13.
  for (auto [size, width] : {std::pair{6.0, 1.5}, {8.0, 2.0}, {12.0, 2.5}, {20.0, 2.5}}) {
    OfficeDrawing drawing(100, 100);
    AddLegendSwatch(drawing, std::nullopt, true, red, size, 10, 10);
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, 0)->Shape().StrokeWidth, width);
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, 0)->Y(), 10 + size / 2);
  }
  OfficeSeries::Settings line;
  line.Values = {1};
  EXPECT_TRUE(UsesLineLegendSwatch(OfficeSeries(line), OfficeChartType::Line));
  // A series style is enough to turn the line swatch off, even one with nothing set.
  EXPECT_FALSE(UsesLineLegendSwatch(OfficeSeries(line).WithSeriesStyle(OfficeChartPointStyle({})),
                                    OfficeChartType::Line));
  line.ShowLine = false;
  EXPECT_FALSE(UsesLineLegendSwatch(OfficeSeries(line), OfficeChartType::Scatter));

  OfficeDrawing none(100, 100);
  AddLegendFrame(none, *OfficeChartStyle::SharedDefault(), 0, 0, 50, 20);
  EXPECT_TRUE(none.Elements().empty());
  OfficeChartStyle::Settings bordered;
  // Setting the border colour alone brings the frame out, at a width of 0.75.
  bordered.LegendBorderColor = red;
  OfficeDrawing frame(100, 100);
  AddLegendFrame(frame, OfficeChartStyle(bordered), -2, -2, 50, 20);  // may pass the edge
  EXPECT_DOUBLE_EQ(ShapeAt(frame, 0)->Shape().StrokeWidth, 0.75);
}

TEST(Legends, OverlayLegendsSitInsideThePlot) {
  const SeriesList list({MakeSeries(u"Sales", {1})});
  const OfficeChartLayout overlay = At(OfficeChartLegendPosition::Right, true);
  // An overlay lies on the plot and so reserves no height outside it.
  EXPECT_DOUBLE_EQ(GetSeriesLegendBandHeight(list.pointers, At(OfficeChartLegendPosition::Bottom, true), 300),
                   0);
  OfficeDrawing narrow(400, 300);
  AddOverlaySeriesLegend(narrow, list.pointers, OfficeChartType::ColumnClustered, overlay,
                         *OfficeChartStyle::SharedDefault(), 40, 20, 119, 200);
  EXPECT_TRUE(narrow.Elements().empty());
  OfficeDrawing drawing(400, 300);
  AddOverlaySeriesLegend(drawing, list.pointers, OfficeChartType::ColumnClustered, overlay,
                         *OfficeChartStyle::SharedDefault(), 40, 20, 300, 200);
  const double width = GetOverlaySeriesLegendWidth(list.pointers, overlay, 300);
  // The legend's right edge stays 4 points inside the plot's, which is at 40 + 300; on the left it
  // starts at 40 + 4.
  EXPECT_DOUBLE_EQ(ShapeAt(drawing, 0)->X(), 40 + 300 - width - 4);
  OfficeDrawing left(400, 300);
  AddOverlaySeriesLegend(left, list.pointers, OfficeChartType::ColumnClustered,
                         At(OfficeChartLegendPosition::Left, true), *OfficeChartStyle::SharedDefault(), 40,
                         20, 300, 200);
  EXPECT_DOUBLE_EQ(ShapeAt(left, 0)->X(), 44);
}

}  // namespace
