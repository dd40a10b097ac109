// What header and footer paragraphs hold beside their page fields, text
// boxes and groups, drawn in both ways a story can take (text zones and
// running stories), read back from the PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/charts/ChartDocxFixture.h"
#include "convert/headers/HeaderFooterFixture.h"

namespace marlune::convert {
namespace {

using namespace headerfooter;
using testing::PageContents;
using testing::PopplerAvailable;
using testing::SavePdfToTempFile;
using testing::WordBox;
using testing::WordBoxes;

// Declared on each w:drawing, because the story root that Load writes declares just the w, r and v
// prefixes.
const std::string kDrawingNamespaces =
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"";
// The uri of a:graphicData says what kind of content it holds, so this one goes with BoxShape and
// the next one with Group.
const std::string kShapeUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
const std::string kGroupUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
// Starts with a space so that it can follow an element name directly, as in "<w:ins" + kRevision.
const std::string kRevision = " w:id=\"1\" w:author=\"a\" w:date=\"2024-01-01T00:00:00Z\"";

// A run of alternate content keeps its story in text zones.
const std::string kZoneMarker =
    "<w:r><mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
    "<mc:Fallback/></mc:AlternateContent></w:r>";

// The marks of a complex field are kept apart so that a test can place a part of the field inside
// another element. The order has to be begin, instruction, separate, stored result, end.
const std::string kBegin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>";
const std::string kSeparate = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
const std::string kEnd = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";

// Field instructions are written with spaces around them, as in " PAGE ", and xml:space keeps
// those spaces.
std::string Instruction(const std::string& text) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + text + "</w:instrText></w:r>";
}

// A rectangle of 100 x 30 pt holding a text box.
std::string BoxShape(const std::string& text) {
  // Extents are in EMU, 12700 to the point: 1270000 / 12700 = 100 and 381000 / 12700 = 30.
  return "<wps:wsp><wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" "
         "cy=\"381000\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></wps:spPr><wps:txbx>"
         "<w:txbxContent><w:p><w:r><w:t>" +
         text + "</w:t></w:r></w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>";
}

// The child extent equals the group's own extent and both offsets are zero, so children keep their
// size and place. A different chExt would scale them.
std::string Group(const std::string& children, long width = 1270000, long height = 381000) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  return "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + w +
         "\" cy=\"" + h + "\"/><a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"" + w + "\" cy=\"" + h +
         "\"/></a:xfrm></wpg:grpSpPr>" + children + "</wpg:wgp>";
}

std::string Graphic(const std::string& uri, const std::string& content) {
  return "<a:graphic><a:graphicData uri=\"" + uri + "\">" + content + "</a:graphicData></a:graphic>";
}

// The extent is fixed at 100 x 30 pt, which fits BoxShape and a Group with its default size.
std::string InlineDrawing(const std::string& uri, const std::string& content) {
  return "<w:drawing" + kDrawingNamespaces +
         "><wp:inline><wp:extent cx=\"1270000\" cy=\"381000\"/><wp:docPr id=\"1\" name=\"d\"/>" +
         Graphic(uri, content) + "</wp:inline></w:drawing>";
}

// No wrapping, at the given positions; behind the text or in front of it.
std::string AnchoredDrawing(const std::string& uri, const std::string& content, const std::string& horizontal,
                            const std::string& vertical, bool behind, long width = 1270000,
                            long height = 381000) {
  // Pass the same width and height as to the Group inside, since the anchor's extent and the
  // group's transform are written separately. The horizontal and vertical arguments are whole
  // wp:positionH and wp:positionV elements.
  return "<w:drawing" + kDrawingNamespaces +
         "><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" relativeHeight=\"1\" "
         "behindDoc=\"" +
         (behind ? "1" : "0") +
         "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>" +
         horizontal + vertical + "<wp:extent cx=\"" + std::to_string(width) + "\" cy=\"" +
         std::to_string(height) +
         "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"1\" "
         "name=\"d\"/>" +
         Graphic(uri, content) + "</wp:anchor></w:drawing>";
}

