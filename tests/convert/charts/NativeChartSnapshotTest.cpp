/*
 * Feeds chart XML to the direct snapshot reader and checks the chart kind, categories, values,
 * markers, style and layout it produces. Most checks go through one helper that loads the XML as a
 * document, takes the chart of its first run and throws when the reader refuses it, so a returned
 * snapshot can be used without further tests. The last test goes without a document and calls the
 * layout helpers on a parsed chart element. Where a reference into a snapshot is kept for later
 * lines, the snapshot itself is held in a named variable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChartDocxFixture.h"
#include "convert/charts/NativeChartLayout.h"
#include "convert/charts/NativeChartSnapshot.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/drawings/WordChart.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
using charts::OfficeChartMarkerShape;
using charts::OfficeChartSnapshot;
using charts::OfficeChartType;
using testing::ChartSpace;
using testing::ColumnChart;
using testing::Series;

// The direct reader's snapshot of the chart (it must read).
OfficeChartSnapshot Read(const std::string& chartXml) {
  // The document and the chart end with this function and only the snapshot leaves it, so the
  // tests rely on a snapshot that stands on its own.
  auto document = testing::LoadChartDocument("<w:p>" + testing::ChartRun() + "</w:p>", {chartXml});
  const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
  const auto chart =
      word::WordParagraph::ForRun(*document, paragraph, ox::FirstChild(paragraph, ox::names::w::r)).Chart();
  // Both are filled by the reader: the snapshot on success, the note with a reason on refusal. "no
  // chart" is the text when no note was given, above all when the run had no chart.
  std::optional<OfficeChartSnapshot> snapshot;
  std::optional<std::string> note;
  // A refusal ends the test: gtest reports the exception with the reason.
  if (!chart || !TryCreateNativeWordChartSnapshot(*chart, snapshot, note))
    throw std::runtime_error("refused: " + note.value_or("no chart"));
  return *snapshot;
}

// Wraps the content in a plot area with one layer and no axes: Layer("pieChart", x) gives
// c:plotArea around c:pieChart around x. The name comes without its prefix.
std::string Layer(const std::string& name, const std::string& content) {
  return "<c:plotArea><c:" + name + ">" + content + "</c:" + name + "></c:plotArea>";
}

// Returns a copy, so the result may be used after the snapshot has gone.
std::vector<std::u16string> Categories(const OfficeChartSnapshot& s) {
  return s.Data().Categories();
}

// Covers the defaults as well as the written values: a bar layer without direction or grouping
// reads as clustered columns, the grouping is matched whatever its case ("STACKED"), and a stock
// layer reads as a line chart.
TEST(NativeChartSnapshot, KindsFollowTheLayerDirectionAndGrouping) {
  const std::string series = Series(0, "A", {"a"}, {"1"});
  struct Case {
    std::string layer;
    OfficeChartType kind;
  } const cases[] = {
      {"<c:plotArea><c:barChart>" + series + "</c:barChart></c:plotArea>", OfficeChartType::ColumnClustered},
      {"<c:plotArea><c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"STACKED\"/>" + series +
           "</c:barChart></c:plotArea>",
       OfficeChartType::BarStacked},
      {Layer("stockChart", series), OfficeChartType::Line},
      {Layer("areaChart", "<c:grouping val=\"percentStacked\"/>" + series), OfficeChartType::AreaStacked100},
      {Layer("doughnutChart", series), OfficeChartType::Doughnut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    EXPECT_EQ(Read(ChartSpace(c.layer)).Type(), c.kind);
  }
}

// Goes through the caches in turn: gaps and odd numbers, merging across series, category levels,
// the order of series and the x values of a scatter chart.
TEST(NativeChartSnapshot, CachesReadByIndexAndMergeCategories) {
  // Only indexes 0 and 3 are written, so the length comes from the highest index: 3 + 1 = 4
  // entries.
  const std::string gaps =
      "<c:ser><c:cat><c:strLit><c:pt idx=\"0\"><c:v>first</c:v></c:pt><c:pt "
      "idx=\"3\"><c:v>second</c:v></c:pt>"
      "</c:strLit></c:cat><c:val><c:numLit><c:pt idx=\"0\"><c:v>1e3</c:v></c:pt><c:pt "
      "idx=\"3\"><c:v>Infinity</c:v>"
      "</c:pt></c:numLit></c:val></c:ser>";
  const OfficeChartSnapshot gapped = Read(ChartSpace(ColumnChart(gaps)));
  // Missing categories are named by their position counted from one, so index 1 becomes "Category
  // 2" and index 2 "Category 3".
  EXPECT_EQ(Categories(gapped),
            (std::vector<std::u16string>{u"first", u"Category 2", u"Category 3", u"second"}));
  const std::vector<double>& values = gapped.Data().Series()[0].Values();
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0], 1000);
  // Index 1 and 2 are missing and index 3 says "Infinity"; all three become NaN, so an infinite
  // value never reaches the layout. isnan is needed because NaN is not equal to itself.
  EXPECT_TRUE(std::isnan(values[1]) && std::isnan(values[2]) && std::isnan(values[3]));

  // The first series has no values and is dropped. The last one has five values but three
  // categories, so the merged list grows to five with "Category 4" and "Category 5" filled in.
  const OfficeChartSnapshot merged = Read(ChartSpace(ColumnChart(
      "<c:ser><c:idx val=\"0\"/><c:val/></c:ser>" + Series(1, "", {"c1", "c2", "c3"}, {"1", "2", "3"}) +
      Series(2, "", {"c1", "c2", "c3"}, {"1", "2", "3", "4", "5"}))));
  EXPECT_EQ(Categories(merged),
            (std::vector<std::u16string>{u"c1", u"c2", u"c3", u"Category 4", u"Category 5"}));
  ASSERT_EQ(merged.Data().Series().size(), 2u);
  // Names for unnamed series are counted after the dropping: the series with index 1 is now the
  // first and is called "Series 1".
  EXPECT_EQ(merged.Data().Series()[0].Name(), u"Series 1");  // the empty series takes no name

  // Both levels have an entry at index 0, and the one of the last level is used.
  const OfficeChartSnapshot levels = Read(ChartSpace(
      ColumnChart("<c:ser><c:cat><c:multiLvlStrRef><c:multiLvlStrCache><c:lvl><c:pt "
                  "idx=\"0\"><c:v>low</c:v></c:pt></c:lvl>"
                  "<c:lvl><c:pt "
                  "idx=\"0\"><c:v>high</c:v></c:pt></c:lvl></c:multiLvlStrCache></c:multiLvlStrRef></c:cat>" +
                  testing::NumberCache({"1"}) + "</c:ser>")));
  EXPECT_EQ(Categories(levels), std::vector<std::u16string>{u"high"});

  // Sorted by c:order, where " -2 " is read despite its spaces and comes first. B and C share
  // order 1 and keep the order of the document, so the sort has to be stable.
  const OfficeChartSnapshot ordered = Read(ChartSpace(ColumnChart(
      "<c:ser><c:order val=\"1\"/><c:tx><c:v>B</c:v></c:tx>" + testing::NumberCache({"1"}) + "</c:ser>" +
      "<c:ser><c:order val=\"1\"/><c:tx><c:v>C</c:v></c:tx>" + testing::NumberCache({"1"}) + "</c:ser>" +
      "<c:ser><c:order val=\" -2 \"/><c:tx><c:v>A</c:v></c:tx>" + testing::NumberCache({"1"}) + "</c:ser>")));
  EXPECT_EQ(ordered.Data().Series()[0].Name(), u"A");
  EXPECT_EQ(ordered.Data().Series()[1].Name(), u"B");
  EXPECT_EQ(ordered.Data().Series()[2].Name(), u"C");

  // The x values become category text with at most four decimals and no trailing zeros: 0.123456
  // turns into "0.1235", 2 stays "2".
  const OfficeChartSnapshot scatter = Read(
      ChartSpace(Layer("scatterChart", "<c:ser>" + testing::NumberCache({"1.5", "2", "0.123456"}, "c:xVal") +
                                           testing::NumberCache({"1", "2", "3"}, "c:yVal") + "</c:ser>")));
  EXPECT_EQ(Categories(scatter), (std::vector<std::u16string>{u"1.5", u"2", u"0.1235"}));
}

// Without a marker element a line series takes its shape from the automatic cycle and a size of 7
// points. The series numbered 0 gets the diamond, the one numbered 4 the star.
TEST(NativeChartSnapshot, MarkersFollowTheSymbolOrTheAutomaticCycle) {
  const OfficeChartSnapshot lines =
      Read(ChartSpace(Layer("lineChart", Series(0, "A", {"a"}, {"1"}) + Series(4, "B", {"a"}, {"1"}))));
  const auto& first = lines.Data().Series()[0];
  EXPECT_EQ(first.MarkerShape(), OfficeChartMarkerShape::Diamond);
  EXPECT_EQ(first.MarkerSize(), core::OfficeLength::FromPoints(7));
  EXPECT_EQ(lines.Data().Series()[1].MarkerShape(), OfficeChartMarkerShape::Star);

  const std::string hidden = "<c:marker><c:symbol val=\"none\"/></c:marker>";
  // Markers are off for the chart only when both series hide theirs; below, one series without the
  // "none" symbol is enough to keep them on.
  EXPECT_FALSE(Read(ChartSpace(Layer("lineChart", Series(0, "A", {"a"}, {"1"}, hidden) +
                                                      Series(1, "B", {"a"}, {"1"}, hidden))))
                   .Layout()
                   .Values()
                   .ShowMarkers);
  EXPECT_TRUE(Read(ChartSpace(Layer("lineChart",
                                    Series(0, "A", {"a"}, {"1"}, hidden) + Series(1, "B", {"a"}, {"1"}))))
                  .Layout()
                  .Values()
                  .ShowMarkers);
}

TEST(NativeChartSnapshot, StyleDefaultsAndExplicitColours) {
  // Sample columns without any formatting of their own, so the values below are the defaults of
  // the reader.
  const OfficeChartSnapshot plain = Read(ChartSpace(testing::SampleColumns()));
  const auto& style = plain.Style().Values();
  EXPECT_EQ(*style.BackgroundColor, core::OfficeColor(0xFF, 0xFF, 0xFF));
  EXPECT_TRUE(*style.ShowBackground);
  EXPECT_EQ(*style.BorderColor, core::OfficeColor(0x7F, 0x7F, 0x7F));
  EXPECT_EQ(*style.AxisColor, core::OfficeColor(0, 0, 0));
  EXPECT_EQ(*style.GridLineColor, core::OfficeColor(0xD9, 0xD9, 0xD9));
  EXPECT_EQ(*style.FontFamily, "Calibri");
  EXPECT_TRUE(*style.ShowGridLines);
  // Grid lines depend on the axis elements: the sample columns show them, while these bare axes,
  // which have no gridline element, turn them off.
  const auto gridless = Read(ChartSpace(ColumnChart(Series(0, "A", {"a"}, {"1"}), "",
                                                    "<c:catAx><c:axId val=\"1\"/></c:catAx><c:valAx><c:axId "
                                                    "val=\"2\"/></c:valAx>")));
  EXPECT_FALSE(*gridless.Style().Values().ShowGridLines);

  const std::string five = Series(0, "A", {"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", "5"});
  // The snapshot needs a name because the palette is held by reference. Taken from a temporary
  // snapshot, the reference would not keep it alive beyond this statement.
  const OfficeChartSnapshot pieChart = Read(ChartSpace(Layer("pieChart", five)));
  const std::vector<core::OfficeColor>& pie = pieChart.Style().Palette();
  // One colour per slice, not per series. The size is asserted first because the next line indexes
  // the palette.
  ASSERT_EQ(pie.size(), 5u);
  EXPECT_FALSE(pie[0] == pie[1]);
  // With varyColors at 0 the slices no longer differ: they all share the first colour.
  const OfficeChartSnapshot sameChart =
      Read(ChartSpace(Layer("pieChart", "<c:varyColors val=\"0\"/>" + five)));
  const std::vector<core::OfficeColor>& same = sameChart.Style().Palette();
  for (const core::OfficeColor& color : same) EXPECT_EQ(color, same[0]);

  // The fill of the series holds for all slices and the point style at index 1 overrides it, which
  // gives red, blue, red.
  const OfficeChartSnapshot red = Read(ChartSpace(Layer(
      "doughnutChart",
      Series(
          0, "A", {"a", "b", "c"}, {"1", "2", "3"},
          "<c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></c:spPr><c:dPt><c:idx val=\"1\"/>"
          "<c:spPr><a:solidFill><a:srgbClr val=\"0000FF\"/></a:solidFill></c:spPr></c:dPt>"))));
  EXPECT_EQ(red.Style().Palette(),
            (std::vector<core::OfficeColor>{core::OfficeColor(255, 0, 0), core::OfficeColor(0, 0, 255),
                                            core::OfficeColor(255, 0, 0)}));
}

TEST(NativeChartSnapshot, LayoutOnlyWhereTheChartLeavesTheDefaults) {
  const std::string legend = "<c:legend><c:legendPos val=\"r\"/></c:legend>";
  // Compares addresses, not contents: a chart that sets nothing special returns the one shared
  // default object instead of building an equal copy.
  EXPECT_EQ(&Read(ChartSpace(testing::SampleColumns() + legend)).Layout(),
            charts::OfficeChartLayout::SharedDefault().get());
  const std::string title =
      "<c:title><c:tx><c:rich><a:p><a:r><a:t>Sales</a:t></a:r></a:p></c:rich></c:tx></c:title>";
  // A title is enough to leave the shared default; the layout is then its own and has a top
  // padding of 31.
  EXPECT_EQ(Read(ChartSpace(title + testing::SampleColumns() + legend)).Layout().Values().TitleTopPadding,
            31);

  std::vector<std::string> ten;
  std::vector<std::string> values;
  for (int i = 0; i < 10; ++i) {
    ten.push_back("c" + std::to_string(i));
    values.push_back("1");
  }
  // A skip of 3 labels the categories 0, 3, 6 and 9 out of ten, so the expected maximum is 10 / 3
  // rounded up, which is 4.
  const std::string skip =
      "<c:catAx><c:axId val=\"1\"/><c:tickLblSkip val=\"3\"/></c:catAx><c:valAx><c:axId "
      "val=\"2\"/></c:valAx>";
  EXPECT_EQ(Read(ChartSpace(ColumnChart(Series(0, "A", ten, values), "", skip) + legend))
                .Layout()
                .Values()
                .MaximumCategoryAxisLabels,
            4);
  std::string bars = ColumnChart(Series(0, "A", ten, values), "", skip);
  // Turns the columns into horizontal bars by replacing the nine characters of val="col". The text
  // has to occur in the fixture output: otherwise find gives npos and replace throws. The limit
  // then moves to the separate setting for horizontal axes.
  bars.replace(bars.find("val=\"col\""), 9, "val=\"bar\"");
  EXPECT_EQ(Read(ChartSpace(bars + legend)).Layout().Values().MaximumHorizontalCategoryAxisLabels, 4);

  // The labels belong to the layer, so the deleted point 2 is hidden in both series: {0: {2}, 1:
  // {2}}. As values are shown in general, only a list of hidden points is needed and none of shown
  // ones.
  const auto labelled = Read(ChartSpace(
      ColumnChart(
          Series(0, "A", {"a", "b", "c"}, {"1", "2", "3"}) + Series(1, "B", {"a", "b", "c"}, {"1", "2", "3"}),
          "<c:dLbls><c:dLbl><c:idx val=\"2\"/><c:delete val=\"1\"/></c:dLbl><c:dLblPos val=\"bestFit\"/>"
          "<c:showVal val=\"1\"/></c:dLbls>") +
      legend));
  const auto& settings = labelled.Layout().Values();
  EXPECT_TRUE(settings.ShowValue);
  EXPECT_FALSE(settings.DataLabelPointIndexesBySeries.has_value());
  ASSERT_TRUE(settings.HiddenDataLabelPointIndexesBySeries.has_value());
  EXPECT_EQ(*settings.HiddenDataLabelPointIndexesBySeries,
            (charts::OfficeChartLayout::IndexMap{{0, {2}}, {1, {2}}}));
  // "bestFit" does not carry over to a column chart; the position stays at its default.
  EXPECT_EQ(settings.DataLabelPosition, charts::OfficeChartDataLabelPosition::Default);
}

TEST(NativeChartSnapshot, AxesAreFoundByTheirIds) {
  const std::string legend = "<c:legend><c:legendPos val=\"r\"/></c:legend>";
  // Builds a bar layer with the given axis ids and axes and returns the title of the value axis
  // the reader picked, which tells the axes apart. The title is returned by copy, since the
  // snapshot is a temporary.
  const auto titled = [&](const std::string& axes, const std::string& ids) {
    return Read(ChartSpace("<c:plotArea><c:barChart>" + Series(0, "A", {"a"}, {"1"}) + ids + "</c:barChart>" +
                           axes + "</c:plotArea>" + legend))
        .Layout()
        .Values()
        .ValueAxisTitle;
  };
  // Both axes have id 7, and the first in the document wins.
  const std::string seven =
      "<c:valAx><c:axId val=\"7\"/><c:title><c:tx><c:v>first</c:v></c:tx></c:title></c:valAx>"
      "<c:valAx><c:axId val=\"7\"/><c:title><c:tx><c:v>second</c:v></c:tx></c:title></c:valAx>";
  EXPECT_EQ(titled(seven, "<c:axId val=\"7\"/>"), u"first");
  // An id without val links nothing: the first value axis of the plot area
  // stands in; "0" links the axis of id 0.
  const std::string zero =
      "<c:valAx><c:axId val=\"5\"/><c:title><c:tx><c:v>five</c:v></c:tx></c:title></c:valAx>"
      "<c:valAx><c:axId val=\"0\"/><c:title><c:tx><c:v>zero</c:v></c:tx></c:title></c:valAx>";
  EXPECT_EQ(titled(zero, "<c:axId/>"), u"five");
  EXPECT_EQ(titled(zero, "<c:axId val=\"0\"/>"), u"zero");
  // An id is an unsigned 32-bit number: one outside that range links
  // nothing either, even to an axis that writes the same text.
  for (const std::string id : {"-1", "4294967296"}) {
    // 4294967296 is 2 to the power of 32, one more than the largest id. The axis with the same
    // text stands second, so the title "five" shows that the first value axis stood in and that
    // ids are not matched as text.
    const std::string outside =
        "<c:valAx><c:axId val=\"5\"/><c:title><c:tx><c:v>five</c:v></c:tx></c:title></c:valAx>"
        "<c:valAx><c:axId val=\"" +
        id + "\"/><c:title><c:tx><c:v>outside</c:v></c:tx></c:title></c:valAx>";
    EXPECT_EQ(titled(outside, "<c:axId val=\"" + id + "\"/>"), u"five") << id;
  }
  EXPECT_EQ(titled("<c:valAx><c:axId val=\"4294967295\"/><c:title><c:tx><c:v>largest</c:v></c:tx></c:title>"
                   "</c:valAx>",
                   "<c:axId val=\"4294967295\"/>"),
            u"largest");

  // The layer links a category axis and two value axes. A scatter chart skips the category axis:
  // the first linked value axis gives the horizontal title, "x", and the second the vertical one,
  // "y".
  const auto scatter = Read(ChartSpace(
      "<c:plotArea><c:scatterChart><c:ser>" + testing::NumberCache({"1"}, "c:xVal") +
      testing::NumberCache({"1"}, "c:yVal") +
      "</c:ser><c:axId val=\"1\"/><c:axId val=\"2\"/><c:axId val=\"3\"/></c:scatterChart>"
      "<c:catAx><c:axId val=\"1\"/><c:title><c:tx><c:v>cat</c:v></c:tx></c:title></c:catAx>"
      "<c:valAx><c:axId val=\"2\"/><c:title><c:tx><c:v>x</c:v></c:tx></c:title></c:valAx>"
      "<c:valAx><c:axId val=\"3\"/><c:title><c:tx><c:v>y</c:v></c:tx></c:title></c:valAx></c:plotArea>" +
      legend));
  EXPECT_EQ(scatter.Layout().Values().CategoryAxisTitle, u"x");
  EXPECT_EQ(scatter.Layout().Values().ValueAxisTitle, u"y");
}

// The helpers of the direct layout on bare chart XML: chart-level labels
// that delete one point, the label thinning of a skip, and scatter axes
// that are missing.
TEST(NativeChartSnapshot, LayoutHelpersReadTheirElements) {
  // Several elements come without a val attribute (showVal, delete, overlay), which the checks
  // below expect to be read as true. The second of the three series has an empty literal and no
  // points.
  const std::string xml =
      "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:plotArea>"
      "<c:barChart><c:ser><c:val><c:numLit><c:pt idx=\"0\"><c:v>1</c:v></c:pt></c:numLit></c:val></c:ser>"
      "<c:ser><c:val><c:numLit/></c:val></c:ser>"
      "<c:ser><c:val><c:numLit><c:pt idx=\"0\"><c:v>2</c:v></c:pt></c:numLit></c:val></c:ser>"
      "<c:dLbls><c:dLbl><c:idx val=\"2\"/><c:delete val=\"1\"/></c:dLbl><c:showVal/></c:dLbls>"
      "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart>"
      "<c:catAx><c:axId val=\"1\"/><c:tickLblSkip val=\"3\"/></c:catAx>"
      "<c:valAx><c:axId val=\"2\"/><c:delete/></c:valAx></c:plotArea>"
      "<c:legend><c:legendPos val=\"t\"/><c:overlay/></c:legend></c:chart>";
  // The nodes below are handles into this tree, so it has to stay alive until the end of the test.
  const auto tree = ox::XmlTree::Parse({xml.begin(), xml.end()});
  const pugi::xml_node chart = tree->Root();
  const pugi::xml_node plotArea = ox::FirstChild(chart, ox::QName{"c:plotArea"});
  const pugi::xml_node bars = ox::FirstChild(plotArea, ox::QName{"c:barChart"});
  const OfficeChartType kind = OfficeChartType::ColumnClustered;

  // Two of three series are left, and they are numbered by their new positions: {0, 1}, not {0,
  // 2}.
  EXPECT_EQ(GetNativeWordRenderableSeriesIndexes(bars, kind), (std::vector<std::int32_t>{0, 1}));
  const NativeWordChartDataLabels labels = GetNativeWordChartDataLabels(bars, kind);
  EXPECT_TRUE(labels.ShowValue);
  EXPECT_FALSE(labels.Shown);  // the flags are on: no per-point list
  ASSERT_TRUE(labels.Hidden);
  // Uses the same new numbering as above. Point 2 is listed although each of these series has only
  // point 0, so the index is taken as written and not checked against the points.
  EXPECT_EQ(*labels.Hidden, (charts::OfficeChartLayout::IndexMap{{0, {2}}, {1, {2}}}));
  EXPECT_FALSE(labels.Series);

  // Links the axes by the ids of the layer, in the order written there.
  const NativeWordChartAxes axes(bars, plotArea);
  EXPECT_EQ(GetNativeWordChartAxisIds(bars), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(GetNativeWordChartTickLabelSkip(GetNativeWordChartCategoryAxis(plotArea, 1)), 3);
  // Ten points with a skip of 3 give four labels; with no points there is no limit at all, so the
  // result is empty rather than 0.
  EXPECT_EQ(GetNativeWordChartMaximumCategoryAxisLabels(axes, 10), 4);
  EXPECT_FALSE(GetNativeWordChartMaximumCategoryAxisLabels(axes, 0));
  EXPECT_TRUE(IsNativeWordChartCategoryAxisVisible(axes, kind));
  // The bare c:delete hides the value axis of a column chart. For a pie, which has no axes, the
  // same metadata still answers "visible".
  EXPECT_FALSE(IsNativeWordChartValueAxisVisible(axes, kind));
  EXPECT_TRUE(IsNativeWordChartValueAxisVisible(axes, OfficeChartType::Pie));
  EXPECT_EQ(GetNativeOfficeChartLegendPosition(chart), charts::OfficeChartLegendPosition::Top);
  EXPECT_TRUE(IsNativeWordChartLegendOverlay(chart));
  // The chart has no title element, so there is no overlay either.
  EXPECT_FALSE(IsNativeWordChartTitleOverlay(chart));

  // A scatter chart linking one value axis: the second counts as shown.
  const NativeWordScatterAxisMetadata scatter = GetNativeWordScatterAxisMetadata(axes);
  // The first linked value axis is the one with id 2, which is deleted; the category axis with id
  // 1 is passed over.
  EXPECT_FALSE(scatter.First.Shown);
  EXPECT_TRUE(scatter.Second.Shown && scatter.Second.LineShown && scatter.Second.LabelsShown);
  // A missing axis has neither format nor title, so both have to be tested before they are used.
  EXPECT_FALSE(scatter.Second.Format || scatter.Second.Title);
}

}  // namespace
}  // namespace marlune::convert
