// Style and document-property edits made through the Word model's API,
// saved, opened again and converted: they reach the page.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PdfFixture.h"
#include "SavedPdf.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "word/WordPackageSave.h"
#include "word/package/WordDocument.h"
#include "word/package/WordStyleProperties.h"
#include "word/paragraphs/properties/WordApplicationProperties.h"

namespace marlune::convert {
namespace word_style_and_property_edits_pdf_test {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Both tests take their results from the document returned here, so an edit that lived only in
// memory would not pass. PrepareForSaving runs before the package is turned into bytes, so that
// whatever it writes to the parts is in the copy read back.
std::unique_ptr<word::WordDocument> SavedAndReopened(word::WordDocument& document) {
  document.PrepareForSaving();
  return word::fixture::LoadBytes(word::fixture::SavePackage(document.Package()));
}

// Gives a live handle into the styles part, so an edit through it changes the document itself. The
// result is an empty node when no style has the id Normal; the styles part must exist, as its
// pointer is followed without a check.
pugi::xml_node NormalRunProperties(word::WordDocument& document) {
  const pugi::xml_node styles =
      document.MainDocumentPartRoot().FirstPartOfType(ox::RelationshipTypes::kStyles)->Root();
  for (pugi::xml_node style : ox::ElementChildren(styles, w::style)) {
    if (ox::Attribute(style, w::styleId) == "Normal") return ox::FirstChild(style, w::rPr);
  }
  return {};
}

class WordStyleAndPropertyEditsPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  }

  // The box of the word in the converted document; the file is named for the
  // stage, as tests run in parallel.
  static testing::WordBox Converted(word::WordDocument& document, const std::string& word,
                                    const std::string& stage) {
    const std::string path = testing::SavePdfToTempFile(document, "word-edits-" + stage + ".pdf");
    // Held by value, because the vector searched is a temporary that ends with this statement.
    const testing::WordBox box = testing::BoxOf(testing::WordBoxes(path), word);
    std::remove(path.c_str());
    return box;
  }
};

TEST_F(WordStyleAndPropertyEditsPdf, AnEditedStyleChangesTheTextOfItsParagraphs) {
  const std::string normal =
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
      "<w:rPr><w:sz w:val=\"24\"/><w:lang w:val=\"tr-TR\"/></w:rPr></w:style>";
  auto document =
      testing::LoadLetter("<w:p><w:r><w:t>Metin</w:t></w:r></w:p>", testing::kLetterSection, 15, normal);
  const testing::WordBox before = Converted(*document, "Metin", "style-before");

  // w:sz counts half points, so 24 to 48 takes the text from 12 pt to 24 pt. The new element is
  // parsed in a tree of its own, which has to live until the replacement below has read its root.
  const std::string size = "<w:sz xmlns:w=\"" + word::fixture::kW + "\" w:val=\"48\"/>";
  const auto sources = ox::XmlTree::Parse(std::vector<std::uint8_t>(size.begin(), size.end()));
  word::ReplaceStyleProperty(NormalRunProperties(*document), sources->Root());
  word::ReplaceStyleOnOffProperty(NormalRunProperties(*document), ox::QName{"w:b"}, true);
  auto reopened = SavedAndReopened(*document);

  std::string written;
  for (pugi::xml_node child : ox::ElementChildren(NormalRunProperties(*reopened))) written += ox::OuterXml(child);
  // The old size is replaced, not joined by a second one, and w:b stands first although it was set
  // last: the children keep the order the schema asks for, and the untouched language stays.
  EXPECT_EQ(written, "<w:b/><w:sz w:val=\"48\"/><w:lang w:val=\"tr-TR\"/>");
  const testing::WordBox after = Converted(*reopened, "Metin", "style-after");
  const double ratio = (after.Y2 - after.Y1) / (before.Y2 - before.Y1);
  // Only the box heights are compared, so the place of the word on the page does not matter.
  EXPECT_NEAR(ratio, 2, 0.05) << "the text twice as high";
  // Bold glyphs are wider than twice the regular ones.
  EXPECT_GT((after.X2 - after.X1) / (before.X2 - before.X1), 2.05);
}

TEST_F(WordStyleAndPropertyEditsPdf, ACompanySetOnTheDocumentShowsInItsBoundControl) {
  auto document = testing::LoadLetter(
      "<w:sdt><w:sdtPr><w:alias w:val=\"Company\"/><w:dataBinding "
      "w:xpath=\"/ns0:Properties[1]/ns0:Company[1]\"/></w:sdtPr><w:sdtContent>" +
      testing::Para("Şirket") + "</w:sdtContent></w:sdt>");
  // The control's stored content is another word, so finding this one on the page shows that the
  // bound property wins over the saved text.
  document->ApplicationProperties().SetCompany("Kuzey");
  auto reopened = SavedAndReopened(*document);
  EXPECT_EQ(Converted(*reopened, "Kuzey", "company").Page, 0);
}

}  // namespace
}  // namespace word_style_and_property_edits_pdf_test
}  // namespace marlune::convert
