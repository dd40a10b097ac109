/*
 * Checks how the default look of data labels is read from a chart's style part and the document
 * theme. Rel, Rels and Style write the markup, and StyledChart packs it with a document, a theme
 * and one chart into a package that its Read method hands to the reader. One test follows font,
 * size, weight and colour through to the result. The other walks through style markup that must be
 * refused with an exact message, then through charts that have no label style to read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "charts/read/OfficeOpenXmlChartStyleLabelText.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Package.h"
#include "core/text/layout/OfficeTextDecoration.h"
#include "support/PackageBuilder.h"

namespace marlune::charts::read {
namespace chart_style_label_text_test {
namespace {

namespace ox = core::ooxml;

// Ends in a slash so that a type name can be appended, whereas kStyleRel is a complete type. Rel
// takes the full type here and adds no prefix.
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kStyleRel = "http://schemas.microsoft.com/office/2011/relationships/chartStyle";

std::string Rels(const std::string& content) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + content +
         "</Relationships>";
}
std::string Rel(const std::string& id, const std::string& type, const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}
// Binds both prefixes at the root, so the markup passed in can use cs: and a: without declaring
// them. An empty argument gives a well-formed style that has no data-label entry.
std::string Style(const std::string& dataLabel) {
  return "<cs:chartStyle xmlns:cs=\"http://schemas.microsoft.com/office/drawing/2012/chartStyle\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" id=\"201\">" +
         dataLabel + "</cs:chartStyle>";
}

// A Word package whose document holds chart1 with the given chart-style
// parts, and whose theme has Calibri body text and dk1 112233.
class StyledChart {
 public:
  explicit StyledChart(const std::vector<std::string>& styles) {
    std::string chartRels;
    // The theme hangs on document.xml, not on the chart, whose own relationships list just the
    // styles. ResolveChartFontScheme is given the chart part alone, so it depends on this layout.
    // The major and minor fonts differ, which makes a mix-up between them visible.
    std::vector<std::pair<std::string, std::string>> entries{
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "</Types>"},
        {"_rels/.rels", Rels(Rel("rId1", kRel + "officeDocument", "word/document.xml"))},
        {"word/document.xml",
         "<w:document "
         "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body/></w:document>"},
        {"word/_rels/document.xml.rels", Rels(Rel("rId1", kRel + "chart", "charts/chart1.xml") +
                                              Rel("rId2", kRel + "theme", "theme/theme1.xml"))},
        {"word/theme/theme1.xml",
         "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
         "<a:clrScheme name=\"t\"><a:dk1><a:srgbClr val=\"112233\"/></a:dk1></a:clrScheme><a:fontScheme "
         "name=\"f\">"
         "<a:majorFont><a:latin typeface=\"Cambria\"/></a:majorFont><a:minorFont><a:latin "
         "typeface=\"Calibri\"/>"
         "</a:minorFont></a:fontScheme></a:themeElements></a:theme>"},
        {"word/charts/chart1.xml",
         "<c:chartSpace "
         "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart/></c:chartSpace>"},
    };
    // The targets are bare file names because the styles lie next to chart1.xml in word/charts.
    // Two entries in the vector give the chart two style relationships, which is the ambiguous
    // case.
    for (std::size_t i = 0; i < styles.size(); ++i) {
      const std::string name = "style" + std::to_string(i + 1) + ".xml";
      chartRels += Rel("rId" + std::to_string(i + 1), kStyleRel, name);
      entries.emplace_back("word/charts/" + name, styles[i]);
    }
    entries.emplace_back("word/charts/_rels/chart1.xml.rels", Rels(chartRels));
    const std::string bytes = testsupport::BuildPackage(entries);
    package_ = std::make_unique<ox::Package>(ox::FallbackZipStore::Open({bytes.begin(), bytes.end()}, true));
  }
  ox::Part& Chart() const { return *package_->FindPart("word/charts/chart1.xml"); }
  // The node is a handle into the theme's tree, so it must not be used after this object is gone.
  pugi::xml_node ColorScheme() const {
    return ox::FirstDescendant(package_->FindPart("word/theme/theme1.xml")->Root(), ox::QName{"a:clrScheme"});
  }
  // The colour scheme is passed in, while the font scheme is left for the reader to find from the
  // chart part.
  OfficeOpenXmlChartTextReader::NativeText Read() const {
    return OfficeOpenXmlChartStyleLabelText::ReadChartStyleLabelText(Chart(), ColorScheme());
  }

 private:
  std::unique_ptr<ox::Package> package_;
};

TEST(ChartStyleLabelText, ReadsTheDataLabelFontOfTheThemeAndItsMappedColour) {
  // The line, fill and effect references have idx 0 and are accepted, and so is the kern
  // attribute, although no expectation below looks at it.
  const StyledChart chart(
      {Style("<cs:dataLabel><cs:lnRef idx=\"0\"/><cs:fillRef idx=\"0\"/><cs:effectRef idx=\"0\"/>"
             "<cs:fontRef idx=\"minor\"><a:schemeClr val=\"tx1\"/></cs:fontRef>"
             "<cs:defRPr sz=\"900\" b=\"1\" kern=\"1200\"/></cs:dataLabel>")});
  const auto text = chart.Read();
  // The idx value minor selects the theme's body font, so Calibri is expected and not Cambria.
  EXPECT_EQ(text.Typeface, std::optional<std::string>("Calibri"));
  // The sz attribute counts hundredths of a point, so 900 becomes 9.
  EXPECT_EQ(text.Size, std::optional<double>(9));
  EXPECT_EQ(text.FontStyle, std::optional<std::int32_t>(core::text::OfficeFontStyle::Bold));
  // Stops the test when there is no colour, since the next lines dereference it. The scheme name
  // tx1 maps to dk1, which is 112233: red 0x11 and blue 0x33 differ, so swapped channels would
  // show.
  ASSERT_TRUE(text.Color);
  EXPECT_EQ(text.Color->R(), 0x11);
  EXPECT_EQ(text.Color->B(), 0x33);
  EXPECT_NE(OfficeOpenXmlChartStyleLabelText::ResolveChartFontScheme(chart.Chart()), pugi::xml_node());
}

TEST(ChartStyleLabelText, RefusesWhatOneLabelLookCannotCarry) {
  // The rows go from the style part as a whole down to single run properties. Some mark a border:
  // lnRef is refused with idx 1 though idx 0 passes above. A preset colour is a kind that is not
  // accepted, while accent1 is an accepted kind missing from this theme, hence the message that it
  // cannot be resolved.
  struct Case {
    std::vector<std::string> styles;
    // The texts are compared in full, so a reworded message in the reader needs the same change
    // here. Size 9.5 is refused although it is a number, and yes is refused as a value for italic.
    const char* message;
  } const cases[] = {
      {{Style(""), Style("")}, "Multiple chart text styles cannot be projected."},
      {{"<!DOCTYPE x><x/>"}, "The chart data-label style XML cannot be projected."},
      {{"<cs:other xmlns:cs=\"http://schemas.microsoft.com/office/drawing/2012/chartStyle\"/>"},
       "The chart style cannot be projected."},
      {{Style("<cs:dataLabel/><cs:dataLabel/>")}, "Multiple chart data-label styles cannot be projected."},
      {{Style("<cs:dataLabel><cs:spPr/></cs:dataLabel>")},
       "The chart data-label appearance cannot be projected."},
      {{Style("<cs:dataLabel><cs:lnRef idx=\"1\"/></cs:dataLabel>")},
       "The chart data-label shape style cannot be projected."},
      {{Style("<cs:dataLabel><cs:fontRef idx=\"body\"/></cs:dataLabel>")},
       "The chart data-label font reference cannot be projected."},
      {{Style("<cs:dataLabel><cs:fontRef><a:prstClr val=\"red\"/></cs:fontRef></cs:dataLabel>")},
       "The chart data-label font color cannot be projected."},
      {{Style("<cs:dataLabel><cs:fontRef><a:schemeClr val=\"accent1\"/></cs:fontRef></cs:dataLabel>")},
       "The chart data-label font color cannot be resolved."},
      {{Style("<cs:dataLabel><cs:defRPr sz=\"9.5\"/></cs:dataLabel>")},
       "The chart data-label font size cannot be projected."},
      {{Style("<cs:dataLabel><cs:defRPr i=\"yes\"/></cs:dataLabel>")},
       "The chart data-label italic style cannot be projected."},
      {{Style("<cs:dataLabel><cs:defRPr u=\"sng\"/></cs:dataLabel>")},
       "The chart data-label run style cannot be projected."},
      {{Style("<cs:dataLabel><cs:defRPr><a:latin typeface=\"Arial\"/></cs:defRPr></cs:dataLabel>")},
       "The chart data-label run effects cannot be projected."},
  };
  for (const Case& c : cases) {
    try {
      // The rows need no further check of the result, because a normal return is already a
      // failure.
      StyledChart(c.styles).Read();
      ADD_FAILURE() << c.message;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // Absence is no error. Without a style part, or with a style that has no data-label entry, the
  // optional fields stay empty and nothing is thrown.
  EXPECT_FALSE(StyledChart({}).Read().Typeface);
  EXPECT_FALSE(StyledChart({Style("")}).Read().Size);
}

}  // namespace
}  // namespace chart_style_label_text_test
}  // namespace marlune::charts::read
