/*
 * Checks which pictures the export takes from a Word header, how it aligns and sizes them, and
 * what happens past the limit. Each test writes header XML, LoadHeader packs it with a generated
 * PNG into a document in memory, and HeaderImages resolves the first section's default header and
 * collects its pictures. The picture runs name the PNG by the relationship id rIdPng, so
 * PictureRun and the relationships written by LoadHeader have to agree on it.
 */
#include <gtest/gtest.h>

#include "convert/WordPdfExportOptions.h"
#include "convert/headers/NativeHeaderFooterImages.h"
#include "core/Errors.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace native_header_footer_images_test {
namespace {

namespace images = testsupport::images;

const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";
// A point is 12700 EMU: 381000 / 12700 = 30 and 127000 / 12700 = 10.
const std::string kExtent = "<wp:extent cx=\"381000\" cy=\"127000\"/>";  // 30 x 10 pt

std::string PngBytes() {
  images::PngSpec spec;
  spec.Width = 6;
  spec.Height = 2;
  // 36 samples are 6 x 2 pixels at three samples each; a change of width or height has to change
  // this count too.
  spec.Samples.assign(36, 0x80);
  const images::Bytes png = images::Png(spec);
  return std::string(png.begin(), png.end());
}

// An empty extent leaves wp:extent out, and since pic:spPr is empty as well, the picture then
// states no size at all.
std::string PictureRun(const std::string& extent = kExtent) {
  return "<w:r><w:drawing><wp:inline>" + extent +
         "<wp:docPr id=\"1\" name=\"logo\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr><pic:cNvPr "
         "id=\"1\" name=\"logo\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdPng\"/>"
         "</pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
}

// A document whose default header holds the content and names the picture
// through its own relationships.
std::unique_ptr<word::WordDocument> LoadHeader(const std::string& content) {
  // The target is relative to the header part's folder, so media/image1.png names the
  // word/media/image1.png added below.
  const std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
      "Id=\"rIdPng\" Type=\"" +
      std::string(word::drawing_names::kImageRelationship) +
      "\" Target=\"media/image1.png\"/></Relationships>";
  return word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces +
          "><w:body><w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/></w:sectPr>"
          "</w:body></w:document>",
      {{"word/header1.xml", "<w:hdr" + kNamespaces + ">" + content + "</w:hdr>", "header", "rIdHeader"},
       {"word/_rels/header1.xml.rels", relationships, "", ""},
       {"word/media/image1.png", PngBytes(), "", ""}}));
}

NativeHeaderFooterImages HeaderImages(word::WordDocument& document, WordPdfExportOptions* options = nullptr) {
  return GetNativeHeaderFooterImages(document.Sections().front()->ResolveHeader("default"), options,
                                     "default header image");
}

TEST(NativeHeaderFooterImages, CellsOfARowAlignTheirPicturesByPlace) {
  std::string row;
  // Each paragraph asks for right alignment, so the left and centre results below can come only
  // from the cell's place in the row.
  for (int i = 0; i < 3; ++i)
    row += "<w:tc><w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" + PictureRun() + "</w:p></w:tc>";
  auto document = LoadHeader("<w:tbl><w:tr>" + row + "</w:tr></w:tbl>");
  const NativeHeaderFooterImages pictures = HeaderImages(*document);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures[0]->Alignment(), pdf::PdfAlign::Left);
  EXPECT_EQ(pictures[1]->Alignment(), pdf::PdfAlign::Center);
  EXPECT_EQ(pictures[2]->Alignment(), pdf::PdfAlign::Right);
  EXPECT_NEAR(pictures[0]->Width().ToPoints(), 30, 1e-9);
  EXPECT_NEAR(pictures[0]->Height().ToPoints(), 10, 1e-9);
}

TEST(NativeHeaderFooterImages, AParagraphPictureFollowsItsAlignmentAndDefaultsTo144Points) {
  // Without an extent the size falls back to 144 points a side; the PNG's own 6 x 2 pixels play no
  // part in it.
  auto document = LoadHeader("<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" + PictureRun("") + "</w:p>");
  const NativeHeaderFooterImages pictures = HeaderImages(*document);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->Alignment(), pdf::PdfAlign::Center);
  EXPECT_NEAR(pictures[0]->Width().ToPoints(), 144, 1e-9);
  EXPECT_NEAR(pictures[0]->Height().ToPoints(), 144, 1e-9);
}

TEST(NativeHeaderFooterImages, MorePicturesThanTheLimitEndTheConversion) {
  auto document = LoadHeader("<w:p>" + PictureRun() + PictureRun() + PictureRun() + "</w:p>");
  WordPdfExportOptions options;
  // The limit is inclusive: three pictures go past 2 and throw, while the same document passes
  // with 3 below.
  options.MaxImagesPerParagraph = 2;
  try {
    HeaderImages(*document, &options);
    // Reached only when nothing was thrown; it records the failure and lets the test go on to the
    // second limit.
    ADD_FAILURE() << "three pictures passed a limit of two";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word paragraph image count exceeds the PDF export limit.");
  }
  options.MaxImagesPerParagraph = 3;
  EXPECT_EQ(HeaderImages(*document, &options).size(), 3u);
}

}  // namespace
}  // namespace native_header_footer_images_test
}  // namespace marlune::convert