class HeaderFooterContentPdf : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so a machine without the tools reports
  // skipped tests and not failed ones.
  void SetUp() override {
    if (!PopplerAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  }
};

// Text inside the wrappers a body paragraph shows (tracked changes, smart
// tags, custom XML, direction) stays beside a page field, and so do a
// grouped text box's text and the text a run holds beside a box; in zones
// and running stories alike.
TEST_F(HeaderFooterContentPdf, TextBesideFieldsBoxesAndGroupsIsDrawn) {
  // The cases below fill the fields by position and leave off trailing ones that keep their
  // defaults. A new field therefore belongs at the end, or every longer initialiser shifts.
  struct Case {
    std::string Name;
    std::string Kind;  // "header" or "footer"
    std::string Paragraph;
    std::string Expected;                           // the story's words on page 1
    std::string Absent = "";                        // a word the page does not show
    std::optional<double> MinimumX = std::nullopt;  // where the first expected word starts at least
    WordPdfTrackedChangeView View = WordPdfTrackedChangeView::Markup;
    std::string Body = "<w:p><w:r><w:t>Body1</w:t></w:r></w:p>";
  };
  // The stored result is "1" but the cases expect "I". That shows that the number is worked out
  // from the instruction and its ROMAN switch and not copied from the stored text.
  const std::string page = kBegin + Instruction(" PAGE \\* ROMAN ") + kSeparate + TextRun("1") + kEnd;
  // Element name and attributes, each attribute string with its leading space. An insertion and a
  // move target carry revision data, the others what their element takes.
  const std::vector<std::pair<std::string, std::string>> wrappers = {{"ins", kRevision},
                                                                     {"moveTo", kRevision},
                                                                     {"smartTag", " w:element=\"place\""},
                                                                     {"customXml", " w:element=\"item\""},
                                                                     {"dir", " w:val=\"ltr\""}};
  std::vector<Case> cases;
  for (const auto& [wrapper, attributes] : wrappers) {
    const std::string wrapped =
        "<w:" + wrapper + attributes + ">" + TextRun(" Kept") + "</w:" + wrapper + ">";
    // The same content runs twice. The marker at the paragraph's end sends it through text zones,
    // and without it the footer is drawn as a running story; the expected words are the same.
    for (const bool zone : {true, false}) {
      cases.push_back({wrapper + (zone ? " in a zone" : " in a running footer"), "footer",
                       "<w:p>" + TextRun("Page ") + page + wrapped + TextRun(" tail") +
                           (zone ? kZoneMarker : "") + "</w:p>",
                       "Page I Kept tail"});
    }
  }
  // The stored result and the field's end inside an insertion.
  const std::string insertedEnd = kBegin + Instruction(" PAGE ") + kSeparate + "<w:ins" + kRevision + ">" +
                                  TextRun("9") + kEnd + "</w:ins>";
  // The stored "9" must give way to the real page number, 1. The field's end lies inside w:ins, so
  // it has to be found there for " after" to count as text behind the field.
  for (const bool zone : {true, false}) {
    cases.push_back(
        {std::string("field end inserted") + (zone ? " in a zone" : " in a running footer"), "footer",
         "<w:p>" + TextRun("Page ") + insertedEnd + TextRun(" after") + (zone ? kZoneMarker : "") + "</w:p>",
         "Page 1 after", "9"});
  }
  // Deleted text sits in w:delText and not in w:t, so it reaches the page only if the reader looks
  // for that element too.
  const std::string deleted =
      "<w:del" + kRevision + "><w:r><w:delText xml:space=\"preserve\"> Gone</w:delText></w:r></w:del>";
  for (const bool zone : {true, false}) {
    const std::string footer =
        "<w:p>" + TextRun("Page ") + page + deleted + TextRun(" tail") + (zone ? kZoneMarker : "") + "</w:p>";
    const std::string way = zone ? " in a zone" : " in a running footer";
    cases.push_back({"deletion in markup" + way, "footer", footer, "Page I Gone tail"});
    cases.push_back({"deletion in the final view" + way, "footer", footer, "Page I tail", "Gone",
                     std::nullopt, WordPdfTrackedChangeView::Final});
  }
  // An inline drawing flows with the text, so the words of the box follow "Lead " on the page.
  cases.push_back({"inline group's box", "header",
                   "<w:p>" + TextRun("Lead ") + "<w:r>" +
                       InlineDrawing(kGroupUri, Group(BoxShape("Grouped"))) + "</w:r></w:p>",
                   "Lead Grouped"});
  cases.push_back(
      {"anchored group's box at its alignment", "header",
       "<w:p>" + TextRun("Lead ") + "<w:r>" +
           AnchoredDrawing(kGroupUri, Group(BoxShape("Grouped")),
                           "<wp:positionH relativeFrom=\"margin\"><wp:align>right</wp:align>"
                           "</wp:positionH>",
                           "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset>"
                           "</wp:positionV>",
                           false) +
           "</w:r></w:p>",
       "Lead Grouped", "", 300.0});
  // Both pieces of text and the drawing are children of one w:r, so their order inside the run
  // must survive: "Before", then the box, then "After".
  cases.push_back({"text beside a box in its run", "header",
                   "<w:p><w:r><w:t xml:space=\"preserve\">Before </w:t>" +
                       InlineDrawing(kShapeUri, BoxShape("Boxed")) +
                       "<w:t xml:space=\"preserve\"> After</w:t></w:r></w:p>",
                   "Before Boxed After"});
  // There is no w:sdtPr, so nothing says what kind of control this is; its content has to be shown
  // all the same.
  const std::string control = "<w:sdt><w:sdtContent>" + TextRun("Controlled") + "</w:sdtContent></w:sdt>";
  cases.push_back({"control without properties in a header", "header",
                   "<w:p>" + TextRun("Lead ") + control + "</w:p>", "Lead Controlled"});
  // Here the control is in the body, passed as the last field. The header's "Head" comes first in
  // reading order, which is why the expected words run from one into the other.
  cases.push_back({"control without properties in the body", "header", "<w:p>" + TextRun("Head") + "</w:p>",
                   "Head Lead Controlled", "", std::nullopt, WordPdfTrackedChangeView::Markup,
                   "<w:p>" + TextRun("Lead ") + control + "</w:p>"});

  for (const Case& c : cases) {
    // Names the case in each failure, as all of them share the checks below.
    SCOPED_TRACE(c.Name);
    auto document = Load(c.Body, {{c.Kind, "default", c.Paragraph}});
    WordPdfExportOptions options;
    options.TrackedChanges = c.View;
    const std::vector<WordBox> boxes = WordBoxes(SavePdfToTempFile(*document, "hf-content.pdf", &options));
    // Pages are counted from 0 in the boxes. If the first page had no words there would be no
    // entry, and at() would throw and fail the test.
    const std::string text = PageTexts(boxes).at(0);
    EXPECT_NE(text.find(c.Expected), std::string::npos) << text;
    if (!c.Absent.empty()) {
      // The spaces on both sides make this a whole-word search that also works at the ends of the
      // text: looking for "9" finds " 9 " but not "19".
      EXPECT_EQ((" " + text + " ").find(" " + c.Absent + " "), std::string::npos) << text;
    }
    if (c.MinimumX) {
      const std::string first = c.Expected.substr(0, c.Expected.find(' '));
      EXPECT_GT(testing::BoxOf(boxes, first).X1, *c.MinimumX);
    }
  }
}

