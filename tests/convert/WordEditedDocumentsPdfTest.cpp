// Documents as users have them, edited through the Word model, written,
// opened again and converted: what the edits added reaches the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFixture.h"
#include "SavedPdf.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/EditedDocumentCases.h"
#include "word/WordPackageSave.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/WordParagraphBorders.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableRow.h"
#include "word/tables/WordTableWidth.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = core::ooxml::names::w;

// The tests convert the document returned here, not the edited one, so an edit that changed the
// object in memory but was not serialised cannot pass. The caller owns the reopened document.
std::unique_ptr<word::WordDocument> Reopen(word::WordDocument& document) {
  return word::fixture::LoadBytes(word::fixture::SavePackage(document.Package()));
}

TEST(WordEditedDocumentsPdf, PicturesAndTextBoxesAddedToPlainDocumentsAreDrawn) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // Numbers the output files, so the first case is saved as word-edited-0.pdf, the second as
  // word-edited-1.pdf, and no case overwrites the PDF of another.
  int index = 0;
  for (const word::fixture::EditedDocumentCase& c : word::fixture::EditedDocumentCases()) {
    SCOPED_TRACE(c.Name);
    auto document = testing::LoadLetter(testing::Para("Metin"));
    c.Edit(*document);
    auto reopened = Reopen(*document);
    const std::string path =
        testing::SavePdfToTempFile(*reopened, "word-edited-" + std::to_string(index++) + ".pdf");
    const std::vector<std::string> pages = testing::PageContents(path);
    // This has to be an ASSERT because pages[0] is read further down. It also holds the edit to
    // the single page that the one-word letter needs.
    ASSERT_EQ(pages.size(), 1u);
    // A Page of -1 stands for a word that was not found, so this asks that the original text
    // survived the edit, wherever it landed.
    EXPECT_NE(testing::BoxOf(testing::WordBoxes(path), "Metin").Page, -1);
    // The case's name picks the check. A name containing "text box" must put the word kutu on the
    // first page, and any other name must paint a picture, so a new text box case needs that
    // phrase in its name.
    const bool textBox = std::string(c.Name).find("text box") != std::string::npos;
    if (textBox) {
      EXPECT_EQ(testing::BoxOf(testing::WordBoxes(path), "kutu").Page, 0);
    } else {
      // Do is the PDF operator that paints an external object, which is how a picture appears in
      // the page's content.
      EXPECT_NE(pages[0].find(" Do"), std::string::npos) << "the picture";
    }
  }
}

// A document prepared for saving (its tables normalised, its table of
// contents regenerated from the headings), written and opened again,
// converts with the entry on the page.
TEST(WordEditedDocumentsPdf, APreparedDocumentReopensAndConverts) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // The contents field holds no entry yet, so an entry found on the page later must have been
  // generated. The table joins its two cells with w:hMerge, a restart followed by a continuation,
  // which is the form that normalising has to resolve.
  auto document = testing::LoadLetter(
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj>"
      "</w:sdtPr><w:sdtContent><w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \"/></w:p></w:sdtContent>"
      "</w:sdt><w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Giriş</w:t></w:r></w:p>"
      "<w:tbl><w:tblPr><w:tblW w:w=\"4000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/>"
      "<w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:hMerge w:val=\"restart\"/></w:tcPr>" +
      testing::Para("Birleşik") + "</w:tc><w:tc><w:tcPr><w:hMerge/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>" +
      testing::Para("Son"));
  word::WordTable editable(*document, ox::FirstChild(document->BodyRoot(), w::tbl), false, true);
  // Must run before the package is written, since the reopened copy sees just what was serialised.
  document->PrepareForSaving();
  auto reopened = Reopen(*document);
  // The row went in with two cells. One child element after reopening means the restart cell and
  // its continuation were folded into a single cell.
  const pugi::xml_node row = ox::FirstChild(ox::FirstChild(reopened->BodyRoot(), w::tbl), w::tr);
  EXPECT_EQ(ox::ElementChildCount(row), 1);
  const std::string path = testing::SavePdfToTempFile(*reopened, "word-prepared-for-saving.pdf");
  const auto boxes = testing::WordBoxes(path);
  for (const char* word : {"Birleşik", "Son"}) EXPECT_NE(testing::BoxOf(boxes, word).Page, -1) << word;
  // A box counts when its text begins with the word, because rfind at position 0 can match nowhere
  // else. An entry followed by its dots therefore counts just as the bare heading does, giving 1 +
  // 1 = 2.
  int headings = 0;
  // The entry's word runs into its dot leader.
  for (const auto& box : boxes) headings += box.Text.rfind("Giriş", 0) == 0 ? 1 : 0;
  EXPECT_EQ(headings, 2) << "the entry and the heading";
}

// A table width and a repeated header row added to a table whose rows carry
// exceptions, and a paragraph border of the automatic colour.
TEST(WordEditedDocumentsPdf, TablePropertiesAndAnAutomaticBorderColourAddedToPlainDocumentsAreDrawn) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  auto document = testing::LoadLetter(
      "<w:tbl><w:tblPr><w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid>"
      "<w:tr><w:tblPrEx><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPrEx>"
      "<w:tc>" +
      testing::Para("Hücre") + "</w:tc></w:tr></w:tbl>" + testing::Para("Kenar"));
  word::WordTable table(*document, ox::FirstChild(document->BodyRoot(), w::tbl), false, true);
  // 288 points is 5760 twentieths of a point, while the grid column declares 2000, or 100 points.
  // A 288 point rectangle on the page can therefore come from this edit and not from the original
  // grid.
  table.SetWidth(word::WordTableWidth::Length(core::OfficeLength::FromPoints(288)));
  table.Rows().front()->SetRepeatHeaderRowAtTheTopOfEachPage(true);
  // Takes the first paragraph that is a direct child of the body, which is "Kenar"; "Hücre" sits
  // deeper, inside the cell.
  word::WordParagraph paragraph(*document, ox::FirstChild(document->BodyRoot(), w::p));
  word::WordParagraphBorders borders(paragraph);
  borders.SetBottomStyle(word::WordBorderStyle::Single);
  borders.SetBottomSize(core::OfficeLength::FromPoints(2));
  borders.SetBottomColorValue("auto");

  auto reopened = Reopen(*document);
  const std::string path = testing::SavePdfToTempFile(*reopened, "word-edited-properties.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  EXPECT_EQ(testing::BoxOf(boxes, "Hücre").Page, 0);
  EXPECT_EQ(testing::BoxOf(boxes, "Kenar").Page, 0);
  // The re operator takes x, y, width and height, so this text is the end of a rectangle 288
  // points wide and 14 high.
  EXPECT_NE(pages[0].find(" 288 14 re"), std::string::npos) << "the cell spans the table's new width";
  // The automatic colour has no RGB value of its own and is expected as black: 0 0 0 RG sets the
  // stroke colour and 2 w the 2 point line width set above.
  EXPECT_NE(pages[0].find("0 0 0 RG\n2 w\n"), std::string::npos) << "the border in the automatic colour";
}

}  // namespace
}  // namespace marlune::convert
