/*
 * Checks what becomes of a chart inside a footnote or an endnote when a Word document is converted
 * to PDF. The helpers build the notes from a kind string and the fixture skips when pdftotext is
 * missing. The test then converts the same document twice, once to a file whose text it searches
 * and once for the warnings in the report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "../SavedPdf.h"
#include "ChartDocxFixture.h"
#include "convert/WordPdfConverter.h"
#include "support/ExternalTool.h"

namespace marlune::convert {
namespace note_chart_pdf_test {
namespace {

using testing::ChartRun;
using testing::ChartSpace;
using testing::Extent;
using testing::SampleColumns;

// How often the word occurs in the PDF's text.
int CountWord(const std::string& path, const std::string& word) {
  const std::string text = testsupport::RunTool("pdftotext -layout '" + path + "' -").Output;
  // The word enters the pattern unescaped, so it must hold no regex metacharacters. The boundaries
  // keep "Chart" from matching inside "Charts".
  const std::regex pattern("\\b" + word + "\\b");
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

// The codes of the conversion's warnings.
std::vector<std::string> WarningCodes(word::WordDocument& document) {
  std::vector<std::string> codes;
  const auto result = ConvertToPdfWithEvidence(&document);
  for (const auto& warning : *result.LiveReport()->Warnings()) codes.push_back(warning.Code());
  return codes;
}

const std::string kSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr>";

// The separators take the ids -1 and 0, which leaves 1 for the note in ChartNote, the id that the
// body's reference names.
std::string Separators(const std::string& kind) {
  return "<w:" + kind + " w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:" + kind +
         "><w:" + kind + " w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r><w:continuationSeparator/>" +
         "</w:r></w:p></w:" + kind + ">";
}

// A note of text and a paragraph holding the chart drawing.
std::string ChartNote(const std::string& kind, const std::string& text) {
  return "<w:" + kind + " w:id=\"1\"><w:p><w:r><w:" + kind + "Ref/></w:r><w:r><w:t xml:space=\"preserve\"> " +
         text + "</w:t></w:r></w:p><w:p>" + ChartRun("rIdChart1", Extent(160, 100)) + "</w:p></w:" + kind +
         ">";
}

class NoteChartPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running.
    if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }
};

// The note flow holds text, tables and pictures only: a note with a chart
// keeps its text after the section's text, and the report names what was
// left out.
TEST_F(NoteChartPdf, NoteHoldingAChartKeepsItsTextAndReportsTheChartLeftOut) {
  const struct {
    std::string Kind;
    std::string Warning;
  } cases[] = {{"footnote", "native-footnote-content-omitted"}, {"endnote", "native-endnote-content-approximated"}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Kind);
    // The kind "footnote" yields w:footnoteReference here, w:footnoteRef in the note and the key
    // "footnotes" below.
    const std::string body = "<w:p><w:r><w:t>Body</w:t></w:r><w:r><w:" + test.Kind +
                             "Reference w:id=\"1\"/></w:r></w:p>" + kSection;
    auto document = testing::LoadChartDocument(
        body, {ChartSpace(SampleColumns())},
        {{test.Kind + "s", Separators(test.Kind) + ChartNote(test.Kind, "Noted")}});
    const std::string path = testing::SavePdfToTempFile(*document, test.Kind + "-chart.pdf");
    EXPECT_EQ(CountWord(path, "Noted"), 1);
    // Body and note text hold neither "Q1" nor "Chart", so either word would have to come from the
    // chart or from something drawn in its place.
    EXPECT_EQ(CountWord(path, "Q1"), 0);
    EXPECT_EQ(CountWord(path, "Chart"), 0);
    const std::vector<std::string> codes = WarningCodes(*document);
    // A count of one fails both on a missing warning and on a repeated one.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), test.Warning), 1);
  }
}

}  // namespace
}  // namespace note_chart_pdf_test
}  // namespace marlune::convert