// A margin-relative group behind the text stands against the margins the
// header's lines widened: at the top of the body, below the header.
TEST_F(HeaderFooterContentPdf, AMarginRelativeGroupStandsWhereTheBodyStartsUnderATallHeader) {
  // Ten lines of 10 pt type need 100 pt or more. Starting 36 pt from the page's top they run past
  // the 72 pt top margin, so the body has to move down. The marker is needed in one paragraph only
  // to put the story into zones.
  std::string header;
  for (int line = 1; line <= 10; ++line)
    header += "<w:p>" + TextRun("Header" + std::to_string(line)) + (line == 1 ? kZoneMarker : "") + "</w:p>";
  // A box of 100 x 50 pt (635000 / 12700 = 50) without text. Its solid fill makes it a filled
  // rectangle that can be searched for in the page's content.
  const std::string fill =
      "<wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" "
      "cy=\"635000\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr "
      "val=\"FF0000\"/></a:solidFill></wps:spPr><wps:bodyPr/></wps:wsp>";
  // Both offsets are zero from the margin, so the group's top left corner marks where the layout
  // takes the margins to be.
  const std::string group =
      AnchoredDrawing(kGroupUri, Group(fill, 1270000, 635000),
                      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionH>",
                      "<wp:positionV relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionV>",
                      true, 1270000, 635000);
  auto document =
      Load("<w:p>" + TextRun("Body1") + "<w:r>" + group + "</w:r></w:p>", {{"header", "default", header}});
  const std::string path = SavePdfToTempFile(*document, "hf-group-margin.pdf");
  const std::string content = PageContents(path).at(0);
  std::smatch rectangle;
  // Looks for the operands x, y, width and height before "re", followed by the fill operator. The
  // size 100 x 50 picks out the group's rectangle, and the two captures are its lower left corner.
  ASSERT_TRUE(std::regex_search(content, rectangle, std::regex(R"(([\d.]+) ([\d.]+) 100 50 re\s+f)")))
      << content;
  // PDF heights run up from the bottom of the page, so this turns the lower edge into the distance
  // from the page's top to the upper edge. With y = 650 it gives 841.89 - 650 - 50 = 141.89.
  const double top = 841.89 - std::stod(rectangle[2].str()) - 50;
  // The left margin is 1440 twips, which is 72 pt; a tall header moves the top of the body but not
  // its side.
  EXPECT_NEAR(std::stod(rectangle[1].str()), 72, 0.01);
  const WordBox body = testing::BoxOf(WordBoxes(path), "Body1");
  const WordBox last = testing::BoxOf(WordBoxes(path), "Header10");
  // Word boxes are measured from the page's bottom as well, so 841.89 - Y1 is how far down the
  // last header line reaches. The rectangle must start below that.
  EXPECT_GT(top, 841.89 - last.Y1);
  // The upper edge of Body1 stands in for the top of the body. The 2 pt allow for the gap between
  // a line's top and the box around its word.
  EXPECT_NEAR(top, 841.89 - body.Y2, 2);
}

