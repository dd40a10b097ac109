/*
 * Renders small documents to PDF files and checks the result with the Poppler command-line tools.
 * Words turns the bounding-box output of pdftotext into placed words, and Find picks one by its
 * text so that tests can compare tops and pages. The fixture skips its tests when pdftotext is
 * missing; tests that call a further tool may check for it themselves.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../SavedPdf.h"
#include "../StyleSheetFixture.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "support/ExternalTool.h"

namespace marlune::convert {
namespace {

using testing::LoadWithStyles;

// The closing dash makes pdftotext write to standard output, which RunTool returns. The path is
// set in single quotes, so it must not contain one.
std::string PdfText(const std::string& path, const std::string& flags = "-layout") {
  return testsupport::RunTool("pdftotext " + flags + " '" + path + "' -").Output;
}

struct PlacedWord {
  int Page = 0;
  std::string Text;
  double Top = 0;
};

// The words of the PDF with their page (from 1) and the top of their box.
std::vector<PlacedWord> Words(const std::string& path) {
  const std::string xml = PdfText(path, "-bbox");
  std::vector<PlacedWord> words;
  int page = 0;
  // One pattern matches both page openings and words, so a single pass sees them in document
  // order. Group 1 is the top of the box and group 2 the text.
  static const std::regex kItem(R"re(<page |<word xMin="[^"]*" yMin="([^"]*)"[^>]*>([^<]*)</word>)re");
  for (std::sregex_iterator it(xml.begin(), xml.end(), kItem), end; it != end; ++it) {
    // A page opening raises the counter before that page's words follow, which makes the first
    // page 1.
    if ((*it)[0].str() == "<page ") {
      ++page;
    } else {
      words.push_back({page, (*it)[2].str(), std::stod((*it)[1].str())});
    }
  }
  return words;
}

const PlacedWord& Find(const std::vector<PlacedWord>& words, const std::string& text) {
  // Static because Find returns a reference. Page -1 matches no real page, so a page check on a
  // missing word fails as well.
  static const PlacedWord kNone{-1, "", 0};
  for (const PlacedWord& word : words) {
    if (word.Text == text) return word;
  }
  // Records the failure without stopping, so the remaining checks of the test still run and
  // report.
  ADD_FAILURE() << "no word " << text;
  return kNone;
}

class ParagraphPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }
};

TEST_F(ParagraphPdf, StyledRunsAndTabsReachThePage) {
  auto document = LoadWithStyles(
      "",
      "<w:p><w:r><w:t xml:space=\"preserve\">Merhaba "
      "</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>dünya</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9000\"/></w:tabs></w:pPr>"
      "<w:r><w:t>Toplam</w:t></w:r><w:r><w:tab/><w:t>120,00 TL</w:t></w:r></w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "styled-runs.pdf");
  const std::string text = PdfText(path);
  EXPECT_NE(text.find("Merhaba dünya"), std::string::npos) << text;
  EXPECT_NE(text.find("Toplam"), std::string::npos) << text;
  EXPECT_NE(text.find("120,00 TL"), std::string::npos) << text;
}

TEST_F(ParagraphPdf, LinesAndParagraphGapsAreWhereTheSpacingPutsThem) {
  // Left open on purpose: each paragraph adds its own before or after spacing and closes the
  // element. 240 twentieths of a point give exact 12 pt lines.
  const std::string exact = "<w:spacing w:line=\"240\" w:lineRule=\"exact\" ";
  auto document = LoadWithStyles(
      "", "<w:p><w:pPr>" + exact +
              "/></w:pPr><w:r><w:t>one</w:t><w:br/><w:t>two</w:t></w:r></w:p>"
              "<w:p><w:pPr>" +
              exact +
              "w:after=\"240\"/></w:pPr><w:r><w:t>three</w:t></w:r></w:p>"
              "<w:p><w:pPr>" +
              exact + "w:before=\"360\"/></w:pPr><w:r><w:t>four</w:t></w:r></w:p><w:p><w:pPr>" + exact +
              "/></w:pPr><w:r><w:t>five</w:t><w:br/></w:r></w:p><w:p><w:pPr>" + exact +
              "/></w:pPr><w:r><w:t>six</w:t></w:r></w:p>");
  const auto words = Words(testing::SavePdfToTempFile(*document, "line-steps.pdf"));
  // Exact 12 pt lines, and a gap of the larger spacing (18 pt), not the sum.
  EXPECT_NEAR(Find(words, "two").Top - Find(words, "one").Top, 12.0, 0.01);
  EXPECT_NEAR(Find(words, "three").Top - Find(words, "two").Top, 12.0, 0.01);
  // The 12 pt after "three" and the 18 pt before "four" do not add up: one 12 pt line plus the
  // larger gap gives 30, where the sum would give 42.
  EXPECT_NEAR(Find(words, "four").Top - Find(words, "three").Top, 30.0, 0.01);
  // A closing line break keeps its empty last line.
  EXPECT_NEAR(Find(words, "six").Top - Find(words, "five").Top, 24.0, 0.01);
}

TEST_F(ParagraphPdf, PageBreaksSplitParagraphsButNeverAddAnEmptyPage) {
  auto document =
      LoadWithStyles("",
                     "<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>first</w:t></w:r></w:p>"
                     "<w:p><w:r><w:t>before</w:t><w:br w:type=\"page\"/><w:t>after</w:t></w:r></w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "page-breaks.pdf");
  const auto words = Words(path);
  EXPECT_EQ(Find(words, "first").Page, 1);
  EXPECT_EQ(Find(words, "before").Page, 1);
  EXPECT_EQ(Find(words, "after").Page, 2);
  // The words alone would not reveal an empty page at the end, so the page count is checked too.
  // The spaces follow the column layout pdfinfo prints.
  EXPECT_NE(testsupport::RunTool("pdfinfo '" + path + "'").Output.find("Pages:           2"),
            std::string::npos);
}

TEST_F(ParagraphPdf, BoldOffInABoldStyleWritesTheRegularFace) {
  if (!testsupport::ToolAvailable("pdffonts")) GTEST_SKIP() << "pdffonts is not installed";
  auto document =
      LoadWithStyles(testing::ParagraphStyle("Strong", "", "<w:rPr><w:b/></w:rPr>"),
                     "<w:p><w:pPr><w:pStyle w:val=\"Strong\"/></w:pPr><w:r><w:rPr><w:b w:val=\"0\"/></w:rPr>"
                     "<w:t>plain</w:t></w:r></w:p>");
  const std::string fonts =
      testsupport::RunTool("pdffonts '" + testing::SavePdfToTempFile(*document, "bold-off.pdf") + "'").Output;
  // pdffonts lists the fonts by name, so a bold face picked for this run would show in its output.
  EXPECT_EQ(fonts.find("Bold"), std::string::npos) << fonts;
}

}  // namespace
}  // namespace marlune::convert
