// The shapes a header or footer story hands to its zones.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "convert/drawings/NativeHeaderFooterShapes.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "word/WordFixture.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace native_header_footer_shapes_test {
namespace {

using core::drawing::OfficeShapeKind;

// Goes on both w:document and w:hdr, because the header is an XML part of its own and inherits no
// declarations from the document.
const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\"";

std::unique_ptr<word::WordDocument> LoadHeader(const std::string& content) {
  // The section reaches the header through rIdH, which must match the id of the header part. The
  // type \"default\" is the one HeaderShapes resolves.
  return word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces +
          "><w:body><w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr></w:body>"
          "</w:document>",
      {{"word/header1.xml", "<w:hdr" + kNamespaces + ">" + content + "</w:hdr>", "header", "rIdH"}}));
}

// Letter with 1 in margins.
NativeHeaderFooterShapePage LetterPage(const word::WordSection& section) {
  const auto points = [](double value) { return core::OfficeLength::FromPoints(value); };
  // Sizes are in points, 72 to the inch: 612 x 792 is 8.5 x 11 in. The position cases further down
  // calculate with these numbers.
  return {section, pdf::PdfPageSize(points(612), points(792)),
          pdf::PdfPageMargins(points(72), points(72), points(72), points(72))};
}

NativeHeaderFooterShapes HeaderShapes(const std::string& content) {
  // The document ends with this function while the tests read the shapes afterwards, so the
  // returned shapes must not depend on it.
  const auto document = LoadHeader(content);
  const word::WordSection& section = *document->Sections().front();
  return GetNativeHeaderFooterShapes(section.ResolveHeader("default"), NativeDocumentDefaults(),
                                     LetterPage(section));
}

std::string Rect(int width, const std::string& style = "") {
  // The width serves as the shape's identity in the tests. Extra style is appended straight after
  // the height, so it must begin with a semicolon.
  return "<w:r><w:pict><v:rect style=\"width:" + std::to_string(width) + "pt;height:5pt" + style +
         "\" fillcolor=\"#00ff00\"/></w:pict></w:r>";
}

// Each cell's paragraph is aligned right, which shows whether the zone comes from the cell's place
// in the row or from its paragraph.
std::string Cell(const std::string& runs) {
  return "<w:tc><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" + runs + "</w:p></w:tc>";
}

// A double rule under a header title, as Word writes a straight connector.
const std::string kConnector =
    "<w:r><w:drawing><wp:anchor behindDoc=\"0\" allowOverlap=\"1\"><wp:positionH relativeFrom=\"column\">"
    "<wp:posOffset>-1905</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\">"
    "<wp:posOffset>301625</wp:posOffset></wp:positionV><wp:extent cx=\"3959860\" cy=\"0\"/><wp:wrapNone/>"
    "<wp:docPr id=\"3\" name=\"Straight Connector 3\"/><a:graphic><a:graphicData "
    "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvCnPr/>"
    "<wps:spPr><a:xfrm flipH=\"1\"><a:off x=\"0\" y=\"0\"/><a:ext cx=\"3959860\" cy=\"0\"/></a:xfrm>"
    "<a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom><a:noFill/><a:ln w=\"38100\" cmpd=\"dbl\"><a:solidFill>"
    "<a:srgbClr val=\"000000\"/></a:solidFill></a:ln></wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData>"
    "</a:graphic></wp:anchor></w:drawing></w:r>";

