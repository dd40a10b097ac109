// Equations on the page: their linear text in reading order, display
// equations placed as Word aligns them.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "support/ExternalTool.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

// The test paragraphs bind the m prefix to this namespace themselves, so a fragment can be placed
// in a body or a header without further declarations.
const std::string kMathNs = "http://schemas.openxmlformats.org/officeDocument/2006/math";
// Pieces of text are measured with the rounded widths the PDF carries.
constexpr double kTolerance = 0.05;

// Horizontal bounds in points from the left page edge. Vertical bounds are left out because the
// tests check alignment across the page and the order of the text.
struct Line {
  double XMin = 0;
  double XMax = 0;
  std::string Text;
};

// The lines of the first page as pdftotext boxes them.
std::vector<Line> Lines(const std::string& path) {
  // The final dash sends the result to standard output. The path stands between single quotes, so
  // it must not contain one.
  const std::string xml = testsupport::RunTool("pdftotext -bbox-layout -f 1 -l 1 '" + path + "' -").Output;
  std::vector<Line> lines;
  // The body is matched with [\s\S] because a dot does not match line ends, and lazily so that it
  // stops at the first closing tag. The raw string needs its own delimiter, since the pattern
  // itself contains a bracket followed by a quote.
  static const std::regex kLine(
      R"re(<line xMin="([^"]*)" yMin="[^"]*" xMax="([^"]*)"[^>]*>([\s\S]*?)</line>)re");
  static const std::regex kWord(R"re(<word[^>]*>([^<]*)</word>)re");
  for (std::sregex_iterator it(xml.begin(), xml.end(), kLine), end; it != end; ++it) {
    Line line{std::stod((*it)[1].str()), std::stod((*it)[2].str()), ""};
    // The word iterator keeps positions inside this string, so it has to be a named copy that
    // lives through the loop. A temporary would be gone before the first word is read.
    const std::string words = (*it)[3].str();
    // Words are joined by one blank whatever the gap on the page, so the expected texts depend on
    // where pdftotext splits words. Entities stay encoded.
    for (std::sregex_iterator w(words.begin(), words.end(), kWord); w != end; ++w)
      line.Text += (line.Text.empty() ? "" : " ") + (*w)[1].str();
    lines.push_back(line);
  }
  return lines;
}

// Returns the first line containing the text, or null. The pointer leads into the caller's vector,
// which must stay alive and unchanged while it is used.
const Line* FindLine(const std::vector<Line>& lines, const std::string& text) {
  for (const Line& line : lines) {
    if (line.Text.find(text) != std::string::npos) return &line;
  }
  return nullptr;
}

// The codes of the conversion's warnings.
std::vector<std::string> WarningCodes(word::WordDocument& document) {
  std::vector<std::string> codes;
  // The warnings come from a full conversion, so each call converts the document anew. Repeated
  // codes are kept, which lets the caller count them.
  const auto result = ConvertToPdfWithEvidence(&document);
  for (const auto& warning : *result.LiveReport()->Warnings()) codes.push_back(warning.Code());
  return codes;
}

int Count(const std::vector<std::string>& codes, const std::string& code) {
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

class EquationPdf : public ::testing::Test {
 protected:
  // A skip in the set-up also prevents the test body from running, so a machine without the tool
  // reports skipped tests and no failures.
  void SetUp() override {
    if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }
};

TEST_F(EquationPdf, TheCorpusEquationsReadInOrderAndDisplayOnesAreCentred) {
  // This provides the path used in the next statement, so it has to come first.
  MARLUNE_REQUIRE_SHARED(shared);
  const std::string bytes =
      testsupport::ReadFileBytes(shared / "corpus" / "docx" / "docling__equations.docx");
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto document = word::WordDocument::Load(&stream);
  EXPECT_EQ(Count(WarningCodes(*document), "native-body-equation-unsupported"), 0);
  const std::string path = testing::SavePdfToTempFile(*document, "equations-corpus.pdf");
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  // Each search starts where the previous sentence was found, so the sentences must appear in this
  // order and not just somewhere in the text.
  std::size_t at = 0;
  for (const char* expected : {"First item with inline equation: A=πr^(2) is the area formula.",
                               "Second item with equations: E=mc^(2) and F=ma are physics formulas.",
                               "The formula a^(2)+b^(2)=c^(2) is the Pythagorean theorem.",
                               "(x+a)^(n)=sum_(k=0)^(n)((stack(n,k))x^(k)a^(n-k))"}) {
    const std::size_t found = text.find(expected, at);
    // A miss has to end the test here, because the position becomes the start of the next search.
    ASSERT_NE(found, std::string::npos) << expected;
    at = found;
  }
  // A4 with 72 pt margins: the column's centre is the page's.
  const std::vector<Line> lines = Lines(path);
  const Line* display = FindLine(lines, "(x+a)^(n)=sum_(k=0)^(n)");
  ASSERT_NE(display, nullptr);
  EXPECT_NEAR((display->XMin + display->XMax) / 2, 595.3 / 2, kTolerance);
}

TEST_F(EquationPdf, DisplayEquationsAlignAsWordDoes) {
  // With no justification the properties element is left out altogether, so the default alignment
  // is tested and not an empty value.
  const auto math = [](const std::string& justification) {
    const std::string properties =
        justification.empty() ? "" : "<m:oMathParaPr><m:jc m:val=\"" + justification + "\"/></m:oMathParaPr>";
    return "<m:oMathPara>" + properties + "<m:oMath><m:r><m:t>y=x+1</m:t></m:r></m:oMath></m:oMathPara>";
  };
  // Four paragraphs, one line each: an equation with no justification, a left one followed by a
  // letter, a left one alone, and a centred one after a word in a right-aligned paragraph.
  auto document = testing::LoadLetter(
      "<w:p xmlns:m=\"" + kMathNs + "\">" + math("") + "</w:p>" + "<w:p xmlns:m=\"" + kMathNs + "\">" +
      math("left") + "<w:r><w:t>L</w:t></w:r></w:p>" + "<w:p xmlns:m=\"" + kMathNs + "\">" + math("left") +
      "</w:p>" + "<w:p xmlns:m=\"" + kMathNs + "\"><w:pPr><w:jc w:val=\"right\"/></w:pPr>" +
      "<w:r><w:t>see</w:t></w:r>" + math("center") + "</w:p>");
  const std::vector<Line> lines = Lines(testing::SavePdfToTempFile(*document, "equations-align.pdf"));
  // The checks below index four lines, so a different count must stop the test.
  ASSERT_EQ(lines.size(), 4u);
  // Letter, 72 pt margins: the column runs from 72 to 540.
  EXPECT_EQ(lines[0].Text, "y=x+1");
  // The middle of the column is (72 + 540) / 2 = 306, so an equation without a justification is
  // centred.
  EXPECT_NEAR((lines[0].XMin + lines[0].XMax) / 2, 306, kTolerance);
  // A word beside the display equation: the paragraph's own alignment.
  EXPECT_EQ(lines[1].Text, "y=x+1L");
  EXPECT_NEAR(lines[1].XMin, 72, kTolerance);
  EXPECT_EQ(lines[2].Text, "y=x+1");
  EXPECT_NEAR(lines[2].XMin, 72, kTolerance);
  EXPECT_EQ(lines[3].Text, "seey=x+1");
  // The right alignment of the paragraph wins over the equation's own centring, because the word
  // "see" shares the line.
  EXPECT_NEAR(lines[3].XMax, 540, kTolerance);
}

TEST_F(EquationPdf, HeaderEquationsShowTheirTextAndBlankOnesAreReported) {
  const auto paragraph = [](const std::string& content) {
    return "<w:p xmlns:m=\"" + kMathNs + "\"><w:r><w:t xml:space=\"preserve\">Head </w:t></w:r>" + content +
           "</w:p>";
  };
  // The two passes differ just in the equation: one has text and must appear without a warning,
  // the other is empty and must be reported.
  for (const bool blank : {false, true}) {
    const std::string header = word::fixture::Story(
        "hdr", paragraph(blank ? "<m:oMath/>" : "<m:oMath><m:r><m:t>h=2</m:t></m:r></m:oMath>"));
    auto document = word::fixture::LoadBody(
        "<w:p><w:r><w:t>Body</w:t></w:r></w:p><w:sectPr><w:headerReference w:type=\"default\" "
        "r:id=\"rIdH\"/>" +
            testing::kLetterSection + "</w:sectPr>",
        {{"word/header1.xml", header, "header", "rIdH"}});
    // Recorded whenever the story's walk meets the paragraph.
    const int reported = Count(WarningCodes(*document), "native-header-footer-equation-unsupported");
    // Presence is compared, not a number, as the same paragraph may be recorded more than once.
    // For the equation with text this still demands a count of zero.
    EXPECT_EQ(reported > 0, blank);
    const std::string text =
        testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*document, "equations-header.pdf") +
                             "' -")
            .Output;
    if (!blank) {
      EXPECT_NE(text.find("Head h=2"), std::string::npos) << text;
    }
  }
}

TEST_F(EquationPdf, ANoteReferenceBesideAnEquationIsItsMarker) {
  // The two separator notes take the ids -1 and 0, so the real note has the id 1 that the body
  // refers to.
  const std::string separators =
      "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
      "<w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/></w:r>"
      "</w:p></w:footnote>";
  const std::string note =
      "<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t xml:space=\"preserve\"> Kaynak notu"
      "</w:t></w:r></w:p></w:footnote>";
  auto document = word::fixture::LoadBody(
      "<w:p xmlns:m=\"" + kMathNs +
          "\"><w:r><w:t xml:space=\"preserve\">Alan </w:t></w:r>"
          "<m:oMath><m:r><m:t>A=πr</m:t></m:r></m:oMath><w:r><w:footnoteReference w:id=\"1\"/></w:r>"
          "<w:r><w:t xml:space=\"preserve\"> olur.</w:t></w:r></w:p><w:sectPr>" +
          testing::kLetterSection + "</w:sectPr>",
      {{"word/footnotes.xml", word::fixture::Story("footnotes", separators + note), "footnotes",
        "rIdNotes"}});
  const std::string text =
      testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*document, "equations-note.pdf") +
                           "' -")
          .Output;
  // The marker follows the equation directly, so "A=πr" and "1" join without a blank. The blank
  // before "olur" comes from the preserved space of the next run.
  EXPECT_NE(text.find("Alan A=πr1 olur."), std::string::npos) << text;
  EXPECT_NE(text.find("1 Kaynak notu"), std::string::npos) << text;
}

}  // namespace
}  // namespace marlune::convert
