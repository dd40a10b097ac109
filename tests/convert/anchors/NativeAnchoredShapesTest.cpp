#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_anchored_shapes_test {
namespace {

// A Word root declares the drawing namespaces; the graphic declares a:.
const std::string kRoot =
    "<w:document xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\""
    " mc:Ignorable=\"wp14\">";

// Letter pages with 72 pt margins; lines of exactly 14 pt, so the second
// paragraph's top stands at 706 (PDF y).
const std::string kLetter =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\"/></w:sectPr>";

struct Anchor {
  std::string horizontal = "page";
  std::string vertical = "page";
  std::string x = "2540000";  // 200 pt
  std::string y = "1270000";  // 100 pt
  std::string wrap = "<wp:wrapNone/>";
  const char* behind = "0";
};

// A text-less red rectangle of 100 x 50 pt in a wp:anchor.
std::string Drawing(const Anchor& a) {
  return "<w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" "
         "relativeHeight=\"251659264\" behindDoc=\"" +
         std::string(a.behind) +
         "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
         "<wp:positionH relativeFrom=\"" +
         a.horizontal + "\"><wp:posOffset>" + a.x +
         "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"" + a.vertical + "\"><wp:posOffset>" +
         a.y +
         "</wp:posOffset></wp:positionV><wp:extent cx=\"1270000\" cy=\"635000\"/>"
         "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" +
         a.wrap +
         "<wp:docPr id=\"1\" name=\"Rectangle 1\"/><wp:cNvGraphicFramePr/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvSpPr/>"
         "<wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" cy=\"635000\"/></a:xfrm>"
         "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val=\"FF0000\"/>"
         "</a:solidFill></wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
         "</w:drawing>";
}

// The same inside alternate content whose fallback is its VML copy.
std::string Alternate(const Anchor& a) {
  return "<mc:AlternateContent><mc:Choice Requires=\"wps\">" + Drawing(a) +
         "</mc:Choice><mc:Fallback><w:pict><v:rect style=\"position:absolute;margin-left:200pt;"
         "margin-top:100pt;width:100pt;height:50pt;z-index:251659264;mso-position-horizontal-relative:page;"
         "mso-position-vertical-relative:page\" fillcolor=\"red\" stroked=\"f\"/></w:pict></mc:Fallback>"
         "</mc:AlternateContent>";
}

std::string Paragraph(const std::string& content) {
  return "<w:p><w:pPr>" + testing::kExact14 + "</w:pPr>" + content + "</w:p>";
}

std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

struct Saved {
  std::vector<std::string> pages;
  std::vector<std::string> warnings;
};

// The document saved as PDF: the pages' content and the converter's
// warning codes.
Saved SaveDocument(const std::string& documentXml, const std::vector<word::fixture::ExtraPart>& parts,
                   const std::string& name) {
  auto document = word::fixture::LoadBytes(word::fixture::Docx(documentXml, parts));
  pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), nullptr);
  core::MemoryStream stream;
  result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
  Saved saved{testing::PageContents(testing::SaveBytesToTempFile(stream, name)), {}};
  for (const auto& warning : *result.LiveReport()->Warnings()) {
    if (warning.Code().starts_with("native-")) saved.warnings.push_back(warning.Code());
  }
  return saved;
}

struct SavedPage {
  std::string content;
  std::vector<std::string> warnings;
};

// "Before", then the paragraph holding the drawing and "Anchor", then
// "After": the first page's content and the warnings.
SavedPage Save(const std::string& drawing, const std::string& name) {
  Saved saved = SaveDocument(kRoot + "<w:body>" + Paragraph(Text("Before")) +
                                 Paragraph("<w:r>" + drawing + "</w:r>" + Text("Anchor")) +
                                 Paragraph(Text("After")) + kLetter + "</w:body></w:document>",
                             {}, name);
  return {saved.pages.at(0), saved.warnings};
}

