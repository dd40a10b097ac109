/*
 * Builds small Office packages in memory and checks the colours that charts take when their XML
 * names none. Helpers wrap XML fragments into parts, content types and relationships, and the
 * tests then follow the path from style number and theme accents, through colour maps, to series,
 * point and radial palettes. Most tests need only a single chart part; the last two build linked
 * Word and presentation packages, because a colour map is found through the parts that refer to
 * the chart. XML nodes point into their package, so each fixture has to outlive the nodes taken
 * from it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlChartAutomaticColors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Package.h"
#include "core/xml/XmlPart.h"
#include "support/PackageBuilder.h"

namespace marlune::core {
namespace {

using Colors = OfficeOpenXmlChartAutomaticColors;

// These serve both the xmlns declarations in ChartSpace and the lookups through xml::Descendants,
// which match on the namespace URI, so the two sides can't drift apart.
const std::string kC = "http://schemas.openxmlformats.org/drawingml/2006/chart";
const std::string kA = "http://schemas.openxmlformats.org/drawingml/2006/main";

using Entries = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kChartType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

// [Content_Types].xml giving each named part its type.
std::string Types(const std::vector<std::pair<std::string, std::string>>& overrides) {
  // The two defaults cover parts that have no override, such as word/settings.xml below, which is
  // then plain application/xml.
  std::string xml =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  // Names come without a leading slash, as in the package entries; the slash that PartName
  // requires is added here.
  for (const auto& [name, type] : overrides)
    xml += "<Override PartName=\"/" + name + "\" ContentType=\"" + type + "\"/>";
  return xml + "</Types>";
}

// A .rels part of (id, type suffix, target) relationships.
std::string Rels(const std::vector<std::array<std::string, 3>>& relationships) {
  std::string xml = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Callers give only the last segment of the type, such as "chart". Targets are relative to the
  // part that owns the .rels file, which is why slides reach their charts through "../charts/".
  for (const auto& [id, type, target] : relationships)
    xml += "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/" +
           "relationships/" + type + "\" Target=\"" + target + "\"/>";
  return xml + "</Relationships>";
}

std::unique_ptr<ooxml::Package> OpenPackage(const Entries& entries) {
  // BuildPackage hands back the archive as a string, while the store takes a byte vector, hence
  // the copy.
  const std::string bytes = testsupport::BuildPackage(entries);
  return std::make_unique<ooxml::Package>(
      ooxml::FallbackZipStore::Open(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

std::string ChartSpace(const std::string& inner) {
  // Declares the prefixes that the chart fragments use: c, a, mc and c14. A fragment with another
  // prefix has to declare it itself.
  return "<c:chartSpace xmlns:c=\"" + kC + "\" xmlns:a=\"" + kA +
         "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
         "xmlns:c14=\"http://schemas.microsoft.com/office/drawing/2007/8/2/chart\">" +
         inner + "</c:chartSpace>";
}

// A package whose one part is a chart holding the given XML.
struct ChartFixture {
  // Owns the parsed XML behind Root(). A pugi::xml_node is only a handle, so a node kept after the
  // fixture is gone would dangle.
  std::unique_ptr<ooxml::Package> package;
  // Chart always writes chart1.xml, which is why the found part is dereferenced without a check.
  ooxml::Part& Part() const { return *package->FindPart("chart1.xml"); }
  pugi::xml_node Root() const { return Part().Root(); }
};

std::unique_ptr<ChartFixture> Chart(const std::string& inner) {
  return std::make_unique<ChartFixture>(ChartFixture{OpenPackage(
      {{"[Content_Types].xml", Types({{"chart1.xml", kChartType}})}, {"chart1.xml", ChartSpace(inner)}})});
}

// A bar chart of series with those c:idx values.
std::string Plot(const std::vector<std::string>& indexes) {
  std::string series;
  // Indexes are strings so that tests can pass values that are no usable index, such as "x" or
  // 4294967295.
  for (const std::string& idx : indexes) series += "<c:ser><c:idx val=\"" + idx + "\"/></c:ser>";
  return "<c:chart><c:plotArea><c:barChart>" + series + "</c:barChart></c:plotArea></c:chart>";
}

// Gives the RGB hex of each series in document order, with "none" for a series that gets no
// colour. The style XML goes before the plot, and the series are numbered from 0.
std::vector<std::string> SeriesColors(const std::string& style, std::size_t count) {
  std::vector<std::string> indexes;
  for (std::size_t i = 0; i < count; ++i) indexes.push_back(std::to_string(i));
  const auto tree = Chart(style + Plot(indexes));
  // One context serves all series of the chart, so the number of series is worked out once and
  // shared.
  Colors::SeriesResolutionContext context;
  std::vector<std::string> colors;
  for (pugi::xml_node series : xml::Descendants(tree->Root(), kC, "ser")) {
    // The empty scheme together with the final true makes the default accents apply.
    const auto color = Colors::ResolveSeries(series, {}, context, true);
    colors.push_back(color ? color->ToRgbHex() : "none");
  }
  return colors;
}

TEST(OfficeOpenXmlChartAutomaticColors, TheStyleComesFromTheFirstUsableDeclaration) {
  // 0 and 49 lie just outside the accepted range and fall back to 2, while white space and a plus
  // sign are tolerated. A c14 style is stored 100 higher, so 134 means 34; a c14 value of 34 is
  // therefore unusable and the Fallback's 5 wins. An unreadable value doesn't end the search, as
  // the last row shows.
  const std::vector<std::pair<std::string, std::int32_t>> cases{
      {"", 2},
      {"<c:style val=\"0\"/>", 2},
      {"<c:style val=\"49\"/>", 2},
      {"<c:style val=\" +7 \"/>", 7},
      {"<mc:AlternateContent><mc:Choice Requires=\"c14\"><c14:style val=\"134\"/></mc:Choice>"
       "<mc:Fallback><c:style val=\"5\"/></mc:Fallback></mc:AlternateContent>",
       34},
      {"<mc:AlternateContent><mc:Choice Requires=\"c14\"><c14:style val=\"34\"/></mc:Choice>"
       "<mc:Fallback><c:style val=\"5\"/></mc:Fallback></mc:AlternateContent>",
       5},
      {"<c:style val=\"x\"/><c:style val=\"9\"/>", 9},
  };
  for (const auto& [xml, style] : cases) EXPECT_EQ(Colors::ReadStyle(Chart(xml)->Root()), style) << xml;
  // An empty node is allowed and gives the default style too.
  EXPECT_EQ(Colors::ReadStyle({}), 2);
}

TEST(OfficeOpenXmlChartAutomaticColors, SeriesSpreadAroundTheirAccents) {
  // With three series each takes its accent unchanged.
  EXPECT_EQ(SeriesColors("", 3), (std::vector<std::string>{"4F81BD", "C0504D", "9BBB59"}));
  // A series' colour depends on how many there are and not just on its index: the first is 4F81BD
  // among three but 4572A7 among six.
  const auto six = SeriesColors("", 6);
  EXPECT_EQ(six[0], "4572A7") << "six series are all shaded";
  EXPECT_EQ(six[0], Colors::ChartShade(OfficeColor(0x4F, 0x81, 0xBD), 0.76).ToRgbHex());
  EXPECT_EQ(SeriesColors("", 7)[6], "93A9CF") << "the seventh is accent 1 tinted";
  // Style 3 spreads one accent instead of walking through them: a darker accent 1, accent 1
  // itself, then a lighter one.
  EXPECT_EQ(SeriesColors("<c:style val=\"3\"/>", 3),
            (std::vector<std::string>{"406A9C", "4F81BD", "AABAD7"}));
  EXPECT_EQ(SeriesColors("<c:style val=\"1\"/>", 1), std::vector<std::string>{"616161"});

  // 4294967295 doesn't fit a signed 32-bit integer, so the series counts as having no index and
  // gets no colour.
  const auto unindexed = Chart(Plot({"4294967295"}));
  Colors::SeriesResolutionContext context;
  EXPECT_FALSE(Colors::ResolveSeries(xml::Descendants(unindexed->Root(), kC, "ser")[0], {}, context, true));
}

TEST(OfficeOpenXmlChartAutomaticColors, ThePlotAreaCountsItsSeriesOnce) {
  const auto tree = Chart(Plot({"0", "5", "2147483647", "x"}));
  const pugi::xml_node plotArea = xml::Descendants(tree->Root(), kC, "plotArea")[0];
  Colors::SeriesResolutionContext context;
  // The count is the highest usable index plus one, here 5 + 1 = 6. "x" is no number, and
  // 2147483647 is passed over because adding one would overflow.
  EXPECT_EQ(context.Count(plotArea, 1), 6);
  // The second argument is a minimum: 9 beats the 6 found in the plot area, and without a plot
  // area it is all that remains.
  EXPECT_EQ(context.Count(plotArea, 9), 9);
  EXPECT_EQ(context.Count({}, 3), 3);
  // Index 20 would raise the count to 21 if the plot area were read again. The count is kept per
  // context, so a context is only good for XML that no longer changes.
  plotArea.first_child().append_child("c:ser").append_child("c:idx").append_attribute("val") = "20";
  EXPECT_EQ(context.Count(plotArea, 1), 6) << "counted once";
}

TEST(OfficeOpenXmlChartAutomaticColors, PointsNeedEveryColour) {
  const auto tree = Chart(Plot({"0"}));
  const auto points = Colors::ResolvePoints(tree->Part(), 3, {}, true);
  ASSERT_TRUE(points);
  EXPECT_EQ((*points)[2].ToRgbHex(), "9BBB59");
  // No points means no palette, reported as an empty optional rather than an empty list.
  EXPECT_FALSE(Colors::ResolvePoints(tree->Part(), 0, {}, true));
  // A scheme without accent3 and no defaults leaves the third point without colour.
  const auto scheme = Chart(
      "<a:clrScheme><a:accent1><a:srgbClr val=\"112233\"/></a:accent1>"
      "<a:accent2><a:srgbClr val=\"445566\"/></a:accent2></a:clrScheme>");
  // The scheme sits inside a chart only to get it parsed, so "scheme" must stay alive as long as
  // clrScheme is used.
  const pugi::xml_node clrScheme = scheme->Root().first_child();
  // One missing colour empties the whole result. Asking for two points succeeds on the next line
  // because accent1 and accent2 are all it needs.
  EXPECT_FALSE(Colors::ResolvePoints(tree->Part(), 3, clrScheme, false));
  EXPECT_EQ((*Colors::ResolvePoints(tree->Part(), 2, clrScheme, false))[1].ToRgbHex(), "445566");

  // The chart's own colour map redirects the slots.
  const auto mapped = Chart("<c:clrMapOvr bg1=\"lt1\" tx1=\"dk1\" accent1=\"accent2\"/>" + Plot({"0"}));
  // Without the map the first point would be accent1, 112233.
  EXPECT_EQ((*Colors::ResolvePoints(mapped->Part(), 1, clrScheme, false))[0].ToRgbHex(), "445566");
}

TEST(OfficeOpenXmlChartAutomaticColors, TheAutomaticMarkerIsAnExtension) {
  const auto tree = Chart(
      "<c:ser><c:extLst><c:ext uri=\"urn:vantrelox:chart:auto-series-color:1\"/></c:extLst></c:ser>"
      "<c:ser><c:extLst><c:ext uri=\"urn:other\"/></c:extLst></c:ser>");
  const auto series = xml::Descendants(tree->Root(), kC, "ser");
  // Both series carry an extension, so it is the uri that decides and not the mere presence of
  // extLst.
  EXPECT_TRUE(Colors::HasAutomaticSeriesColor(series[0]));
  EXPECT_FALSE(Colors::HasAutomaticSeriesColor(series[1]));
  // Half of linear light is 187.5 in sRGB; a function giving NaN gives 0.
  EXPECT_EQ(Colors::MapChannel(0, [](double) { return 0.5; }), 188);
  EXPECT_EQ(Colors::MapChannel(200, [](double) { return std::nan(""); }), 0);
}

// A radial chart of that kind and extra XML, holding one series of that XML.
std::unique_ptr<ChartFixture> Radial(const std::string& kind, const std::string& vary,
                                     const std::string& series, const std::string& more = "") {
  // The extra XML comes after the first series, which lets a test add a second ring; an empty vary
  // string leaves the element out altogether.
  return Chart("<c:chart><c:plotArea><c:" + kind + ">" + vary + "<c:ser><c:idx val=\"0\"/>" + series +
               "</c:ser>" + more + "</c:" + kind + "></c:plotArea></c:chart>");
}

std::string Point(int index, const std::string& fill) {
  // The index inside c:dPt picks the point and is separate from the c:idx of the series around it.
  return "<c:dPt><c:idx val=\"" + std::to_string(index) + "\"/><c:spPr>" + fill + "</c:spPr></c:dPt>";
}

TEST(OfficeOpenXmlChartAutomaticColors, RadialChartsVaryingByPointGetAPalette) {
  using Resolver = OfficeOpenXmlThemeColorResolver;
  const std::string vary = "<c:varyColors val=\"1\"/>";
  // Reads the palette of the first series for three points, with no scheme and default accents
  // allowed, so an empty result comes from the chart's XML and not from missing colours.
  auto palette = [](const std::unique_ptr<ChartFixture>& tree, bool required = false) {
    return Resolver::ReadRadialPalette(tree->Part(), xml::Descendants(tree->Root(), kC, "ser")[0], 3, {},
                                       required, true);
  };
  const auto pie = Radial("pieChart", vary, "");
  ASSERT_TRUE(palette(pie));
  EXPECT_EQ((*palette(pie))[1].ToRgbHex(), "C0504D");
  // Varying by point isn't enough: a bar chart isn't radial and gets no palette.
  EXPECT_FALSE(palette(Radial("barChart", vary, "")));
  EXPECT_FALSE(palette(Radial("pieChart", "<c:varyColors val=\"0\"/>", "")));
  // A missing element counts as false, the opposite of an element that is there without its val.
  EXPECT_FALSE(palette(Radial("pieChart", "", "")));
  EXPECT_TRUE(palette(Radial("pieChart", "<c:varyColors/>", ""))) << "an absent val counts as true";

  const std::string solid = "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>";
  // A solid fill, no fill and a pattern each count as the point's own, so these three points leave
  // nothing for a palette to colour.
  const std::string filled = Point(0, solid) + Point(1, "<a:noFill/>") + Point(2, "<a:pattFill/>");
  EXPECT_FALSE(palette(Radial("pieChart", vary, filled))) << "every point fills itself";
  EXPECT_TRUE(
      palette(Radial("pieChart", vary, Point(0, solid) + Point(1, solid) + Point(2, "<a:gradFill/>"))))
      << "a gradient is no fill of its own";
  // A doughnut of several rings passes over the rings that fill themselves.
  const std::string ring = "<c:ser><c:idx val=\"1\"/><c:spPr>" + solid + "</c:spPr></c:ser>";
  // The first ring is filled point by point and the second through its series' spPr, so no ring is
  // left that needs a palette.
  EXPECT_FALSE(palette(Radial("doughnutChart", vary, filled, ring)));
  // A lone filled series gave a pie no palette above; adding a second series changes that,
  // although this one is filled as well.
  EXPECT_TRUE(palette(Radial("pieChart", vary, filled, ring))) << "a pie does not";

  const auto unresolved = Radial("pieChart", vary, "");
  const pugi::xml_node series = xml::Descendants(unresolved->Root(), kC, "ser")[0];
  // With neither a scheme nor defaults there are no colours to offer. The fifth argument decides
  // the outcome: false gives an empty result, true raises NotSupportedError.
  EXPECT_FALSE(Resolver::ReadRadialPalette(unresolved->Part(), series, 3, {}, false, false));
  try {
    Resolver::ReadRadialPalette(unresolved->Part(), series, 3, {}, true, false);
    ADD_FAILURE() << "no colours were found, yet nothing was raised";
  } catch (const NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "The automatic radial palette has no resolvable theme colours.");
  }
}

// The colour of a style-2 chart's first series under the accents 111111,
// 222222 and 666666 (accent1, accent2, accent6), through the colour map of
// the named chart part.
std::string FirstSeriesColor(ooxml::Package& package, const std::string& chartName) {
  ooxml::Part& chart = *package.FindPart(chartName);
  const auto scheme = Chart(
      "<a:clrScheme><a:accent1><a:srgbClr val=\"111111\"/></a:accent1>"
      "<a:accent2><a:srgbClr val=\"222222\"/></a:accent2>"
      "<a:accent6><a:srgbClr val=\"666666\"/></a:accent6></a:clrScheme>");
  // The context is given the chart part because the map may have to be found in the parts that
  // refer to it.
  Colors::SeriesResolutionContext context(&chart);
  // A lone series takes its accent unshaded, so the digits tell which slot accent1 ended up in.
  // Defaults are off, so only the scheme above can supply them.
  const auto color = Colors::ResolveSeries(xml::Descendants(chart.Root(), kC, "ser")[0],
                                           scheme->Root().first_child(), context, false);
  return color ? color->ToRgbHex() : "none";
}

TEST(OfficeOpenXmlChartAutomaticColors, AChartTakesTheColourMapOfThePartsShowingIt) {
  const std::string document =
      "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
  const std::string plot = Plot({"0"});
  // The document refers to the settings, the header and three of the charts; header1.xml refers to
  // header.xml in turn, and nothing refers to orphan.xml. Only the settings and own.xml contain a
  // map, so any other chart that differs from 111111 got its map through relationships.
  auto package = OpenPackage({
      {"[Content_Types].xml", Types({{"word/document.xml", document},
                                     {"word/header1.xml", "application/header+xml"},
                                     {"word/other.xml", "application/other+xml"},
                                     {"word/charts/body.xml", kChartType},
                                     {"word/charts/own.xml", kChartType},
                                     {"word/charts/header.xml", kChartType},
                                     {"word/charts/orphan.xml", kChartType},
                                     {"word/charts/shared.xml", kChartType}})},
      {"_rels/.rels", Rels({{"rId1", "officeDocument", "word/document.xml"}})},
      // Listed first, so the shared chart meets this parent before the document.
      {"word/other.xml", "<other/>"},
      {"word/_rels/other.xml.rels", Rels({{"rId1", "chart", "charts/shared.xml"}})},
      {"word/document.xml",
       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"},
      {"word/_rels/document.xml.rels", Rels({{"rId1", "settings", "settings.xml"},
                                             {"rId2", "chart", "charts/body.xml"},
                                             {"rId3", "chart", "charts/own.xml"},
                                             {"rId4", "header", "header1.xml"},
                                             {"rId5", "chart", "charts/shared.xml"}})},
      {"word/settings.xml",
       "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
       "<w:clrSchemeMapping w:accent1=\"accent6\"/></w:settings>"},
      {"word/header1.xml", "<hdr/>"},
      {"word/_rels/header1.xml.rels", Rels({{"rId1", "chart", "charts/header.xml"}})},
      {"word/charts/body.xml", ChartSpace(plot)},
      {"word/charts/own.xml", ChartSpace("<c:clrMapOvr accent1=\"accent2\"/>" + plot)},
      {"word/charts/header.xml", ChartSpace(plot)},
      {"word/charts/orphan.xml", ChartSpace(plot)},
      {"word/charts/shared.xml", ChartSpace(plot)},
  });
  EXPECT_EQ(FirstSeriesColor(*package, "word/charts/body.xml"), "666666") << "the settings' mapping";
  EXPECT_EQ(FirstSeriesColor(*package, "word/charts/own.xml"), "222222") << "its own override first";
  // The header has no settings of its own, so the search climbs from chart to header to document
  // and finds the mapping there.
  EXPECT_EQ(FirstSeriesColor(*package, "word/charts/header.xml"), "666666") << "the header's document";
  EXPECT_EQ(FirstSeriesColor(*package, "word/charts/orphan.xml"), "111111") << "no map";
  // Stopping at the first parent, other.xml, would give 111111, since nothing leads from it to a
  // map.
  EXPECT_EQ(FirstSeriesColor(*package, "word/charts/shared.xml"), "666666")
      << "a parent without a document behind it passes to the next";
  EXPECT_FALSE(Colors::SeriesResolutionContext().ColorMap(package->FindPart("word/charts/body.xml")->Root()))
      << "a context without a chart part has no map";
}

TEST(OfficeOpenXmlChartAutomaticColors, SlidesOverrideTheirMastersColourMap) {
  const std::string pml = "application/vnd.openxmlformats-officedocument.presentationml.";
  // Begins with a space because it is pasted directly after the element names.
  const std::string p =
      " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\" xmlns:a=\"" + kA + "\"";
  const std::string plot = Plot({"0"});
  // Both slides share one layout and one master, whose map sends accent1 to accent2, so the charts
  // can differ only through the slides' own clrMapOvr.
  auto package = OpenPackage({
      {"[Content_Types].xml", Types({{"ppt/slides/slide1.xml", pml + "slide+xml"},
                                     {"ppt/slides/slide2.xml", pml + "slide+xml"},
                                     {"ppt/slideLayouts/slideLayout1.xml", pml + "slideLayout+xml"},
                                     {"ppt/slideMasters/slideMaster1.xml", pml + "slideMaster+xml"},
                                     {"ppt/charts/plain.xml", kChartType},
                                     {"ppt/charts/overridden.xml", kChartType}})},
      {"ppt/slides/slide1.xml", "<p:sld" + p + "><p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>"},
      {"ppt/slides/_rels/slide1.xml.rels", Rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                                 {"rId2", "chart", "../charts/plain.xml"}})},
      {"ppt/slides/slide2.xml", "<p:sld" + p +
                                    "><p:clrMapOvr><a:overrideClrMapping accent1=\"accent6\"/>"
                                    "</p:clrMapOvr></p:sld>"},
      {"ppt/slides/_rels/slide2.xml.rels", Rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                                 {"rId2", "chart", "../charts/overridden.xml"}})},
      {"ppt/slideLayouts/slideLayout1.xml", "<p:sldLayout" + p + "/>"},
      {"ppt/slideLayouts/_rels/slideLayout1.xml.rels",
       Rels({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}})},
      {"ppt/slideMasters/slideMaster1.xml",
       "<p:sldMaster" + p + "><p:clrMap accent1=\"accent2\"/></p:sldMaster>"},
      {"ppt/charts/plain.xml", ChartSpace(plot)},
      {"ppt/charts/overridden.xml", ChartSpace(plot)},
  });
  // masterClrMapping defers to the master, so the search goes from the chart through slide and
  // layout to the master's map.
  EXPECT_EQ(FirstSeriesColor(*package, "ppt/charts/plain.xml"), "222222") << "the master's map";
  // The override is found on the slide itself and wins over the master's accent2.
  EXPECT_EQ(FirstSeriesColor(*package, "ppt/charts/overridden.xml"), "666666") << "the slide's override";
}

}  // namespace
}  // namespace marlune::core