// A text zone shows text, pictures and shapes; a chart it leaves out is
// said.
TEST_F(HeaderFooterContentPdf, AChartLeftOutOfATextZoneIsReported) {
  // The chart shares its paragraph with text and with the marker, so the header goes through
  // zones, where the chart has no place.
  const std::string header = "<w:p>" + TextRun("Head") + testing::ChartRun() + kZoneMarker + "</w:p>";
  // The section is written out by hand here, and its r:id has to match the relationship id under
  // which the fixture stores the header part.
  auto document = testing::LoadChartDocument(
      "<w:p><w:r><w:t>Body1</w:t></w:r></w:p><w:sectPr><w:headerReference w:type=\"default\" "
      "r:id=\"rIdheader\"/></w:sectPr>",
      {testing::ChartSpace(testing::SampleColumns())}, {{"header", header, "w:hdr"}});
  // The report is needed along with the PDF, since the check is on warnings and not on what was
  // drawn.
  const auto result = ConvertToPdfWithEvidence(document.get());
  std::vector<std::string> charts;
  for (const auto& warning : *result.LiveReport()->Warnings())
    if (warning.Code().find("chart") != std::string::npos) charts.push_back(warning.Code());
  // Comparing the whole list asks for exactly one chart warning; a second one for the same chart
  // would fail, while warnings on other matters were filtered out above.
  EXPECT_EQ(charts, std::vector<std::string>{"native-header-footer-chart-unsupported"});
}

}  // namespace
}  // namespace marlune::convert
