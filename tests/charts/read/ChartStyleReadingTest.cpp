/*
 * Checks how fills, outlines, axes, titles and legends of a chart are turned into a style, and
 * which of them are refused with an exact message. Parse feeds single shape elements straight to
 * ReadSurface, while ChartPart wraps chart markup, often from Plot, in a one-part package and runs
 * ReadStyle on it. Tables pair markup with the expected message, where a null message means that
 * the markup must be read. The last test takes a document from the shared corpus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charts/read/OfficeOpenXmlChartStyleReader.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Package.h"
#include "support/PackageBuilder.h"
#include "support/SharedData.h"

namespace marlune::charts::read {
namespace chart_style_reading_test {
namespace {

namespace ox = core::ooxml;
namespace Style = OfficeOpenXmlChartStyleReader;

// Begins with a blank because it is appended directly to an element name such as c:spPr.
const std::string kNamespaces =
    " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";
const std::string kBlack = "<a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>";

// The caller has to hold on to the returned tree, because the nodes taken from it are handles into
// its memory.
std::unique_ptr<ox::XmlTree> Parse(const std::string& xml) {
  return ox::XmlTree::Parse({xml.begin(), xml.end()});
}

TEST(ChartStyleReading, SurfacesReadOrRefuseWithTheirMessages) {
  // Several rows mark a border. An empty effect list reads but one with a shadow does not, and a
  // round join reads but a miter does not. The width limit is inclusive: 20,116,800 EMU, or 1,584
  // points at 12,700 each, reads and one more is refused.
  struct Case {
    std::string shape;
    const char* message;  // none: read
  } const cases[] = {
      {kBlack + "<a:effectLst/>", nullptr},
      {"<a:effectLst><a:outerShdw/></a:effectLst>", "The chart surface has an unsupported fill or effect."},
      {"<a:gradFill/>", "The chart surface has an unsupported fill or effect."},
      {"<a:ln cap=\"rnd\">" + kBlack + "</a:ln>", "The chart outline attributes cannot be projected."},
      {"<a:ln cmpd=\"dbl\">" + kBlack + "</a:ln>", "The chart outline attributes cannot be projected."},
      {"<a:ln w=\"9525\" cap=\"flat\" cmpd=\"sng\" algn=\"ctr\">" + kBlack + "</a:ln>", nullptr},
      {"<a:ln>" + kBlack + "<a:round/></a:ln>", nullptr},
      {"<a:ln>" + kBlack + "<a:miter lim=\"800000\"/></a:ln>",
       "The chart surface has an unsupported outline."},
      {"<a:ln>" + kBlack + "<a:headEnd type=\"arrow\"/></a:ln>",
       "The chart surface has an unsupported outline."},
      {"<a:solidFill><a:srgbClr val=\"000000\"><a:hueMod val=\"50000\"/><a:wave/></a:srgbClr></a:solidFill>",
       "The chart surface has an unsupported colour transform."},
      {"<a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill>",
       "The chart surface colour cannot be resolved."},
      {"<a:ln/>", "The chart surface outline colour cannot be projected."},
      {"<a:ln w=\"20116800\">" + kBlack + "</a:ln>", nullptr},
      {"<a:ln w=\"20116801\">" + kBlack + "</a:ln>",
       "The chart outline width is outside the supported range."},
      {"<a:ln>" + kBlack + "<a:prstDash val=\"sysDot\"/></a:ln>",
       "The chart outline dash pattern cannot be projected."},
  };
  for (const Case& c : cases) {
    const auto tree = Parse("<c:spPr" + kNamespaces + ">" + c.shape + "</c:spPr>");
    try {
      // The other two arguments are empty, so accent1 has nothing to resolve against, while the
      // literal black of kBlack needs no theme.
      Style::ReadSurface(tree->Root(), {}, {});
      EXPECT_EQ(c.message, nullptr) << c.shape;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message ? c.message : "(read)") << c.shape;
    }
  }
  // A width of 0 still means a visible line: it is read as 0.25, not as zero or as no line.
  const auto hairline = Parse("<c:spPr" + kNamespaces + "><a:ln w=\"0\">" + kBlack + "</a:ln></c:spPr>");
  EXPECT_EQ(Style::ReadSurface(hairline->Root(), {}, {}).LineWidth, std::optional<double>(0.25));
  // The same width of 0 combined with noFill leaves LineWidth empty, so the fill of the line
  // decides whether there is a width at all.
  const auto none = Parse("<c:spPr" + kNamespaces + "><a:noFill/><a:ln w=\"0\"><a:noFill/></a:ln></c:spPr>");
  const ChartSurface hidden = Style::ReadSurface(none->Root(), {}, {});
  EXPECT_FALSE(hidden.LineWidth);
  EXPECT_TRUE(hidden.FillNone);
  EXPECT_TRUE(hidden.LineNone);
}

// Holds a package with a single part and no relationships, so the style has to come from the chart
// XML alone.
class ChartPart {
 public:
  // The second argument is placed directly under c:chartSpace, before c:chart. Frame properties
  // such as spPr and roundedCorners go there, while titles, plot areas and legends belong in the
  // first.
  ChartPart(const std::string& chartContent, const std::string& spaceContent = "") {
    const std::string bytes = testsupport::BuildPackage({
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
         "Extension=\"xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.drawingml.chart+xml\"/></Types>"},
        {"chart.xml", "<c:chartSpace" + kNamespaces + ">" + spaceContent + "<c:chart>" + chartContent +
                          "</c:chart></c:chartSpace>"},
    });
    package_ = std::make_unique<ox::Package>(ox::FallbackZipStore::Open({bytes.begin(), bytes.end()}, true));
  }
  // Text settings come from a context built on the same chart element, with its other inputs left
  // empty. The chart type defaults to clustered columns, in line with the bar chart that Plot
  // writes.
  OfficeChartStyle Read(OfficeChartType kind = OfficeChartType::ColumnClustered) const {
    ox::Part& part = *package_->FindPart("chart.xml");
    const pugi::xml_node chart = ox::FirstChild(part.Root(), ox::QName{"c:chart"});
    return Style::ReadStyle(part, chart, 2, std::nullopt,
                            OfficeOpenXmlChartTextReader::CreateTextContext(chart, {}, {}), kind);
  }

 private:
  std::unique_ptr<ox::Package> package_;
};

// The ids tie the parts together: the bar chart names axes 1 and 2, catAx has id 1 and valAx id 2.
// The argument lands inside valAx, so gridlines and an spPr given there apply to the value axis.
std::string Plot(const std::string& valueAxis) {
  return "<c:plotArea><c:barChart><c:ser/><c:axId val=\"1\"/><c:axId "
         "val=\"2\"/></c:barChart><c:catAx><c:axId "
         "val=\"1\"/></c:catAx><c:valAx><c:axId val=\"2\"/>" +
         valueAxis + "</c:valAx></c:plotArea>";
}

TEST(ChartStyleReading, TheStyleFollowsTheChartsShapes) {
  // Without any spPr the frame keeps the defaults: background and border are shown, the colour
  // equals that of the shared default, and no border width is set.
  const OfficeChartStyle plain = ChartPart(Plot("")).Read();
  EXPECT_TRUE(plain.ShowBackground());
  EXPECT_TRUE(plain.ShowBorder());
  EXPECT_EQ(plain.BackgroundColor(), OfficeChartStyle::SharedDefault()->BackgroundColor());
  EXPECT_FALSE(plain.Values().ChartBorderWidth);

  // An explicit noFill for both the area and its line turns off what the plain chart shows by
  // default.
  const OfficeChartStyle bare =
      ChartPart(Plot(""), "<c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr>").Read();
  EXPECT_FALSE(bare.ShowBackground());
  EXPECT_FALSE(bare.ShowBorder());

  // Two separate lines are removed here: that of the gridlines, nested in majorGridlines, and that
  // of the axis itself, in the spPr beside it.
  const OfficeChartStyle unlined =
      ChartPart(Plot("<c:majorGridlines><c:spPr><a:ln><a:noFill/></a:ln></c:spPr></c:majorGridlines>"
                     "<c:spPr><a:ln><a:noFill/></a:ln></c:spPr>"))
          .Read();
  // An axis line without fill is expressed as a colour whose four components are all zero, while
  // missing gridlines are expressed by a flag.
  EXPECT_EQ(unlined.ValueAxisColor(), core::OfficeColor(0, 0, 0, 0));
  EXPECT_FALSE(unlined.ShowValueGridLines());
  // A gridline element without shape properties is enough to show the lines, so it is the noFill
  // above that hides them.
  EXPECT_TRUE(ChartPart(Plot("<c:majorGridlines/>")).Read().ShowValueGridLines());
}

TEST(ChartStyleReading, FramesAndTitlesTheRendererCannotPaintRefuse) {
  // Accepted and refused rows stand side by side: a roundedCorners element without val is read
  // while val 1 is refused, and a title shape passes when fill and line are both noFill but not
  // with a solid fill.
  struct Case {
    std::string chart;
    std::string space;
    const char* message;  // none: read
  } const cases[] = {
      {Plot(""), "<c:roundedCorners val=\"1\"/>", "Rounded native chart frames cannot be projected."},
      {Plot(""), "<c:roundedCorners/>", nullptr},
      {"<c:title><c:spPr><a:noFill/><a:ln><a:noFill/></a:ln></c:spPr></c:title>" + Plot(""), "", nullptr},
      {"<c:title><c:spPr>" + kBlack + "</c:spPr></c:title>" + Plot(""), "",
       "The title shape appearance cannot be projected."},
      {Plot("") + "<c:legend><c:legendEntry><c:idx val=\"0\"/><c:txPr/></c:legendEntry></c:legend>", "",
       "Per-entry legend text formatting cannot be projected."},
      {Plot("") + "<c:legend><c:spPr><a:ln>" + kBlack +
           "<a:prstDash val=\"dash\"/></a:ln></c:spPr></c:legend>",
       "", "The legend border dash cannot be projected."},
  };
  for (const Case& c : cases) {
    try {
      ChartPart(c.chart, c.space).Read();
      EXPECT_EQ(c.message, nullptr) << c.chart << c.space;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message ? c.message : "(read)") << c.chart << c.space;
    }
  }
}

// The brochure of the corpus frames its chart with rounded corners.
TEST(ChartStyleReading, TheCorpusBrochureChartIsRefusedForItsRoundedFrame) {
  // Supplies the shared folder that the path below is built from.
  MARLUNE_REQUIRE_SHARED(shared);
  const std::string bytes =
      testsupport::ReadFileBytes(shared / "corpus" / "docx" / "openxml-sdk__Brochure_TP10072667.docx");
  ox::Package package(ox::FallbackZipStore::Open({bytes.begin(), bytes.end()}, true));
  ox::Part& part = *package.FindPart("word/charts/chart1.xml");
  const pugi::xml_node chart = ox::FirstChild(part.Root(), ox::QName{"c:chart"});
  try {
    // The pie type is passed explicitly because the default of ChartPart.Read does not apply here.
    Style::ReadStyle(part, chart, 0, std::nullopt,
                     OfficeOpenXmlChartTextReader::CreateTextContext(chart, {}, {}), OfficeChartType::Pie);
    FAIL();
  } catch (const core::NotSupportedError& error) {
    // The exact text matters: if another feature of this chart were refused before its frame, the
    // exception type would still match but the message would not.
    EXPECT_STREQ(error.what(), "Rounded native chart frames cannot be projected.");
  }
}

}  // namespace
}  // namespace chart_style_reading_test
}  // namespace marlune::charts::read
