/*
 * Exercises how a chart in a Word drawing becomes a shared Office chart snapshot, and which charts
 * that path refuses. String helpers assemble the chart XML, Load turns it into a one-paragraph
 * document, and the tests ask the resulting chart for a snapshot or pass it on to
 * PrepareNativeChart. A chart that cannot be represented gives a false return, while a detached
 * XML node or a chart type without a Word counterpart throws. The bubble refusals are variations
 * on a chart that the same test first shows to be accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ChartDocxFixture.h"
#include "charts/read/plots/OfficeOpenXmlChartPlotReader.h"
#include "convert/charts/NativeChartPlacement.h"
#include "convert/charts/NativeChartSnapshot.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordChart.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
using charts::OfficeChartType;
using testing::ChartSpace;
using testing::Series;

// Keeps the document alive beside the chart read from it. Members are destroyed in reverse order,
// so the chart goes before the document. Holding the document by pointer also keeps its address
// the same when the struct is moved.
struct LoadedChart {
  std::unique_ptr<word::WordDocument> document;
  std::optional<word::WordChart> chart;
};

// The chart is taken from the first run of the body's first paragraph, so `run` has to begin with
// the run that holds the drawing. The result's chart is optional and may be empty; a caller that
// doubts it has to check before dereferencing.
LoadedChart Load(const std::string& chartXml, const std::string& run = testing::ChartRun(),
                 const std::string& theme = "") {
  LoadedChart loaded;
  loaded.document = testing::LoadChartDocument("<w:p>" + run + "</w:p>", {chartXml}, {}, theme);
  const pugi::xml_node paragraph = ox::FirstChild(loaded.document->BodyRoot(), ox::names::w::p);
  loaded.chart =
      word::WordParagraph::ForRun(*loaded.document, paragraph, ox::FirstChild(paragraph, ox::names::w::r))
          .Chart();
  return loaded;
}

const std::string kPaintedArea = "<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill></c:spPr>";
const std::string kFill = "<c:spPr><a:solidFill><a:srgbClr val=\"4472C4\"/></a:solidFill></c:spPr>";

// Wraps the series in a plot area with a single layer. The axis ids 1 and 2 in the layer match the
// category axis and the value axis written after it, and they are written for a pie as well.
std::string Lone(const char* layer, const std::string& series) {
  return std::string("<c:plotArea><c:") + layer + ">" + series +
         "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:" + layer +
         "><c:catAx><c:axId val=\"1\"/></c:catAx><c:valAx><c:axId val=\"2\"/></c:valAx></c:plotArea>";
}

TEST(SharedChartSnapshot, ALone3DLayerIsReadFlatWithTheDefaultStyleAndLayout) {
  const auto loaded = Load(ChartSpace(Lone("pie3DChart", Series(0, "Share", {"a", "b"}, {"1", "3"}, kFill)) +
                                          "<c:legend><c:legendPos val=\"r\"/></c:legend>",
                                      kPaintedArea),
                           testing::ChartRun("rIdChart1", testing::Extent(300, 200)));
  std::optional<charts::OfficeChartSnapshot> snapshot;
  ASSERT_TRUE(loaded.chart->TryGetOfficeSnapshot(snapshot));
  EXPECT_EQ(snapshot->Type(), OfficeChartType::Pie);
  EXPECT_EQ(snapshot->Data().Categories(), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(snapshot->Data().Series()[0].Values(), (std::vector<double>{1, 3}));
  EXPECT_EQ(snapshot->Width(), core::OfficeLength::FromPoints(300));
  EXPECT_EQ(snapshot->Name(), u"Chart 1");
  // Compares addresses, not values: the snapshot has to refer to the shared default style object
  // itself, and an equal copy would fail.
  EXPECT_EQ(&snapshot->Style(), charts::OfficeChartStyle::SharedDefault().get());
}

// A column chart as Word writes it: a painted chart area, a bottom legend,
// axis text bodies with Word's "no rotation" and theme fonts.
std::string WordColumns(const std::string& axisRotation) {
  // One text body serves both axes and the legend, so rotation, fonts and size are the same in all
  // three. The size counts hundredths of a point: 900 is 9 pt.
  const std::string text =
      "<c:txPr><a:bodyPr rot=\"" + axisRotation +
      "\" vert=\"horz\" wrap=\"square\" anchor=\"ctr\" anchorCtr=\"1\"/><a:lstStyle/><a:p>"
      "<a:pPr><a:defRPr sz=\"900\"><a:solidFill><a:srgbClr val=\"595959\"/></a:solidFill>"
      "<a:latin typeface=\"+mn-lt\"/><a:ea typeface=\"+mn-ea\"/></a:defRPr></a:pPr>"
      "<a:endParaRPr lang=\"en-US\"/></a:p></c:txPr>";
  const std::string line =
      "<c:spPr><a:noFill/><a:ln w=\"9525\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\"><a:solidFill>"
      "<a:srgbClr val=\"D9D9D9\"/></a:solidFill><a:round/></a:ln></c:spPr>";
  const std::string series =
      Series(0, "North", {"Q1", "Q2"}, {"4", "2"}, kFill) +
      Series(1, "South", {"Q1", "Q2"}, {"3", "5"},
             "<c:spPr><a:solidFill><a:srgbClr val=\"ED7D31\"/></a:solidFill></c:spPr>");
  return ChartSpace(
      "<c:plotArea><c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>" + series +
          "<c:gapWidth val=\"219\"/><c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:catAx><c:axId "
          "val=\"1\"/><c:axPos val=\"b\"/>" +
          line + text +
          "<c:crossAx val=\"2\"/><c:lblAlgn val=\"ctr\"/><c:lblOffset "
          "val=\"100\"/></c:catAx><c:valAx><c:axId "
          "val=\"2\"/><c:axPos val=\"l\"/><c:majorGridlines>" +
          line + "</c:majorGridlines>" + text +
          "<c:crossAx val=\"1\"/><c:crossBetween val=\"between\"/></c:valAx></c:plotArea>"
          "<c:legend><c:legendPos val=\"b\"/>" +
          text + "</c:legend><c:plotVisOnly val=\"1\"/>",
      "<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill></c:spPr>");
}

TEST(SharedChartSnapshot, AWordColumnChartIsReadThroughTheSharedPath) {
  std::optional<charts::OfficeChartSnapshot> rotated;
  // Rotation counts 60000ths of a degree. The value -60000000 would be -1000 degrees, outside any
  // real turn, and has to be read as unrotated text.
  const auto loaded = Load(WordColumns("-60000000"), testing::ChartRun(), testing::OfficeTheme());
  ASSERT_TRUE(loaded.chart->TryGetOfficeSnapshot(rotated));
  EXPECT_EQ(rotated->Style().BackgroundColor(), core::OfficeColor(0xFF, 0xFF, 0xFF));
  // The text bodies name only the theme reference +mn-lt, so Calibri has to come from the minor
  // Latin font of the theme passed to Load.
  EXPECT_EQ(rotated->Style().FontFamily(), "Calibri");
  EXPECT_EQ(rotated->Style().Values().AxisTextColor,
            std::optional<core::OfficeColor>(core::OfficeColor(0x59, 0x59, 0x59)));
  EXPECT_EQ(rotated->Layout().Values().LegendPosition, charts::OfficeChartLegendPosition::Bottom);
  EXPECT_EQ(rotated->Layout().GapWidthPercent(), 219);
  std::optional<charts::OfficeChartSnapshot> plain;
  // The loaded document is a temporary that is gone after this statement, so the check further
  // down relies on a snapshot that needs no live document.
  ASSERT_TRUE(
      Load(WordColumns("0"), testing::ChartRun(), testing::OfficeTheme()).chart->TryGetOfficeSnapshot(plain));
  // A rotation of 0 and Word's special value must read alike, so the two snapshots are compared
  // with each other and not with a fixed size.
  EXPECT_EQ(plain->Layout().Values().AxisLabelFontSize, rotated->Layout().Values().AxisLabelFontSize);
  std::optional<charts::OfficeChartSnapshot> turned;
  // -5400000 / 60000 is -90 degrees. A real turn of the labels makes the whole snapshot refused;
  // it is not read with the turn dropped.
  EXPECT_FALSE(Load(WordColumns("-5400000"), testing::ChartRun(), testing::OfficeTheme())
                   .chart->TryGetOfficeSnapshot(turned));
}

TEST(SharedChartSnapshot, TheConverterDrawsWhatTheSharedPathReads) {
  const auto loaded = Load(WordColumns("-60000000"), testing::ChartRun(), testing::OfficeTheme());
  // A chart that could not be read may still give a drawing, namely the placeholder, so a non-null
  // result proves little. The number of elements is what tells the two apart.
  const auto drawing = PrepareNativeChart(loaded.chart, nullptr, "body paragraph chart");
  ASSERT_NE(drawing, nullptr);
  // The placeholder is a card of three elements; the chart has its bars,
  // axes, labels and legend.
  EXPECT_GT(drawing->Elements().size(), 10u);
}

TEST(SharedChartSnapshot, FacadeRefusals) {
  const std::string bars = Lone("bar3DChart", Series(0, "A", {"a"}, {"1"}, kFill));
  struct Case {
    const char* name;
    std::string chart;
    std::string run;
    // Set where the run's relationship id leads to no chart part. Those cases must fail in both
    // snapshot calls; for the others only the shared Office snapshot has to be refused.
    bool noPart = false;
  } const cases[] = {
      {"empty id", ChartSpace(bars), testing::ChartRun(""), true},
      {"unknown id", ChartSpace(bars), testing::ChartRun("rIdOther"), true},
      {"formula title without cache",
       ChartSpace("<c:title><c:tx><c:strRef><c:f>Sheet1!$A$1</c:f></c:strRef></c:tx></c:title>" + bars),
       testing::ChartRun()},
      {"a layer beside the 3-D one",
       ChartSpace("<c:plotArea><c:bar3DChart>" + Series(0, "A", {"a"}, {"1"}) +
                  "</c:bar3DChart><c:lineChart>" + Series(1, "B", {"a"}, {"1"}) +
                  "</c:lineChart></c:plotArea>"),
       testing::ChartRun()},
  };
  for (const Case& c : cases) {
    const auto loaded = Load(c.chart, c.run);
    // The chart object must exist even when its id cannot be resolved: refusal belongs to the
    // snapshot calls, not to finding the chart in the run.
    ASSERT_TRUE(loaded.chart) << c.name;
    std::optional<charts::OfficeChartSnapshot> snapshot;
    std::optional<word::WordChartInfo> info;
    EXPECT_FALSE(loaded.chart->TryGetOfficeSnapshot(snapshot)) << c.name;
    // A refusal must also leave the output empty, so that a caller cannot pick up a half-read
    // snapshot.
    EXPECT_FALSE(snapshot) << c.name;
    if (c.noPart) {
      EXPECT_EQ(loaded.chart->ChartPart(), nullptr);
      EXPECT_FALSE(loaded.chart->TryGetSnapshot(info)) << c.name;
    }
  }
  // Here the Word-level TryGetSnapshot refuses too, although the chart has a part: a surface layer
  // beside the bar layer is enough.
  const auto surface = Load(ChartSpace("<c:plotArea><c:barChart>" + Series(0, "A", {"a"}, {"1"}) +
                                       "</c:barChart><c:surfaceChart/></c:plotArea>"));
  std::optional<word::WordChartInfo> info;
  EXPECT_FALSE(surface.chart->TryGetSnapshot(info));
}

TEST(SharedChartSnapshot, AColourSchemeMappingThatSwapsSlotsIsNeverReadThroughTheSharedPath) {
  // Each slot is mapped to its namesake: bg1 to light1, t1 to dark1, and so on down to the
  // hyperlinks.
  const std::string identity =
      " w:bg1=\"light1\" w:t1=\"dark1\" w:bg2=\"light2\" w:t2=\"dark2\" w:accent1=\"accent1\" "
      "w:accent2=\"accent2\" "
      "w:accent3=\"accent3\" w:accent4=\"accent4\" w:accent5=\"accent5\" w:accent6=\"accent6\" "
      "w:hyperlink=\"hyperlink\" w:followedHyperlink=\"followedHyperlink\"";
  const auto parse = [](const std::string& attributes) {
    const std::string xml =
        "<w:clrSchemeMapping xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"" +
        attributes + "/>";
    return ox::XmlTree::Parse({xml.begin(), xml.end()});
  };
  // Each parsed tree is a temporary that lives to the end of its full expression, long enough for
  // the call that takes its root node.
  EXPECT_FALSE(word::WordChart::HasNonIdentityColorSchemeMapping(parse(identity)->Root()));
  std::string dark = identity;
  // find returns the first "light1", which is the value of w:bg1. After the replacement both bg1
  // and t1 name dark1, so a single deviating slot is enough for a non-identity mapping.
  dark.replace(dark.find("light1"), 6, "dark1");
  EXPECT_TRUE(word::WordChart::HasNonIdentityColorSchemeMapping(parse(dark)->Root()));
  // A mapping that leaves slots out counts as non-identity, even though the one slot it lists
  // agrees with its namesake.
  EXPECT_TRUE(word::WordChart::HasNonIdentityColorSchemeMapping(parse(" w:bg1=\"light1\"")->Root()));
  // An empty node, as when there is no mapping element, counts as identity.
  EXPECT_FALSE(word::WordChart::HasNonIdentityColorSchemeMapping({}));
}

TEST(SharedChartSnapshot, WordLevelKindsAndSizes) {
  EXPECT_EQ(word::ToWordSnapshotKind(OfficeChartType::Scatter), word::WordChartSnapshotKind::Scatter);
  // The numbers are checked beside the names, so inserting or reordering enumerators in a way that
  // shifts these values fails here.
  EXPECT_EQ(static_cast<int>(word::ToWordSnapshotKind(OfficeChartType::Scatter)), 13);
  EXPECT_EQ(static_cast<int>(word::ToWordSnapshotKind(OfficeChartType::Radar)), 12);
  EXPECT_EQ(static_cast<int>(word::ToWordSnapshotKind(OfficeChartType::Doughnut)), 15);
  // The message is checked as well as the type, hence the explicit try. FAIL() is reached only if
  // the call returns normally.
  try {
    word::ToWordSnapshotKind(OfficeChartType::Bubble);
    FAIL();
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "This chart family has no legacy Word snapshot projection.");
  }
  const auto loaded =
      Load(ChartSpace(testing::ColumnChart(Series(0, "A", {"Q1", "Q2", "Q3"}, {"4", "2", "3"}, kFill))));
  // The default run carries no extent, so 450 by 300 points are fallback sizes. With Extent(300,
  // 200), as in the first test, the width read is 300.
  EXPECT_EQ(loaded.chart->GetWidthPoints(), 450);
  EXPECT_EQ(loaded.chart->GetHeightPoints(), 300);
  std::optional<word::WordChartInfo> info;
  ASSERT_TRUE(loaded.chart->TryGetSnapshot(info));
  EXPECT_EQ(info->Kind(), word::WordChartSnapshotKind::ColumnClustered);
  // Without an extent the drawing's layout does not read, and with it its name.
  EXPECT_EQ(info->Name(), u"");
  EXPECT_EQ(info->Data().Categories, (std::vector<std::u16string>{u"Q1", u"Q2", u"Q3"}));
}

TEST(SharedChartSnapshot, DetachedSeriesAreRefusedAndAttachedOnesReadAgain) {
  const auto loaded = Load(ChartSpace(testing::SampleColumns()));
  const pugi::xml_node series = ox::FirstDescendant(loaded.chart->ChartElement(), ox::QName{"c:ser"});
  // A series built over a node of the chart's own tree reads its values from the XML cache.
  EXPECT_EQ(word::WordChartSeries(std::nullopt, series, &*loaded.chart).ToOfficeSeries().Values(),
            (std::vector<double>{4, 2, 3}));
  // An empty node belongs to no chart, so the attachment check must throw before anything is read
  // from it.
  EXPECT_THROW(word::WordChartSeries(std::nullopt, {}, &*loaded.chart).RequireAttached(),
               core::InvalidOperationError);
  // Both documents come from the same XML, so the series node has an equal twin in the other
  // chart. It is refused all the same, because attachment depends on the tree a node belongs to
  // and not on its content.
  const auto other = Load(ChartSpace(testing::SampleColumns()));
  EXPECT_THROW(other.chart->RequireChartAttachment(series), core::InvalidOperationError);
}

TEST(SharedChartSnapshot, TheHandOffRefusesWhatThePdfCannotHold) {
  std::string manySeries;
  // The first string holds 257 series of one point, the second one series of 4097 points. Each
  // exceeds one of the two counts while the other stays at one, so both limits are tested
  // separately.
  for (int i = 0; i < 257; ++i) manySeries += Series(i, "S", {"a"}, {"1"}, kFill);
  std::string manyPoints =
      "<c:ser><c:idx val=\"0\"/><c:order val=\"0\"/>" + kFill + "<c:val><c:numRef><c:numCache>";
  for (int i = 0; i < 4097; ++i) manyPoints += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>1</c:v></c:pt>";
  manyPoints += "</c:numCache></c:numRef></c:val></c:ser>";
  for (const std::string& series : {manySeries, manyPoints}) {
    const auto loaded = Load(ChartSpace(Lone("bar3DChart", series), kPaintedArea));
    std::optional<charts::OfficeChartSnapshot> snapshot;
    std::optional<std::string> reason;
    EXPECT_FALSE(TryCreateSharedNativeWordChartSnapshot(*loaded.chart, snapshot, reason));
    // Both limits share one text, so the reason does not tell which of the two counts was
    // exceeded.
    EXPECT_EQ(reason, std::optional<std::string>(
                          "Word chart cache exceeds the maximum supported PDF series or point count."));
  }
}

LoadedChart LoadWithTheme(const std::string& chartXml) {
  return Load(chartXml, testing::ChartRun(), testing::OfficeTheme());
}

// Fill and outline have different colours so that a test can tell which of them was read. The
// width of 9525 EMU is 0.75 pt, at 12700 EMU to the point.
const std::string kBubbleShape =
    "<c:spPr><a:solidFill><a:srgbClr val=\"4472C4\"/></a:solidFill><a:ln w=\"9525\"><a:solidFill>"
    "<a:srgbClr val=\"FFFFFF\"/></a:solidFill></a:ln></c:spPr>";

// The X values are fixed at 1, 2 and 3, so `y` and `sizes` should hold three entries each.
// `extras` goes between the name and the X values, the place for shape properties and
// c:invertIfNegative. An empty `order` writes a c:order equal to the index; any other text
// replaces the whole element.
std::string BubbleSeries(int index, const std::vector<std::string>& y, const std::vector<std::string>& sizes,
                         const std::string& extras = "", const std::string& order = "") {
  return "<c:ser><c:idx val=\"" + std::to_string(index) + "\"/>" +
         (order.empty() ? "<c:order val=\"" + std::to_string(index) + "\"/>" : order) + "<c:tx><c:v>S" +
         std::to_string(index) + "</c:v></c:tx>" + extras + testing::NumberCache({"1", "2", "3"}, "c:xVal") +
         testing::NumberCache(y, "c:yVal") + testing::NumberCache(sizes, "c:bubbleSize") + "</c:ser>";
}

// A bubble chart as the shared renderer draws it: explicit fills and
// outlines, a bottom and a left value axis, major grid lines across the
// left one, and a legend on the right.
std::string Bubbles(const std::string& series, const std::string& layerExtras = "",
                    const std::string& chartExtras = "<c:legend><c:legendPos val=\"r\"/></c:legend>",
                    const std::string& spaceExtras = "") {
  // Each extra has its fixed place: `layerExtras` between the series and the axis ids,
  // `chartExtras` after the plot area, and `spaceExtras` as the second argument of ChartSpace. An
  // empty `chartExtras` drops the default legend.
  return ChartSpace(
      "<c:plotArea><c:bubbleChart><c:varyColors val=\"0\"/>" + series + layerExtras +
          "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:bubbleChart><c:valAx><c:axId val=\"1\"/><c:scaling>"
          "<c:orientation val=\"minMax\"/></c:scaling><c:axPos val=\"b\"/><c:crossAx val=\"2\"/></c:valAx>"
          "<c:valAx><c:axId val=\"2\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:axPos "
          "val=\"l\"/><c:majorGridlines><c:spPr><a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"D9D9D9\"/>"
          "</a:solidFill></a:ln></c:spPr></c:majorGridlines><c:crossAx val=\"1\"/></c:valAx></c:plotArea>" +
          chartExtras + "<c:plotVisOnly val=\"1\"/>",
      spaceExtras);
}

TEST(SharedBubbleChart, IsReadAndDrawnThroughTheConverter) {
  // Series 1 is written before series 0 on purpose. Document order and c:order then differ, and
  // the checks below can tell which one the snapshot follows.
  const auto loaded = LoadWithTheme(Bubbles(
      BubbleSeries(1, {"4", "1", "2"}, {"3", "1", "2"}, kBubbleShape + "<c:invertIfNegative val=\"0\"/>") +
          BubbleSeries(0, {"1", "2", "3"}, {"1", "1", "1"},
                       "<c:spPr><a:noFill/><a:ln><a:solidFill><a:srgbClr val=\"ED7D31\"/>"
                       "</a:solidFill></a:ln></c:spPr>"),
      "<c:bubbleScale val=\"150\"/><c:sizeRepresents val=\"w\"/>",
      "<c:legend><c:legendPos val=\"r\"/></c:legend>",
      "<c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr>"));
  std::optional<charts::OfficeChartSnapshot> snapshot;
  ASSERT_TRUE(loaded.chart->TryGetOfficeSnapshot(snapshot));
  EXPECT_EQ(snapshot->Type(), OfficeChartType::Bubble);
  EXPECT_EQ(snapshot->BubbleScalePercent(), 150);
  EXPECT_EQ(snapshot->BubbleSizeMode(), charts::OfficeChartBubbleSizeMode::Width);
  // The categories are the first series' X values; series keep c:order.
  EXPECT_EQ(snapshot->Data().Categories(), (std::vector<std::u16string>{u"1", u"2", u"3"}));
  const auto& series = snapshot->Data().Series();
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].Name(), u"S0");
  // MarkerColor comes from the outline. This series has no fill, so its outline is the only source
  // of a colour.
  EXPECT_EQ(series[0].MarkerColor(), std::optional<core::OfficeColor>(core::OfficeColor(0xED, 0x7D, 0x31)));
  EXPECT_EQ(series[1].Values(), (std::vector<double>{4, 1, 2}));
  EXPECT_EQ(series[1].BubbleSizes(), (std::vector<double>{3, 1, 2}));
  // The second series has both: the fill gives Color and the white outline gives MarkerColor.
  EXPECT_EQ(series[1].Color(), std::optional<core::OfficeColor>(core::OfficeColor(0x44, 0x72, 0xC4)));
  EXPECT_EQ(series[1].MarkerColor(), std::optional<core::OfficeColor>(core::OfficeColor(0xFF, 0xFF, 0xFF)));

  const auto drawing = PrepareNativeChart(loaded.chart, nullptr, "body paragraph chart");
  ASSERT_NE(drawing, nullptr);
  // The placeholder is a card of three elements.
  EXPECT_GT(drawing->Elements().size(), 10u);
}

// Works on its own copy of the chart. The copy must contain the switched-off element, since
// replace throws std::out_of_range when find returns npos. The element put in its place has no val
// attribute, and the schema's default for that is true.
std::string Varied(std::string chart) {
  const std::string off = "<c:varyColors val=\"0\"/>";
  return chart.replace(chart.find(off), off.size(), "<c:varyColors/>");
}

// Below the zero crossing the layout refuses the chart; the plot reader
// itself takes negative values unless they are to be shown inverted.
TEST(SharedBubbleChart, NegativeValuesAreReadUnlessShownInverted) {
  // The bare element means true by the schema's default, so the second round asks for inverted
  // negatives without saying so in an attribute.
  for (const char* invert : {"<c:invertIfNegative val=\"0\"/>", "<c:invertIfNegative/>"}) {
    const auto loaded =
        LoadWithTheme(Bubbles(BubbleSeries(0, {"1", "-2", "3"}, {"1", "2", "3"}, kBubbleShape + invert)));
    charts::read::OfficeOpenXmlChartPlotReader::Outputs outputs;
    const auto plot = charts::read::OfficeOpenXmlChartPlotReader::ReadPlot(
        *loaded.chart->ChartPart(), loaded.chart->ChartElement(), {},
        charts::read::OfficeOpenXmlChartPlotReader::kPointLimit, outputs);
    // The expectation is derived from the string: with val="0" a plot is expected, with the bare
    // element none. The element's own name does not contain "val", so the search cannot match
    // there.
    EXPECT_EQ(plot.has_value(), std::string_view(invert).find("val") != std::string_view::npos) << invert;
  }
}

TEST(SharedBubbleChart, WhatTheRendererCannotDrawAsWrittenIsRefused) {
  const std::string plain = BubbleSeries(0, {"1", "2", "3"}, {"1", "2", "3"}, kBubbleShape);
  // Where a number decides, it lies just outside what is allowed: a scale of 301 and a bubble size
  // of -1.
  struct Case {
    const char* name;
    std::string chart;
  } const cases[] = {
      {"series without an order",
       Bubbles(BubbleSeries(0, {"1", "2", "3"}, {"1", "2", "3"}, kBubbleShape, "<c:order/>"))},
      {"a negative bubble size", Bubbles(BubbleSeries(0, {"1", "2", "3"}, {"1", "-1", "3"}, kBubbleShape))},
      {"a series without an outline",
       Bubbles(BubbleSeries(0, {"1", "2", "3"}, {"1", "2", "3"},
                            "<c:spPr><a:solidFill><a:srgbClr val=\"4472C4\"/></a:solidFill></c:spPr>"))},
      {"a round outline cap",
       Bubbles(BubbleSeries(0, {"1", "2", "3"}, {"1", "2", "3"},
                            "<c:spPr><a:noFill/><a:ln cap=\"rnd\"><a:noFill/></a:ln></c:spPr>"))},
      {"varied colours", Varied(Bubbles(plain))},
      {"3-D bubbles", Bubbles(plain, "<c:bubble3D val=\"1\"/>")},
      {"a scale above 300", Bubbles(plain, "<c:bubbleScale val=\"301\"/>")},
      {"value labels", Bubbles(plain, "<c:dLbls><c:showVal val=\"1\"/></c:dLbls>")},
      {"a top-right legend", Bubbles(plain, "", "<c:legend><c:legendPos val=\"tr\"/></c:legend>")},
      {"a painted chart area",
       Bubbles(plain, "", "", "<c:spPr><a:solidFill><a:srgbClr val=\"FFFFFF\"/></a:solidFill></c:spPr>")},
      {"a second layer",
       ChartSpace(
           "<c:plotArea><c:bubbleChart>" + plain +
           "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:bubbleChart><c:bubbleChart>" + plain +
           "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:bubbleChart><c:valAx><c:axId val=\"1\"/><c:axPos "
           "val=\"b\"/></c:valAx><c:valAx><c:axId val=\"2\"/><c:axPos val=\"l\"/><c:majorGridlines>"
           "<c:spPr/></c:majorGridlines></c:valAx></c:plotArea>")},
  };
  std::optional<charts::OfficeChartSnapshot> snapshot;
  // The unchanged chart has to be read first. Otherwise a fault common to all the charts built
  // here would make every refusal below pass for the wrong reason.
  ASSERT_TRUE(LoadWithTheme(Bubbles(plain)).chart->TryGetOfficeSnapshot(snapshot));
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadWithTheme(c.chart).chart->TryGetOfficeSnapshot(snapshot)) << c.name;
  }
}

}  // namespace
}  // namespace marlune::convert