TEST(NativeAnchoredShapes, ATextlessShapeWithoutWrapStandsWhereItsAnchorPutsIt) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
  Anchor column, paragraph, behind;
  column.horizontal = "column";
  column.vertical = "paragraph";
  column.x = "635000";  // 50 pt
  column.y = "127000";  // 10 pt
  paragraph.horizontal = "margin";
  paragraph.vertical = "paragraph";
  paragraph.x = "1270000";  // 100 pt right of the margin
  paragraph.y = "254000";   // 20 pt below the paragraph's top
  behind.behind = "1";
  struct Case {
    const char* name;
    std::string drawing;
    // The move of the group that stands the shape at its anchor, down from
    // the page's top-left corner; the rectangle is drawn from there.
    std::string move;
  } const cases[] = {
      {"page", Drawing({}), "1 0 0 1 200 -100 cm"},
      {"page, in alternate content", Alternate({}), "1 0 0 1 200 -100 cm"},
      {"column and paragraph", Drawing(column), "1 0 0 1 122 -96 cm"},
      {"margin and paragraph offsets", Drawing(paragraph), "1 0 0 1 172 -106 cm"},
      {"behind the text", Drawing(behind), "1 0 0 1 200 -100 cm"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SavedPage saved = Save(c.drawing, "native-anchored-shape-" + std::to_string(index++) + ".pdf");
    EXPECT_EQ(testing::Occurrences(saved.content, " re"), 1u) << saved.content;
    EXPECT_NE(saved.content.find(c.move + "\nq\n1 0 0 rg\n0 742 100 50 re"), std::string::npos)
        << saved.content;
    EXPECT_TRUE(saved.warnings.empty());
  }
  // Behind the text it is drawn before the page's first text; in front
  // after the text its paragraph follows.
  const SavedPage front = Save(Drawing({}), "native-anchored-shape-front.pdf");
  const SavedPage under = Save(Drawing(behind), "native-anchored-shape-behind.pdf");
  EXPECT_LT(under.content.find(" re"), under.content.find("BT"));
  EXPECT_GT(front.content.find(" re"), front.content.find("BT"));
}

TEST(NativeAnchoredShapes, AWrappedShapeTakesTheFlowAndSaysSo) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
  Anchor wrapped;
  wrapped.wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
  const SavedPage saved = Save(Drawing(wrapped), "native-anchored-shape-wrapped.pdf");
  // At the left margin, below "Before".
  EXPECT_NE(saved.content.find("1 0 0 rg\n72 656 100 50 re"), std::string::npos) << saved.content;
  EXPECT_EQ(saved.warnings, std::vector<std::string>{"native-anchored-shape-flowed"});
}

// A cover page's canvas draws the VML copy of its drawings; the DrawingML
// shape beside its text is not drawn a second time.
TEST(NativeAnchoredShapes, ACoverPageDrawsItsShapeOnce) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
  const std::string cover =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
      "<w:sdtContent>" +
      Paragraph("<w:r>" + Alternate({}) + "</w:r>" + Text("Title")) + "</w:sdtContent></w:sdt>";
  const Saved saved = SaveDocument(kRoot + "<w:body>" + cover + kLetter + "</w:body></w:document>", {},
                                   "native-anchored-shape-cover.pdf");
  ASSERT_FALSE(saved.pages.empty());
  EXPECT_EQ(testing::Occurrences(saved.pages[0], " re"), 1u) << saved.pages[0];
  EXPECT_NE(saved.pages[0].find("200 642 100 50 re"), std::string::npos) << saved.pages[0];
}

// A header holding a table is laid out as a running story, through the
// body's machinery: its anchored shape stands on every page.
TEST(NativeAnchoredShapes, ARunningHeaderShapeStandsOnEveryPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
  const std::string table =
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"3000\"/>"
      "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" +
      Paragraph(Text("Cell")) + "</w:tc></w:tr></w:tbl>";
  const Saved saved = SaveDocument(
      kRoot + "<w:body>" + Paragraph(Text("One")) +
          Paragraph("<w:r><w:br w:type=\"page\"/></w:r>" + Text("Two")) +
          "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/><w:pgSz w:w=\"12240\" "
          "w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
          "w:header=\"720\" w:footer=\"720\"/></w:sectPr></w:body></w:document>",
      {{"word/header1.xml",
        "<w:hdr" + kRoot.substr(std::string("<w:document").size()) + table +
            Paragraph("<w:r>" + Drawing({}) + "</w:r>" + Text("Head")) + "</w:hdr>",
        "header", "rIdHeader"}},
      "native-anchored-shape-header.pdf");
  ASSERT_EQ(saved.pages.size(), 2u);
  for (const std::string& page : saved.pages)
    EXPECT_EQ(testing::Occurrences(page, "1 0 0 1 200 -100 cm\nq\n1 0 0 rg\n0 742 100 50 re"), 1u) << page;
  EXPECT_TRUE(saved.warnings.empty());
}

}  // namespace
}  // namespace native_anchored_shapes_test
}  // namespace marlune::convert
