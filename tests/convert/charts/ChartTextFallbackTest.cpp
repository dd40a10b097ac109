/*
 * Checks that chart labels beyond plain Latin text are written with fallback fonts, and that a
 * character no font has stops the save with a message naming it. The first test runs a table of
 * cases through one loop with two branches: writable labels are looked up in the saved PDF,
 * unwritable ones in an analysis of the converted document and then in the exception of the save.
 * Conversion is thus expected to succeed where saving throws. The second test looks at the
 * fallback set of a document whose only text is in its chart.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../SavedPdf.h"
#include "ChartDocxFixture.h"
#include "convert/WordPdfConverter.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionException.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"
#include "support/ExternalTool.h"

namespace marlune::convert {
namespace {

// DejaVu Sans has the Hebrew letters, the check mark and the star used below. Without it the
// outcome would depend on whatever other fonts are installed.
bool DejaVuInstalled() {
  return core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans") != nullptr;
}

// A save that gives no path yields an empty text, so the caller's search fails with the case's
// name instead of running the tool on nothing.
std::string PdfText(word::WordDocument& document, const std::string& fileName) {
  const std::string path = testing::SavePdfToTempFile(document, fileName);
  if (path.empty()) return {};
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  std::remove(path.c_str());
  return text;
}

std::string ChartParagraph() {
  return "<w:p>" + testing::ChartRun("rIdChart1", testing::Extent(300, 200)) + "</w:p>";
}

// Every text of a chart reaches the page, or the save stops and names the
// text no font writes: a chart's text is known only when it is drawn, so a
// chart brings the fallback fonts even when the body is plain ASCII or
// empty.
TEST(ChartTextFallback, ChartTextIsDrawnOrTheSaveStopsNamingIt) {
  if (!DejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed";
  if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
  // In UTF-8, E2 9C 93 is U+2713 and E2 98 85 is U+2605. The space after each escape matters: a
  // hex escape takes in any hex digit that follows, so a letter from a to f there would become
  // part of it.
  const std::string beyondLatin = testing::ChartSpace(testing::ColumnChart(
      testing::Series(0, "A", {hebrew, "\xE2\x9C\x93 ok", "\xE2\x98\x85 one"}, {"4", "2", "3"})));
  // U+E000, a private-use character no installed font has.
  const std::string privateUse = "\xEE\x80\x80";
  // Goes before the plot area when joined with SampleColumns, as the schema orders the children of
  // c:chart.
  const std::string title = "<c:title><c:tx><c:rich><a:p><a:r><a:t>Sales " + privateUse +
                            " 2024</a:t></a:r></a:p></c:rich></c:tx></c:title>";
  // The id is the one the fixture forms from "rId" and the kind "header".
  const std::string emptyHeader =
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdheader\"/></w:sectPr>";
  // Unwritable decides the branch in the loop: when it is empty the Drawn texts are looked up,
  // otherwise Drawn is not read and may stay empty.
  struct Case {
    const char* Name;
    std::unique_ptr<word::WordDocument> Document;
    std::vector<std::string> Drawn;  // texts the PDF shows
    std::string Unwritable;          // else the code point the save stops at
  };
  // A case owns its document through a unique_ptr and cannot be copied, so the cases are pushed
  // one by one; an initializer list would need copies.
  std::vector<Case> cases;
  cases.push_back(
      {"labels beyond a plain ASCII body",
       testing::LoadChartDocument("<w:p><w:r><w:t>Sales</w:t></w:r></w:p>" + ChartParagraph(), {beyondLatin}),
       {hebrew, "\xE2\x9C\x93 ok", "\xE2\x98\x85 one"},
       ""});
  // Neither body nor header has any text here, so the chart alone has to bring in the fallbacks.
  cases.push_back({"labels with no body text and an empty header",
                   testing::LoadChartDocument(ChartParagraph() + emptyHeader, {beyondLatin},
                                              {{"header", "<w:p/>", "w:hdr"}}),
                   {hebrew, "\xE2\x9C\x93 ok", "\xE2\x98\x85 one"},
                   ""});
  // The private-use character sits inside an otherwise plain word, so exactly one issue is
  // expected and the letters around it must not be reported.
  cases.push_back({"a category no font writes",
                   testing::LoadChartDocument(
                       ChartParagraph(), {testing::ChartSpace(testing::ColumnChart(testing::Series(
                                             0, "A", {"Alpha", "Be" + privateUse + "ta"}, {"4", "2"})))}),
                   {},
                   "U+E000"});
  // The column is 7000 / 20 = 350 pt wide, so the 300 pt chart fits and the case differs from the
  // one before only in where the chart stands.
  cases.push_back(
      {"a category no font writes in a table cell's chart",
       testing::LoadChartDocument("<w:tbl><w:tblGrid><w:gridCol w:w=\"7000\"/></w:tblGrid><w:tr><w:tc>" +
                                      ChartParagraph() + "</w:tc></w:tr></w:tbl><w:p/>",
                                  {testing::ChartSpace(testing::ColumnChart(testing::Series(
                                      0, "A", {"Alpha", "Be" + privateUse + "ta"}, {"4", "2"})))}),
       {},
       "U+E000"});
  // The sample categories can all be written, so the one issue must come from the title.
  cases.push_back(
      {"a title no font writes",
       testing::LoadChartDocument(ChartParagraph(), {testing::ChartSpace(title + testing::SampleColumns())}),
       {},
       "U+E000"});
  for (Case& c : cases) {
    if (c.Unwritable.empty()) {
      const std::string text = PdfText(*c.Document, "chart-text.pdf");
      for (const std::string& drawn : c.Drawn)
        EXPECT_NE(text.find(drawn), std::string::npos) << c.Name << ": " << text;
      continue;
    }
    const auto pdf = ConvertToPdfWithEvidence(c.Document.get(), nullptr).Document();
    const auto found = pdf::AnalyzeTextEncoding(*pdf, {});
    // Guards the found[0] lookups below. Being an assertion, it ends the whole test, so later
    // cases do not run after a mismatch.
    ASSERT_EQ(found.size(), 1u) << c.Name;
    EXPECT_EQ(found[0].CodePoint(), c.Unwritable) << c.Name;
    // Source and location show that the character was found in a text of a drawing and not in page
    // text. The index after PdfDrawingText is left open, so the label's place among the chart's
    // texts does not matter.
    EXPECT_EQ(found[0].Source(), "PdfDrawingText") << c.Name;
    EXPECT_NE(found[0].Location().find(".PdfDrawing[0].PdfDrawingText["), std::string::npos)
        << c.Name << ": " << found[0].Location();
    core::MemoryStream stream;
    try {
      SaveAsPdf(c.Document.get(), &stream);
      // Reached only when the save returns normally. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << c.Name << ": the save went on";
    } catch (const core::OfficeConversionException& error) {
      // The fragment ends with the code point, as in "Text contains character U+E000", and its
      // count of 1 agrees with the analysis above.
      EXPECT_NE(std::string(error.what())
                    .find("PDF text encoding preflight found 1 generated text issue. "
                          "Text contains character " +
                          c.Unwritable),
                std::string::npos)
          << c.Name << ": " << error.what();
    }
  }
}

// Without any text to measure coverage by, the fallbacks are the lists'
// first installed families, bound to the standard families the document
// leaves free.
TEST(ChartTextFallback, AChartAloneWritesItsLabelsInFallbacksBoundToFreeSlots) {
  if (!DejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed";
  if (!testsupport::ToolAvailable("pdffonts") || !testsupport::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "poppler tools are not installed";
  auto document = testing::LoadChartDocument(
      "<w:p>" + testing::ChartRun("rIdChart1", testing::Extent(300, 200)) + "</w:p>",
      {testing::ChartSpace(
          testing::ColumnChart(testing::Series(0, "A", {"\xE2\x98\x85 one", "Q2"}, {"4", "2"})))});
  // Kept in a variable because the fallback pointer below is taken from its options and must not
  // outlive it.
  const auto converted = ConvertToPdfWithEvidence(document.get(), nullptr).Document();
  const pdf::PdfEmbeddedFontFallbackSet* fallbacks = converted->Options()->EmbeddedFontFallbacks();
  ASSERT_NE(fallbacks, nullptr);
  EXPECT_FALSE(fallbacks->IsNamed());

  // Saves the document anew, so the file goes through the full path and not just the conversion
  // inspected above.
  const std::string path = testing::SavePdfToTempFile(*document, "chart-alone-fallbacks.pdf");
  ASSERT_FALSE(path.empty());
  const std::string fonts = testsupport::RunTool("pdffonts '" + path + "'").Output;
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  // Both tools read the same file, so it is removed only after the second has run.
  std::remove(path.c_str());
  // Fonts are listed by PostScript name, which has no space, unlike the family name "DejaVu Sans"
  // used to find it.
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  EXPECT_NE(text.find("\xE2\x98\x85 one"), std::string::npos) << text;
}

}  // namespace
}  // namespace marlune::convert
