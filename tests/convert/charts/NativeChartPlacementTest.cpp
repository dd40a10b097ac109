/*
 * Runs chart documents through the body renderer or hands a single chart straight to the placement
 * functions, then compares recorded calls, warnings and drawings with exact expectations. The
 * small helpers build body XML as strings; a conversion helper loads it together with the chart
 * parts, renders it into a capturing flow and keeps just the calls and warnings that concern
 * charts. Tests on that path also see which place the renderer names for a chart. Tests of size
 * and content take the chart of the first run instead and prepare it themselves, and they keep the
 * loaded document in a local variable while the chart is in use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../CapturingFlow.h"
#include "ChartDocxFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/charts/NativeChartPlacement.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/drawings/WordChart.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dr = core::drawing;
using testing::ChartRun;
using testing::ChartSpace;
using testing::Extent;
using testing::LoadChartDocument;
using testing::SampleColumns;

// The content goes in unescaped, so callers pass finished run markup such as the result of
// TextRun, not plain text.
std::string Para(const std::string& content) {
  return "<w:p>" + content + "</w:p>";
}
// The text is not escaped either: an ampersand or a less-than sign in it would make the document
// XML malformed.
std::string TextRun(const std::string& text) {
  return "<w:r><w:t>" + text + "</w:t></w:r>";
}

// What one conversion left behind, already reduced for comparison: calls cut short and warnings
// flattened to "code | source | message", both in the order they were recorded.
struct Converted {
  std::vector<std::string> Calls;
  std::vector<std::string> Warnings;
};

// Renders the whole body with real options, because the warnings are collected in the options
// object and the calls in the flow. Both are locals, so the strings are copied into the result
// before they go away.
Converted Convert(const std::string& body, const std::vector<std::string>& charts) {
  auto document = LoadChartDocument(body, charts);
  WordPdfExportOptions options;
  testing::CapturingFlow flow;
  testing::RenderBody(*document, flow, &options);
  Converted result;
  // Other recorded calls are dropped, so tests can compare positions in the list. The text from "
  // align" on is cut off; a call without it stays whole, because find then gives npos and substr
  // takes everything.
  for (const std::string& call : flow.Recorder.Calls)
    if (call.starts_with("Drawing") || call.starts_with("Panel") || call.starts_with("Paragraph"))
      result.Calls.push_back(call.substr(0, call.find(" align")));
  // The filter looks for "chart" inside the code, so both "chart-quality" and
  // "native-body-chart-unsupported" pass, while warnings about other parts of the document do not
  // disturb the exact comparisons.
  for (const PdfExportWarning& warning : options.ExportWarnings)
    if (warning.Code().find("chart") != std::string::npos)
      result.Warnings.push_back(warning.Code() + " | " + warning.Source() + " | " + warning.Message());
  return result;
}

// The chart of the first run of the first paragraph.
std::optional<word::WordChart> FirstChart(word::WordDocument& document) {
  // Looks at the first w:r only, so a body passed to this helper has to begin with the chart run;
  // with TextRun in front, the text run would be asked for its chart.
  const pugi::xml_node paragraph = ox::FirstChild(document.BodyRoot(), ox::names::w::p);
  return word::WordParagraph::ForRun(document, paragraph, ox::FirstChild(paragraph, ox::names::w::r)).Chart();
}

// The chart stands alone in its paragraph, which is why the tests using this helper expect the
// source "body paragraph chart". An empty extent leaves the size to the fixture, which the other
// tests see as 360 x 216 points.
std::vector<std::string> WarningsOfChart(const std::string& chartXml, const std::string& extent = "") {
  return Convert(Para(ChartRun("rIdChart1", extent)), {chartXml}).Warnings;
}

// Gives null when the element is not a text, and at() throws when the index is past the end. The
// pointer belongs to the drawing and is valid only as long as the drawing lives.
const dr::OfficeDrawingText* TextAt(const dr::OfficeDrawing& drawing, std::size_t index) {
  return dynamic_cast<const dr::OfficeDrawingText*>(drawing.Elements().at(index).get());
}

// Checks both the kind of call and its order. A chart that follows text in the same paragraph is
// still recorded ahead of the "Paragraph" call, and two charts in one paragraph both come ahead of
// it, in run order.
TEST(NativeChartPlacement, ChartsStandWhereTheirParagraphsAre) {
  const std::string chart = ChartSpace(SampleColumns());
  struct Case {
    const char* name;
    std::string body;
    // Expected beginnings of the first calls, compared with starts_with, so an entry such as
    // "Paragraph" matches whatever detail the recorder adds behind it.
    std::vector<std::string> calls;
  } const cases[] = {
      {"a paragraph of only a chart is one object panel", Para(ChartRun()), {"Panel before 0"}},
      {"a chart after text comes first, 2 pt before",
       Para(TextRun("Sales") + ChartRun()),
       {"Drawing 360 x 216 before 2 after 0", "Paragraph"}},
      {"charts in two runs of a text paragraph",
       Para(TextRun("Sales") + ChartRun() + TextRun("and") + ChartRun()),
       {"Drawing 360 x 216 before 2 after 0", "Drawing 360 x 216 before 2 after 0", "Paragraph"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Converted converted = Convert(c.body, {chart});
    std::vector<std::string> calls;
    // Drops the bracketed detail of a call, again keeping the whole string when there is none.
    for (const std::string& call : converted.Calls) calls.push_back(call.substr(0, call.find(" (")));
    // Stops the case before the loop indexes past the end. The comparison is "at least", so
    // further calls after the expected ones are accepted.
    ASSERT_GE(calls.size(), c.calls.size());
    for (std::size_t i = 0; i < c.calls.size(); ++i)
      EXPECT_TRUE(calls[i].starts_with(c.calls[i])) << calls[i];
    // The streamed front() is evaluated only when the expectation fails, that is when there is a
    // warning to show; on an empty list it is never reached.
    EXPECT_TRUE(converted.Warnings.empty()) << converted.Warnings.front();
  }
}

// Two runs show the same chart part, and each run reports for itself. The first chart of the
// paragraph is named "body paragraph chart" and the later one "body paragraph chart run", so the
// source tells them apart although code and message are equal.
TEST(NativeChartPlacement, WarningsNameWhereTheChartStands) {
  // An empty chart space has no plot area, which is the simplest way to get a refusal; several
  // tests below use it to reach the placeholder.
  const std::string refused = ChartSpace("");
  const Converted converted = Convert(Para(TextRun("x") + ChartRun() + ChartRun()), {refused});
  const std::string message = "Word chart part does not contain a plot area with cached chart data.";
  EXPECT_EQ(
      converted.Warnings,
      (std::vector<std::string>{"native-body-chart-unsupported | body paragraph chart | " + message,
                                "native-body-chart-unsupported | body paragraph chart run | " + message}));
}

// A paragraph that also holds a text box takes another route through the renderer, seen here in
// two ways: the spacing before the drawing is "none" instead of 2, and a refusal names the "mixed
// text-box paragraph chart".
TEST(NativeChartPlacement, AChartBesideATextBoxIsDrawnInItsPlace) {
  // The box declares the wp, a and wps prefixes itself, while w has to come from the surrounding
  // document. At 12700 EMU to the point, its extent of 1270000 by 254000 is 100 by 20 points.
  const std::string box =
      "<w:r><w:drawing><wp:inline "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
      "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wp:extent "
      "cx=\"1270000\" "
      "cy=\"254000\"/><a:graphic><a:graphicData><wps:wsp><wps:spPr/"
      "><wps:txbx><w:txbxContent><w:p><w:r><w:t>in "
      "box</w:t></w:r></w:p></w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline>"
      "</w:drawing></w:r>";
  // The call is searched for in the whole list rather than at a fixed index, because the text and
  // the box record calls of their own around it.
  const Converted drawn = Convert(Para(TextRun("before") + box + ChartRun()), {ChartSpace(SampleColumns())});
  EXPECT_NE(std::find(drawn.Calls.begin(), drawn.Calls.end(), "Drawing 360 x 216 before none after 0"),
            drawn.Calls.end());
  EXPECT_TRUE(drawn.Warnings.empty());
  // Same body with a chart that cannot be read: the only chart warning is the refusal.
  const Converted refused = Convert(Para(TextRun("before") + box + ChartRun()), {ChartSpace("")});
  EXPECT_EQ(
      refused.Warnings,
      std::vector<std::string>{"native-body-chart-unsupported | mixed text-box paragraph chart | Word chart "
                               "part does not contain a plot area with cached chart data."});
}

// Null comes back only for a missing chart here. A refused chart still gives a drawing, the
// placeholder, and passing null options means the reason is simply not recorded.
TEST(NativeChartPlacement, NoChartGivesNothingAndNoOptionsRecordNothing) {
  EXPECT_EQ(PrepareNativeChart(std::nullopt, nullptr, "body paragraph chart"), nullptr);
  auto document = LoadChartDocument(Para(ChartRun()), {ChartSpace("")});
  const auto drawing = PrepareNativeChart(FirstChart(*document), nullptr, "body paragraph chart");
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->Width(), 360);
  // Element 1 is the heading, after the frame at 0; without a title in the chart it reads "Chart".
  ASSERT_NE(TextAt(*drawing, 1), nullptr);
  EXPECT_EQ(TextAt(*drawing, 1)->Text(), u"Chart");
}

// Fixes the geometry, fonts and colours of the card and the order of its elements: frame, heading,
// note. TextAt relies on that order.
TEST(NativeChartPlacement, PlaceholderIsAFramedCardOfTheChartSize) {
  auto document = LoadChartDocument(Para(ChartRun()), {ChartSpace("")});
  const auto drawing = CreateNativeChartPlaceholder(*FirstChart(*document));
  ASSERT_EQ(drawing->Elements().size(), 3u);
  EXPECT_EQ(drawing->Width(), 360);
  EXPECT_EQ(drawing->Height(), 216);
  const auto* frame = dynamic_cast<const dr::OfficeDrawingShape*>(drawing->Elements()[0].get());
  ASSERT_NE(frame, nullptr);
  // The frame is inset by half a point on each side, so a 360 x 216 card has a frame of 359 x 215.
  EXPECT_EQ(frame->X(), 0.5);
  EXPECT_EQ(frame->Y(), 0.5);
  EXPECT_EQ(frame->Shape().Width(), 359);
  EXPECT_EQ(frame->Shape().Height(), 215);
  EXPECT_EQ(*frame->Shape().FillColor, core::OfficeColor(0xF6, 0xF8, 0xFB));
  EXPECT_EQ(*frame->Shape().StrokeColor, core::OfficeColor(0xC9, 0xD2, 0xDE));
  EXPECT_EQ(frame->Shape().StrokeWidth, 0.75);
  const dr::OfficeDrawingTextSettings& heading = TextAt(*drawing, 1)->Settings();
  EXPECT_EQ(heading.Text, u"Chart");
  // The heading leaves 12 points on each side: 360 - 2 x 12 = 336.
  EXPECT_EQ(heading.X, 12);
  EXPECT_EQ(heading.Y, 88);
  EXPECT_EQ(heading.Width, 336);
  EXPECT_EQ(heading.Height, 18);
  EXPECT_EQ(heading.Font->FamilyName, u"Arial");
  EXPECT_EQ(heading.Font->Size, 12);
  EXPECT_EQ(heading.Font->Style, 1);
  EXPECT_EQ(*heading.Color, core::OfficeColor(0x1B, 0x24, 0x33));
  EXPECT_EQ(heading.Alignment, core::text::OfficeTextAlignment::Center);
  const dr::OfficeDrawingTextSettings& note = TextAt(*drawing, 2)->Settings();
  EXPECT_EQ(note.Text, u"This chart type is not drawn in the PDF export.");
  // The heading runs from 88 to 106, the note starts 4 points below it and ends at 126.
  EXPECT_EQ(note.Y, 110);
  EXPECT_EQ(note.Height, 16);
  EXPECT_EQ(note.Font->Size, 9);
  EXPECT_EQ(note.Font->Style, 0);
  EXPECT_EQ(*note.Color, core::OfficeColor(0x5B, 0x67, 0x77));

  // A title made only of spaces counts as no title and falls back to "Chart"; a real one replaces
  // the heading.
  for (const auto& [title, heading] : std::vector<std::pair<std::string, std::u16string>>{
           {"<c:title><c:tx><c:rich><a:p><a:r><a:t>   </a:t></a:r></a:p></c:rich></c:tx></c:title>",
            u"Chart"},
           {"<c:title><c:tx><c:rich><a:p><a:r><a:t>Sales</a:t></a:r></a:p></c:rich></c:tx></c:title>",
            u"Sales"}}) {
    auto titled = LoadChartDocument(Para(ChartRun()), {ChartSpace(title)});
    // TextAt returns a pointer into a temporary drawing. That works because the temporary lives
    // until the end of this full expression, in which the text is already compared; storing the
    // pointer for the next line would leave it dangling.
    EXPECT_EQ(TextAt(*CreateNativeChartPlaceholder(*FirstChart(*titled)), 1)->Text(), heading);
  }
}

// Each case breaks one thing and expects the message belonging to it. Comparing the whole warning
// list also shows that a refusal is reported exactly once and that no second chart warning comes
// with it.
TEST(NativeChartPlacement, RefusedChartsBecomeThePlaceholderWithTheirReason) {
  std::string manySeries;
  // The indexes run from 0 to 256, which makes 257 series, each with a single point so that the
  // point limits stay out of the way.
  for (int i = 0; i < 257; ++i) manySeries += testing::Series(i, "S", {"a"}, {"1"});
  std::string manyPoints = "<c:ser><c:idx val=\"0\"/><c:val><c:numRef><c:numCache>";
  // Writes indexes 0 to 4096, so the last one equals the index that the single-point case is
  // refused for. Here the message about the count is expected instead: with both limits passed,
  // the count is what gets reported. No ptCount is written, so the c:pt elements alone lead to the
  // refusal.
  for (int i = 0; i < 4097; ++i) manyPoints += "<c:pt idx=\"" + std::to_string(i) + "\"><c:v>1</c:v></c:pt>";
  manyPoints += "</c:numCache></c:numRef></c:val></c:ser>";
  const std::string lone = testing::Series(0, "A", {"a", "b"}, {"1", "2"});
  // Shared by the cases where each element may be readable but the chart as a whole is not drawn:
  // two kinds of layer together, a bubble layer and a chart area with its own fill.
  const std::string interim =
      "Word charts are not partially exported when complete cached data and supported appearance cannot be "
      "projected through the shared chart reader.";
  struct Case {
    const char* name;
    std::string chart;
    // Only the last part of the warning; the loop puts the code and the source in front, which are
    // equal for all cases.
    std::string message;
  } const cases[] = {
      {"a surface chart",
       ChartSpace("<c:plotArea><c:surfaceChart>" + lone + "</c:surfaceChart></c:plotArea>"),
       "Word chart type is not supported by the shared Vantrelox chart renderer."},
      {"empty caches", ChartSpace(testing::ColumnChart("<c:ser><c:idx val=\"0\"/><c:val/></c:ser>")),
       "Word chart does not contain cached categories and values that can be rendered without Office."},
      {"257 series", ChartSpace(testing::ColumnChart(manySeries)),
       "Word chart cache exceeds the maximum supported series count."},
      {"a point index of 4096",
       ChartSpace(
           testing::ColumnChart("<c:ser><c:val><c:numLit><c:pt idx=\"4096\"><c:v>1</c:v></c:pt></c:numLit>"
                                "</c:val></c:ser>")),
       "Word chart cache contains a point index beyond the maximum supported point count."},
      {"4,097 points", ChartSpace(testing::ColumnChart(manyPoints)),
       "Word chart cache exceeds the maximum supported point count."},
      {"a hole of 95",
       ChartSpace("<c:plotArea><c:doughnutChart>" + lone +
                  "<c:holeSize val=\"95\"/></c:doughnutChart></c:plotArea>"),
       "Word chart contains invalid pie rotation or doughnut hole metadata and cannot be rendered."},
      {"an explosion without value",
       ChartSpace("<c:plotArea><c:pieChart>" +
                  testing::Series(0, "A", {"a", "b"}, {"1", "2"},
                                  "<c:dPt><c:idx val=\"0\"/><c:explosion/></c:dPt>") +
                  "</c:pieChart></c:plotArea>"),
       "Word chart contains unsupported slice explosion metadata."},
      {"columns beside lines",
       ChartSpace("<c:plotArea><c:barChart>" + lone + "</c:barChart><c:lineChart>" + lone +
                  "</c:lineChart></c:plotArea>"),
       interim},
      {"a bubble chart", ChartSpace("<c:plotArea><c:bubbleChart>" + lone + "</c:bubbleChart></c:plotArea>"),
       interim},
      {"a painted chart area",
       ChartSpace(testing::SampleColumns(),
                  "<c:spPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></c:spPr>"),
       interim},
      {"a marker size of 0",
       ChartSpace("<c:plotArea><c:lineChart>" +
                  testing::Series(0, "A", {"a"}, {"1"}, "<c:marker><c:size val=\"0\"/></c:marker>") +
                  "</c:lineChart></c:plotArea>"),
       "Marker size must be greater than zero."},
      {"a 65-character separator",
       ChartSpace(testing::ColumnChart(testing::Series(0, "A", {"a"}, {"1"}),
                                       "<c:dLbls><c:separator>" + std::string(65, ';') +
                                           "</c:separator><c:showVal val=\"1\"/></c:dLbls>")),
       "Data label separators cannot exceed 64 characters."},
      {"a gradient point fill",
       ChartSpace(testing::ColumnChart(testing::Series(
           0, "A", {"a"}, {"1"},
           "<c:dPt><c:idx val=\"0\"/><c:spPr><a:gradFill><a:gsLst/></a:gradFill></c:spPr></c:dPt>"))),
       "The native point appearance cannot be projected by the shared chart model."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also covers errors raised while settings are built, such as a marker size of 0 or a
    // separator of 65 characters where 64 is the limit: they end as an ordinary refusal with their
    // own text.
    EXPECT_EQ(
        WarningsOfChart(c.chart),
        std::vector<std::string>{"native-body-chart-unsupported | body paragraph chart | " + c.message});
  }
}

// These charts are drawn, not replaced, and a warning is recorded only when something visible is
// left out. The element name, here bar3DChart, becomes part of the message.
TEST(NativeChartPlacement, FlatDrawnLayersSayWhatTheyLose) {
  const std::string lone = testing::Series(0, "A", {"a", "b"}, {"1", "2"});
  EXPECT_EQ(
      WarningsOfChart(ChartSpace("<c:plotArea><c:bar3DChart><c:barDir val=\"col\"/>" + lone +
                                 "</c:bar3DChart></c:plotArea>")),
      std::vector<std::string>{"chart-flattened | body paragraph chart | The native bar3DChart is drawn as a "
                               "flat 2-D chart without 3-D depth, perspective and lighting."});
  const std::vector<std::string> stock = WarningsOfChart(
      ChartSpace("<c:plotArea><c:stockChart>" + lone + "<c:upDownBars/></c:stockChart></c:plotArea>"));
  // Needed before front(), which must not be called on an empty vector.
  ASSERT_EQ(stock.size(), 1u);
  EXPECT_TRUE(stock.front().starts_with("native-body-chart-simplified | body paragraph chart | "));
  EXPECT_TRUE(stock.front().ends_with("without up and down bars.")) << stock.front();
  // The same stock layer without up and down bars loses nothing and stays silent, so the warning
  // above comes from the bars and not from the kind of chart.
  EXPECT_TRUE(
      WarningsOfChart(ChartSpace("<c:plotArea><c:stockChart>" + lone + "</c:stockChart></c:plotArea>"))
          .empty());
  EXPECT_TRUE(WarningsOfChart(ChartSpace(testing::SampleColumns())).empty());
}

// A refused chart would also give a non-null drawing, so each kind is checked twice: no warning
// through the full conversion, then the number of elements in the prepared drawing.
TEST(NativeChartPlacement, LineAreaAndScatterChartsAreDrawn) {
  // Categories are written as numbers but are still category text here; the same two series serve
  // the line and the area layer.
  const std::string two = testing::Series(0, "A", {"1", "2", "3"}, {"1", "3", "2"}) +
                          testing::Series(1, "B", {"1", "2", "3"}, {"2", "1", "4"});
  // Scatter series carry x and y caches instead of categories and values: the points are (0.5, 1),
  // (2, 3) and (4, 2).
  const std::string scatter = "<c:ser><c:idx val=\"0\"/><c:order val=\"0\"/>" +
                              testing::NumberCache({"0.5", "2", "4"}, "c:xVal") +
                              testing::NumberCache({"1", "3", "2"}, "c:yVal") + "</c:ser>";
  for (const std::string& layer :
       {"<c:lineChart><c:grouping val=\"standard\"/>" + two + "</c:lineChart>",
        "<c:areaChart><c:grouping val=\"percentStacked\"/>" + two + "</c:areaChart>",
        "<c:scatterChart>" + scatter + "</c:scatterChart>"}) {
    SCOPED_TRACE(layer);
    const std::string chart = ChartSpace("<c:plotArea>" + layer + "</c:plotArea>");
    EXPECT_TRUE(WarningsOfChart(chart).empty());
    auto document = LoadChartDocument(Para(ChartRun()), {chart});
    const auto drawing = PrepareNativeChart(FirstChart(*document), nullptr, "body paragraph chart");
    ASSERT_NE(drawing, nullptr);
    EXPECT_GT(drawing->Elements().size(), 3u);  // more than the placeholder's frame and two texts
  }
  // Areas do not paint per-point styles, and say so once.
  const std::string styled = testing::Series(0, "A", {"a", "b"}, {"1", "2"},
                                             "<c:dPt><c:idx val=\"1\"/><c:spPr><a:solidFill><a:srgbClr "
                                             "val=\"FF0000\"/></a:solidFill></c:spPr></c:dPt>");
  // The chart stays drawn with the series fill, so the code is "chart-quality" and not the one for
  // unsupported charts.
  EXPECT_EQ(
      WarningsOfChart(ChartSpace("<c:plotArea><c:areaChart>" + styled + "</c:areaChart></c:plotArea>")),
      std::vector<std::string>{
          "chart-quality | body paragraph chart | Exported Word chart 'Chart 1' with shared drawing quality "
          "warnings: Unsupported at element 0: Per-point area styles are not applied by the shared "
          "renderer; the series fill remains in use."});
}

// The same pie with the same outside labels is refused or drawn depending on its width alone.
TEST(NativeChartPlacement, RadialChartsAreDrawnUnlessTheirOutsideLabelsCannotBePlaced) {
  // Three names of twelve characters each, which gives the outside labels a noticeable width on
  // both sides of the pie.
  const std::vector<std::string> twelve{"Category one", "Category two", "Category six"};
  const std::string pie = testing::Series(0, "A", twelve, {"3", "2", "1"});
  // Written at layer level, behind the series, so the labels hold for the whole pie.
  const std::string outside =
      "<c:dLbls><c:dLblPos val=\"outEnd\"/><c:showVal val=\"1\"/></c:dLbls>";
  const std::string legend = "<c:legend><c:legendPos val=\"r\"/></c:legend>";
  // A 240-point chart with a right legend leaves a plot narrower than the two label columns.
  EXPECT_EQ(WarningsOfChart(ChartSpace("<c:plotArea><c:pieChart>" + pie + outside + "</c:pieChart></c:plotArea>" +
                                           legend),
                            Extent(240, 150)),
            std::vector<std::string>{"native-body-chart-unsupported | body paragraph chart | Outside radial "
                                     "chart labels need a wider plot area."});
  // Only the pie here asks for outside labels; the doughnut and the radar use the same series
  // without them.
  const struct {
    const char* name;
    std::string chart;
  } drawn[] = {
      {"the same pie at 480 points",
       ChartSpace("<c:plotArea><c:pieChart>" + pie + outside + "</c:pieChart></c:plotArea>" + legend)},
      {"a doughnut", ChartSpace("<c:plotArea><c:doughnutChart>" + pie + "<c:holeSize val=\"50\"/>"
                                "</c:doughnutChart></c:plotArea>")},
      {"a radar", ChartSpace("<c:plotArea><c:radarChart><c:radarStyle val=\"marker\"/>" + pie +
                             "</c:radarChart></c:plotArea>")},
  };
  for (const auto& c : drawn) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(WarningsOfChart(c.chart, Extent(480, 240)).empty());
  }
}

// Covers the upper bound, the lower bounds of a drawn chart, those of the placeholder and an
// unusable extent. 2000 x 1000 shrinks by 0.46 to 920 x 460 and keeps its ratio, while 40 x 20 is
// raised to each minimum separately, giving 240 x 150.
TEST(NativeChartPlacement, SizesFollowTheExtentWithinTheirBounds) {
  struct Case {
    std::string extent;
    double width, height;
    // Selects the chart without a plot area, so the size is that of the placeholder, which may go
    // down to 72 x 54. With a width of 0 the result is 360 wide; the height written there, 2743200
    // EMU, is 216 points.
    bool refused;
  } const cases[] = {
      {Extent(2000, 1000), 920, 460, false},
      {Extent(40, 20), 240, 150, false},
      {Extent(40, 20), 72, 54, true},
      {"<wp:extent cx=\"0\" cy=\"2743200\"/>", 360, 216, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extent);
    auto document = LoadChartDocument(Para(ChartRun("rIdChart1", c.extent)),
                                      {c.refused ? ChartSpace("") : ChartSpace(SampleColumns())});
    const auto drawing = PrepareNativeChart(FirstChart(*document), nullptr, "body paragraph chart");
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Width(), c.width);
    EXPECT_EQ(drawing->Height(), c.height);
  }
}

// 60 series in 40 categories make 2400 columns on a chart 300 points wide, an eighth of a point
// each before any gaps. The chart is still drawn, but it has to stay within its box and report the
// problem.
TEST(NativeChartPlacement, AnOverfullChartIsClippedToItsBoxAndSaysSo) {
  std::vector<std::string> categories;
  std::vector<std::string> values;
  for (int i = 0; i < 40; ++i) {
    categories.push_back("C" + std::to_string(i));
    // The values go from 1 to 7 and start again, so index 6 gives 7 and index 7 gives 1.
    values.push_back(std::to_string(i % 7 + 1));
  }
  std::string series;
  for (int i = 0; i < 60; ++i) series += testing::Series(i, "S" + std::to_string(i), categories, values);
  auto document = LoadChartDocument(Para(ChartRun("rIdChart1", Extent(300, 200))),
                                    {ChartSpace(testing::ColumnChart(series))});
  WordPdfExportOptions options;
  const auto drawing = PrepareNativeChart(FirstChart(*document), &options, "body paragraph chart");
  ASSERT_NE(drawing, nullptr);
  // Looks at shapes only, and only sideways: left edge not below 0, right edge not beyond the
  // width of the drawing.
  for (const auto& shape : drawing->ShapeElements()) {
    EXPECT_GE(shape->X(), 0);
    EXPECT_LE(shape->X() + shape->Shape().Width(), drawing->Width());
  }
  // However many quality problems the drawing has, they arrive as one warning. Only the beginning
  // of the message is compared, since the list behind it depends on the layout.
  ASSERT_EQ(options.ExportWarnings.size(), 1u);
  EXPECT_EQ(options.ExportWarnings[0].Code(), "chart-quality");
  EXPECT_TRUE(options.ExportWarnings[0].Message().starts_with(
      "Exported Word chart 'Chart 1' with shared drawing quality warnings: "))
      << options.ExportWarnings[0].Message();
}

}  // namespace
}  // namespace marlune::convert