TEST(NativeHeaderFooterShapes, EachParagraphGivesItsFirstShapeInItsZone) {
  // The first paragraph holds two rectangles and only the one 10 pt wide may come back; the second
  // has a connector followed by text.
  const auto paragraph = HeaderShapes("<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" + Rect(10) + Rect(20) +
                                      "</w:p><w:p>" + kConnector + "<w:r><w:t>Title</w:t></w:r></w:p>");
  ASSERT_EQ(paragraph.size(), 2u);
  EXPECT_EQ(paragraph[0].Shape.Width(), 10);
  EXPECT_EQ(paragraph[0].Alignment, pdf::PdfAlign::Center);
  EXPECT_EQ(paragraph[1].Shape.Kind(), OfficeShapeKind::Line);
  // 3959860 / 12700 = 311.8 pt; the tolerance absorbs rounding in the division.
  EXPECT_NEAR(paragraph[1].Shape.Width(), 311.8, 1e-9);
  // The outline's 38100 units are 38100 / 12700 = 3 pt.
  EXPECT_EQ(paragraph[1].Shape.StrokeWidth, 3);
  // This paragraph sets no alignment, so its shape falls to the left zone.
  EXPECT_EQ(paragraph[1].Alignment, pdf::PdfAlign::Left);

  // Cells of a row of three are the left, centre and right zones whatever
  // their paragraphs say; a lone cell keeps its paragraph's.
  const auto cells = HeaderShapes("<w:tbl><w:tr>" + Cell(Rect(1)) + Cell(Rect(2)) + Cell(Rect(3)) +
                                  "</w:tr><w:tr>" + Cell(Rect(4)) + "</w:tr></w:tbl><w:p/>");
  // Fatal, because the loop indexes zones, which has exactly four entries.
  ASSERT_EQ(cells.size(), 4u);
  // The first two differ from the right alignment written in their paragraphs. The fourth is the
  // lone cell: its place alone would suggest left, yet its paragraph's right alignment holds.
  const pdf::PdfAlign zones[] = {pdf::PdfAlign::Left, pdf::PdfAlign::Center, pdf::PdfAlign::Right,
                                 pdf::PdfAlign::Right};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The rectangles are 1 to 4 pt wide in document order, so the width also proves the order of
    // the results.
    EXPECT_EQ(cells[i].Shape.Width(), static_cast<double>(i + 1));
    EXPECT_EQ(cells[i].Alignment, zones[i]);
  }

  // Shapes in line with the text have no place of their own on the page.
  EXPECT_FALSE(paragraph[0].PagePosition);
  EXPECT_FALSE(cells[0].PagePosition);
  // A missing story gives an empty list. The document is loaded only to supply the section
  // LetterPage needs.
  const auto document = LoadHeader("<w:p/>");
  EXPECT_TRUE(GetNativeHeaderFooterShapes(nullptr, NativeDocumentDefaults(),
                                          LetterPage(*document->Sections().front()))
                  .empty());
}

// A shape anchored to the page keeps its zone and gets the place Word gives
// it there; it still hides the paragraph's next. One whose place follows
// its paragraph stays beside the zone's text.
TEST(NativeHeaderFooterShapes, AShapeAnchoredToThePageGetsItsPagePosition) {
  struct Case {
    const char* Name;
    std::string Style;
    // No value means the shape follows its paragraph and must report no page position.
    std::optional<core::OfficePoint> Position;
  };
  // The centred row gives X = (612 - 100) / 2 = 256 and Y = 72 + 10 = 82, the top margin plus the
  // offset. In the last row the horizontal place is relative to the page, but a vertical place
  // relative to the paragraph is enough to leave the position empty.
  const Case cases[] = {
      {"page offsets",
       ";position:absolute;margin-left:396pt;margin-top:18pt;mso-position-horizontal-relative:page;"
       "mso-position-vertical-relative:page",
       core::OfficePoint{396, 18}},
      {"centred across the page, down from the margin",
       ";position:absolute;margin-top:10pt;mso-position-horizontal:center;mso-position-horizontal-relative:"
       "page;"
       "mso-position-vertical-relative:margin",
       core::OfficePoint{(612 - 100) / 2.0, 72 + 10}},
      {"down from its paragraph",
       ";position:absolute;margin-left:20pt;margin-top:5pt;mso-position-horizontal-relative:page;"
       "mso-position-vertical-relative:paragraph",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The second rectangle is there to be hidden: if it came back, the size check would fail.
    const auto shapes = HeaderShapes("<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" + Rect(100, c.Style) +
                                     Rect(20) + "</w:p>");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Shape.Width(), 100);
    EXPECT_EQ(shapes[0].Alignment, pdf::PdfAlign::Right);
    // Fatal on a mismatch, so PagePosition is dereferenced below only when it holds a value.
    ASSERT_EQ(shapes[0].PagePosition.has_value(), c.Position.has_value());
    if (c.Position) {
      EXPECT_NEAR(shapes[0].PagePosition->X, c.Position->X, 1e-9);
      EXPECT_NEAR(shapes[0].PagePosition->Y, c.Position->Y, 1e-9);
    }
  }
}

}  // namespace
}  // namespace native_header_footer_shapes_test
}  // namespace marlune::convert
