/*
 * Checks how absolutely positioned VML pictures and rectangles reach the PDF, mostly by converting
 * small Word documents and searching the first page's content. String helpers build runs and
 * paragraphs, and Save wraps them in a document with a header, converts it and returns the page
 * content with the converter's "native-" warnings. Expected numbers follow from the Letter page,
 * the 72 pt margins and the exact 14 pt lines, so changing any of these shifts them. The last test
 * skips the conversion and reads styles directly with ReadNativeVmlAnchorLayout, so it needs no
 * external PDF tools.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/anchors/NativeVmlAnchorLayout.h"
#include "core/io/MemoryStream.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_vml_anchors_test {
namespace {

namespace images = testsupport::images;

// Starts with a space because it is appended straight to a tag name, both for the document root
// and for the header root.
const std::string kNamespaces = " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
                                "\" xmlns:v=\"urn:schemas-microsoft-com:vml\""
                                " xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                                " xmlns:w10=\"urn:schemas-microsoft-com:office:word\"";

// Letter pages with 72 pt margins, a header 36 pt from the top; lines of
// exactly 14 pt, so the body's second paragraph starts 14 pt below 720
// (PDF y) and the header's paragraph at 756.
const std::string kSection =
    "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/><w:pgSz w:w=\"12240\" "
    "w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
    "w:header=\"720\" w:footer=\"720\"/></w:sectPr>";

// Goes into the same w:pict as the shape, whose type attribute refers to it by this id.
const std::string kPictureType =
    "<v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" o:spt=\"75\" "
    "path=\"m@4@5l@4@11@9@11@9@5xe\" filled=\"f\" stroked=\"f\"/>";

// A 100 x 50 pt picture with the style's placement.
std::string Picture(const std::string& placement, const std::string& children = "") {
  // The placement ends the style attribute, so it is a list of declarations parted by semicolons.
  // Children land inside the shape, which is where a w10:wrap element has to be.
  return "<w:r><w:pict>" + kPictureType +
         "<v:shape id=\"Picture 1\" type=\"#_x0000_t75\" style=\"position:absolute;width:100pt;height:50pt;" +
         placement + "\"><v:imagedata r:id=\"rIdPng\" o:title=\"\"/>" + children +
         "</v:shape></w:pict></w:r>";
}

// A red 100 x 50 pt rectangle with the style's placement.
std::string Rectangle(const std::string& placement, const std::string& children = "") {
  // With the stroke off, the fill is all there is to paint: a red colour operator and one
  // rectangle.
  return "<w:r><w:pict><v:rect style=\"position:absolute;width:100pt;height:50pt;" + placement +
         "\" fillcolor=\"red\" stroked=\"f\">" + children + "</v:rect></w:pict></w:r>";
}

std::string Paragraph(const std::string& content) {
  // Content must be complete runs, since it is put directly inside w:p.
  return "<w:p><w:pPr>" + testing::kExact14 + "</w:pPr>" + content + "</w:p>";
}

std::string Text(const std::string& text) {
  // The text goes in unescaped, so an ampersand or a less-than sign would break the XML.
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// A grey pixel.
std::string PngBytes() {
  images::PngSpec pixel;
  pixel.Samples = {0x80, 0x80, 0x80};
  const images::Bytes png = images::Png(pixel);
  // Built from a range, so zero bytes inside the PNG do not cut the string short.
  return std::string(png.begin(), png.end());
}

struct Saved {
  std::string content;
  std::vector<std::string> warnings;
};

// "Before", the paragraph with the body's drawing and "Anchor", "After";
// the header paragraph holds its drawing and "Head". The first page's
// content and the converter's warning codes.
Saved Save(const std::string& body, const std::string& header, const std::string& name) {
  // Relationship ids are resolved per part, so the header needs its own entry for rIdPng even
  // though the body uses the same id for the same image.
  const std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
      "Id=\"rIdPng\" Type=\"" +
      word::fixture::kRel + "image\" Target=\"media/image1.png\"/></Relationships>";
  auto document = word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + Paragraph(Text("Before")) +
          Paragraph(body + Text("Anchor")) + Paragraph(Text("After")) + kSection + "</w:body></w:document>",
      {{"word/header1.xml", "<w:hdr" + kNamespaces + ">" + Paragraph(header + Text("Head")) + "</w:hdr>",
        "header", "rIdHeader"},
       {"word/_rels/header1.xml.rels", relationships, "", ""},
       {"word/media/image1.png", PngBytes(), "image", "rIdPng"}}));
  pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), nullptr);
  core::MemoryStream stream;
  result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
  // A result without pages makes at(0) throw, which fails the test at once.
  Saved saved{testing::PageContents(testing::SaveBytesToTempFile(stream, name)).at(0), {}};
  for (const auto& warning : *result.LiveReport()->Warnings()) {
    // Other codes are dropped, so the tests can compare the whole list without depending on
    // unrelated warnings.
    if (warning.Code().starts_with("native-")) saved.warnings.push_back(warning.Code());
  }
  return saved;
}

TEST(NativeVmlAnchors, AnAbsolutelyPositionedVmlPictureOrShapeStandsAtItsOffset) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
  // Names no relative frame, so the same style gives different moves: the body paragraph's top is
  // 86 pt down the page (792 - 706), giving 86 + 20 = 106, while the header's is 36 pt down,
  // giving 56. Across, both are 72 + 300 = 372.
  const std::string offset = "margin-left:300pt;margin-top:20pt;z-index:251659264";
  struct Case {
    const char* name;
    std::string body;
    std::string header;
    // The move of the group that stands it at its anchor (down from the
    // page's top-left corner), then how the content draws the picture
    // (its box) or the rectangle from there.
    std::string move;
    // Given in the moved space, where the box hangs from the page's top-left corner: its bottom
    // edge is at 792 - 50 = 742. The centred case moves by 72 + (468 - 100) / 2 = 256 across and
    // 72 + 10 = 82 down.
    std::string drawn;
  } const cases[] = {
      // Across from the column, down from the paragraph's top (706).
      {"a body picture", Picture(offset), "", "1 0 0 1 372 -106 cm", "100 0 0 50 0 742 cm"},
      {"a header picture", "", Picture(offset), "1 0 0 1 372 -56 cm", "100 0 0 50 0 742 cm"},
      {"a page-relative picture behind the text",
       Picture("margin-left:300pt;margin-top:200pt;z-index:-251659264;mso-position-horizontal-relative:page;"
               "mso-position-vertical-relative:page"),
       "", "1 0 0 1 300 -200 cm", "100 0 0 50 0 742 cm"},
      {"a shape centred between the margins, 10 pt below the top margin",
       Rectangle("margin-top:10pt;mso-position-horizontal:center;mso-position-horizontal-relative:margin;"
                 "mso-position-vertical-relative:margin"),
       "", "1 0 0 1 256 -82 cm", "1 0 0 rg\n0 742 100 50 re"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Saved saved = Save(c.body, c.header, "native-vml-anchor-" + std::to_string(index++) + ".pdf");
    const std::size_t move = saved.content.rfind(c.move);
    // Stops the test here, because the next search starts from this position and needs a real one.
    ASSERT_NE(move, std::string::npos) << saved.content;
    // Searching from the move onward keeps a box drawn earlier on the page from satisfying the
    // check.
    EXPECT_NE(saved.content.find(c.drawn, move), std::string::npos) << saved.content;
    EXPECT_TRUE(saved.warnings.empty());
  }
}

TEST(NativeVmlAnchors, APictureTheTextWrapsAroundTakesTheFlowAndSaysSo) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
  // In the flow the offsets no longer count: x is the 72 pt margin and the bottom edge is the
  // paragraph's top less the height, 706 - 50 = 656.
  const Saved saved = Save(Picture("margin-left:300pt;margin-top:20pt", "<w10:wrap type=\"square\"/>"), "",
                           "native-vml-anchor-wrapped.pdf");
  // At the left margin, at the top of its paragraph.
  EXPECT_NE(saved.content.find("100 0 0 50 72 656 cm"), std::string::npos) << saved.content;
  EXPECT_EQ(saved.warnings, std::vector<std::string>{"native-anchored-image-flowed"});
}

TEST(NativeVmlAnchors, TheStyleReadsAsAnAnchor) {
  pugi::xml_document document;
  // The document lives outside the lambda and each call parses over the previous tree, so a node
  // from one call must not be used after the next. The page size passed is Letter in points.
  const auto layoutOf = [&](const std::string& style) {
    document.load_string(
        ("<v:rect xmlns:v=\"urn:schemas-microsoft-com:vml\" style=\"" + style + "\"/>").c_str());
    return ReadNativeVmlAnchorLayout(document.first_child(), 612, 792);
  };
  EXPECT_FALSE(layoutOf("width:100pt;height:50pt;margin-left:300pt")) << "not absolute";
  EXPECT_FALSE(layoutOf("position:absolute;margin-left:300pt")) << "no box";
  const auto aligned = layoutOf(
      "position:absolute;margin-left:0;width:100pt;height:50pt;z-index:-7;mso-position-horizontal:right;"
      "mso-position-vertical-relative:line");
  ASSERT_TRUE(aligned);
  EXPECT_EQ(aligned->HorizontalRelativeFrom, "column");
  EXPECT_EQ(aligned->HorizontalAlignment, "right");
  EXPECT_FALSE(aligned->HorizontalOffsetEmu) << "a zero offset beside an alignment is not explicit";
  EXPECT_EQ(aligned->VerticalRelativeFrom, "line") << "kept for the placement to refuse";
  // With neither a margin-top nor a vertical alignment, the offset is present and zero, unlike the
  // horizontal one above.
  EXPECT_EQ(aligned->VerticalOffsetEmu, 0);
  EXPECT_TRUE(aligned->BehindDocument);
  // The sign of z-index -7 becomes the behind flag and its magnitude the height.
  EXPECT_EQ(aligned->RelativeHeight, 7u);
  // 100 pt at 12700 EMU to the point.
  EXPECT_EQ(aligned->WidthEmu, 1270000);
}

}  // namespace
}  // namespace native_vml_anchors_test
}  // namespace marlune::convert
