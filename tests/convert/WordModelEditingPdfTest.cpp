// Documents edited through the Word model's API, saved, opened again and
// converted: what the edits wrote reaches the PDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFixture.h"
#include "SavedPdf.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordPackageSave.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordImageOptions.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = core::ooxml::names::w;

TEST(WordModelEditingPdf, AnEditedTableAndAnAddedSvgPictureReachThePdf) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  auto document = testing::LoadLetter(
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:tc>" +
      testing::Para("shaded") + "</w:tc><w:tc>" + testing::Para("holder") + "</w:tc></w:tr></w:tbl>" +
      testing::Para("picture"));
  word::WordTable table(*document, ox::FirstChild(document->BodyRoot(), w::tbl), false, true);
  word::WordTableCell& shaded = *table.Rows().front()->GetCells().at(0);
  // The fill comes back below as "0 1 0 rg", the same green with each channel scaled from 0..255
  // to 0..1.
  shaded.SetShadingFillValue("#00FF00");
  // Nests a 2 by 2 table in the second cell. The cell's own word, "holder", must still reach the
  // page beside it.
  table.Rows().front()->GetCells().at(1)->AddTable(2, 2, word::WordTableStyle::TableGrid, false);
  // The element after the table is the "picture" paragraph. The image is added through a
  // WordParagraph bound to that paragraph's first run, so the run has to exist already.
  const pugi::xml_node paragraph = ox::NextElement(table.Element());
  word::WordParagraph run =
      word::WordParagraph::ForRun(*document, paragraph, ox::FirstChild(paragraph, w::r));
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\"><rect width=\"40\" height=\"20\" "
      "fill=\"#ff0000\"/></svg>";
  // The stream carries bare bytes without a name, so the file name travels separately in the
  // options.
  core::MemoryStream stream(std::vector<std::uint8_t>(svg.begin(), svg.end()));
  word::WordImageOptions options;
  options.FileName = "mark.svg";
  run.AddImage(&stream, &options);

  // Converts a copy loaded from the saved bytes, so the checks below cover the written markup and
  // not the live objects.
  auto reopened = word::fixture::LoadBytes(word::fixture::SavePackage(document->Package()));
  const std::string path = testing::SavePdfToTempFile(*reopened, "word-model-edits.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("0 1 0 rg"), std::string::npos) << "the cell's fill";
  // Checking for Do alone would not be enough, since a raster image is painted with the same
  // operator. The resource name Sv1 is what tells the vector form apart.
  EXPECT_NE(pages[0].find("/Sv1 Do"), std::string::npos) << "the SVG picture, drawn as its vector form";
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  EXPECT_EQ(testing::BoxOf(boxes, "shaded").Page, 0);
  EXPECT_EQ(testing::BoxOf(boxes, "holder").Page, 0);
}

}  // namespace
}  // namespace marlune::convert
