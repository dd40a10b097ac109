/*
 * Checks how sections become pages: how the spacing between paragraphs collapses inside a page
 * group, and how a section that must start on an odd page leaves a blank one. The spacing test
 * reads the PDF model directly. The page test saves a file and inspects it with the poppler tools,
 * and is skipped where those are not installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// Spacing is given in twips, twenty to a point, so 240 is 12 points. A non-empty section string
// puts a w:sectPr into the paragraph's properties, which makes this paragraph the last one of its
// section.
std::string Paragraph(const std::string& text, int beforeTwips, int afterTwips,
                      const std::string& section = "") {
  return "<w:p><w:pPr><w:spacing w:before=\"" + std::to_string(beforeTwips) + "\" w:after=\"" +
         std::to_string(afterTwips) + "\"/>" +
         (section.empty() ? "" : "<w:sectPr>" + section + "</w:sectPr>") + "</w:pPr><w:r><w:t>" + text +
         "</w:t></w:r></w:p>";
}

// The spacing before (points) of every paragraph block, one list per page group.
std::vector<std::vector<double>> SpacingBeforePerGroup(const std::string& body) {
  auto document = LoadBody(body);
  const auto pdf = ConvertToPdfWithEvidence(document.get()).Document();
  std::vector<std::vector<double>> groups;
  for (const auto& block : pdf->Blocks()) {
    const auto page = pdf::BlockAs<pdf::PageBlock>(block);
    if (!page) continue;
    groups.emplace_back();
    for (const auto& inner : page->Blocks()) {
      if (const auto paragraph = pdf::BlockAs<pdf::RichParagraphBlock>(inner)) {
        // The -1 marks a paragraph without a style, so that it cannot pass for one with zero
        // spacing.
        groups.back().push_back(paragraph->Style() ? paragraph->Style()->SpacingBefore().ToPoints() : -1);
      }
    }
  }
  return groups;
}

TEST(NativePageComposition, SpacingCollapsesAcrossTheSectionsOfAGroup) {
  const std::string continuous = "<w:type w:val=\"continuous\"/>";
  // The larger of the two spacings wins. With 12 points after "bir" and 18 before "iki", the first
  // 12 are already there and the second paragraph adds 6. A new page group has nothing to collapse
  // against and keeps all 18.
  const struct {
    const char* name;
    std::string body;
    std::vector<std::vector<double>> before;
  } cases[] = {
      {"after 12 then before 18 in one section",
       Paragraph("bir", 0, 240) + Paragraph("iki", 360, 0),
       {{0, 6}}},
      {"the gap spans a continuous section break",
       Paragraph("bir", 0, 240, "") + Paragraph("iki", 0, 240, continuous) + Paragraph("üç", 360, 0) +
           "<w:sectPr>" + continuous + "</w:sectPr>",
       {{0, 0, 6}}},
      {"a new page group starts with the full spacing",
       Paragraph("bir", 0, 240, "<w:type w:val=\"nextPage\"/>") + Paragraph("iki", 360, 0),
       {{0}, {18}}},
  };
  for (const auto& c : cases) EXPECT_EQ(SpacingBeforePerGroup(c.body), c.before) << c.name;
}

TEST(NativePageComposition, AnOddPageSectionLeavesABlankPage) {
  if (!testsupport::ToolAvailable("pdfinfo") || !testsupport::ToolAvailable("pdftotext")) {
    GTEST_SKIP() << "poppler tools are not installed";
  }
  // The first paragraph ends section one on page 1. The section in the body's own w:sectPr must
  // open on an odd page, which is page 3, so page 2 stays empty.
  auto document = LoadBody(
      Paragraph("Birinci", 0, 0, "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>") + Paragraph("Üçüncü", 0, 0) +
      "<w:sectPr><w:type w:val=\"oddPage\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>");
  const std::string path = testing::SavePdfToTempFile(*document, "odd-page-section.pdf");
  ASSERT_FALSE(path.empty());
  EXPECT_NE(testsupport::RunTool("pdfinfo '" + path + "'").Output.find("Pages:           3"),
            std::string::npos);
  const auto page = [&](int number) {
    const std::string n = std::to_string(number);
    return testsupport::RunTool("pdftotext -f " + n + " -l " + n + " '" + path + "' -").Output;
  };
  EXPECT_NE(page(1).find("Birinci"), std::string::npos);
  // pdftotext ends a page with a form feed, so that character has to count as blank too.
  EXPECT_EQ(page(2).find_first_not_of(" \n\f"), std::string::npos) << "page 2 is blank: " << page(2);
  EXPECT_NE(page(3).find("Üçüncü"), std::string::npos);
}

}  // namespace
}  // namespace marlune::convert
