// Sections, page setup, headers and footers and paragraph borders edited
// through the Word model's API, saved, opened again and converted: the
// edits reach the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PdfFixture.h"
#include "SavedPdf.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/ExternalTool.h"
#include "word/WordPackageSave.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/WordParagraphBorders.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = core::ooxml::names::w;

core::OfficeLength Twips(std::int64_t twips) {
  return core::OfficeLength(twips * 635);
}

// A PAGE field after the paragraph's text, its cached result "1".
void AppendPageField(pugi::xml_node paragraph) {
  const pugi::xml_node field = ox::AppendElement(paragraph, ox::QName{"w:fldSimple"});
  ox::SetAttribute(field, ox::QName{"w:instr"}, " PAGE ");
  ox::AppendElement(ox::AppendElement(field, w::r), w::t).append_child(pugi::node_pcdata).set_value("1");
}

std::unique_ptr<word::WordDocument> SavedAndReopened(word::WordDocument& document) {
  return word::fixture::LoadBytes(word::fixture::SavePackage(document.Package()));
}

TEST(WordSectionEditingPdf, AnAddedSectionWithItsPageSetupHeadersAndNumberingReachesThePages) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  auto document = testing::LoadLetter(testing::Para("one"));
  word::WordSection& first = *document->Sections()[0];
  // A running footer with the page number, and a title page of its own.
  word::WordParagraph footer =
      first.PageSetup().GetOrCreateFooter(word::WordHeaderFooterType::Default).AddParagraph(true);
  footer.SetText(u"Sayfa ");
  AppendPageField(footer.Paragraph());
  first.PageSetup().GetOrCreateHeader(word::WordHeaderFooterType::First).AddParagraph(true).SetText(u"Kapak");

  // The first paragraph ends the first section; the second section gets a
  // paragraph, a landscape A5 page, a wide left margin and Roman numbers from IV.
  const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), w::p);
  ox::AppendElement(ox::FirstChild(paragraph, w::pPr), w::sectPr);
  word::WordSection& second = word::WordSection::AddForm(*document, paragraph);
  word::WordParagraph(*document, paragraph).AddParagraph(u"two");
  second.PageSizes().SetWidth(Twips(11906));
  second.PageSizes().SetHeight(Twips(8391));
  second.Margins().SetLeft(Twips(2880));
  second.AddPageNumbering(word::WordNumberFormat::UpperRoman, 4);

  auto reopened = SavedAndReopened(*document);
  ASSERT_EQ(reopened->Sections().size(), 2u);
  const std::string path = testing::SavePdfToTempFile(*reopened, "word-section-edits.pdf");
  const std::string info = testsupport::RunTool("pdfinfo -f 1 -l 2 '" + path + "'").Output;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  595.3 x 419.55 pts"), std::string::npos) << info;
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  EXPECT_EQ(testing::BoxOf(boxes, "one").Page, 0);
  EXPECT_EQ(testing::BoxOf(boxes, "Kapak").Page, 0);
  const testing::WordBox& two = testing::BoxOf(boxes, "two");
  EXPECT_EQ(two.Page, 1);
  EXPECT_NEAR(two.X1, 144, 0.5);
  // The title page shows its own, empty footer; the second page the running one.
  EXPECT_EQ(testing::BoxOf(boxes, "Sayfa").Page, 1);
  EXPECT_EQ(testing::BoxOf(boxes, "IV").Page, 1);
  for (const testing::WordBox& box : boxes) EXPECT_FALSE(box.Page == 1 && box.Text == "Kapak");
}

TEST(WordSectionEditingPdf, ParagraphBordersSetThroughTheModelArePainted) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  auto document = testing::LoadLetter(testing::Para("framed") + testing::Para("plain"));
  word::WordParagraph framed(*document, ox::FirstChild(document->BodyRoot(), w::p));
  word::WordParagraphBorders borders(framed);
  borders.SetBottomStyle(word::WordBorderStyle::Single);
  borders.SetBottomSize(core::OfficeLength::FromPoints(2));
  borders.SetBottomColorValue("#ff0000");

  auto reopened = SavedAndReopened(*document);
  const std::string path = testing::SavePdfToTempFile(*reopened, "word-paragraph-borders.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("1 0 0 RG"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("2 w"), std::string::npos) << pages[0];
}

}  // namespace
}  // namespace marlune::convert
