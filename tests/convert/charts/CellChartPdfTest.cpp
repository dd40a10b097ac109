/*
 * Saves Word documents with charts in table cells or joined paragraphs to PDF and checks, by the
 * position of words on the first page, where the chart labels landed. A test assembles body XML,
 * loads it with chart parts through the fixture, saves it and reads the word boxes back with
 * pdftotext. Chart warnings come from a second conversion of the same document, not from the saved
 * file. The x ranges in the tests follow from the page margin and grid set up here, so a change to
 * either moves them all.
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
namespace {

using testing::ChartRun;
using testing::ChartSpace;
using testing::Extent;
using testing::SampleColumns;

// One word with its box in points. The origin is the page's top left corner, so a larger YMin lies
// lower on the page.
struct Word {
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
  std::string Text;
};

// Reads the first page only. The pattern expects the attributes in the order pdftotext writes
// them, and output without word elements gives an empty list.
std::vector<Word> Words(const std::string& path) {
  const std::string xml = testsupport::RunTool("pdftotext -bbox -f 1 -l 1 '" + path + "' -").Output;
  static const std::regex kWord(
      R"re(<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)" yMax="([^"]*)">([^<]*)</word>)re");
  std::vector<Word> words;
  for (std::sregex_iterator it(xml.begin(), xml.end(), kWord), end; it != end; ++it)
    words.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()),
                     std::stod((*it)[4].str()), (*it)[5].str()});
  return words;
}

// The words of the text found between the two x positions.
std::vector<Word> WordsBetween(const std::vector<Word>& words, const std::string& text, double left,
                               double right) {
  // The whole box has to lie in the range, so a word straddling an edge counts for neither side.
  // pdftotext splits at white space, so a text with a space in it would match nothing.
  std::vector<Word> found;
  for (const Word& word : words)
    if (word.Text == text && word.XMin >= left && word.XMax <= right) found.push_back(word);
  return found;
}

// The chart warnings of a conversion: code | location.
std::vector<std::string> ChartWarnings(word::WordDocument& document) {
  std::vector<std::string> warnings;
  const auto result = ConvertToPdfWithEvidence(&document);
  for (const auto& warning : *result.LiveReport()->Warnings())
    if (warning.Code().find("chart") != std::string::npos)
      warnings.push_back(warning.Code() + " | " + warning.Location());
  return warnings;
}

// The width is in twentieths of a point: 3000 / 20 = 150 pt. WordprocessingML wants a paragraph in
// each cell, so an empty cell is passed as <w:p/>.
std::string Cell(const std::string& paragraphs) {
  return "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" + paragraphs + "</w:tc>";
}

// A fixed table of three 150 pt columns at the 72 pt margin.
std::string Table(const std::string& cells) {
  // Fixed layout takes the widths from the grid and not from the content, so a 600 pt chart cannot
  // widen its column and shift the ranges the tests look in.
  return "<w:tbl><w:tblPr><w:tblW w:w=\"9000\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/></w:tblPr>"
         "<w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>"
         "<w:tr>" +
         cells + "</w:tr></w:tbl>";
}

// A page of 612 x 792 pt with 72 pt margins leaves 468 pt for text, enough for the 450 pt table.
const std::string kSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr>";

// A paragraph whose mark is hidden runs on into the next one.
const std::string kHiddenMarkText =
    "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr><w:r><w:t>Lead</w:t></w:r></w:p>";

class CellChartPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running.
    if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }
};

TEST_F(CellChartPdf, ChartsInCellsAreDrawnInsideThemAndFittedToTheirWidth) {
  // Cell 1: text, then a chart that fits; cell 2: a chart four times the
  // cell's width; cell 3: a chart after a paragraph joined to it.
  const std::string body =
      Table(Cell("<w:p><w:r><w:t>Sales</w:t></w:r>" + ChartRun("rIdChart1", Extent(120, 90)) + "</w:p>") +
            Cell("<w:p>" + ChartRun("rIdChart1", Extent(600, 300)) + "</w:p>") +
            Cell(kHiddenMarkText + "<w:p>" + ChartRun("rIdChart1", Extent(120, 90)) + "</w:p>")) +
      "<w:p/>" + kSection;
  auto document = testing::LoadChartDocument(body, {ChartSpace(SampleColumns())});
  const std::string path = testing::SavePdfToTempFile(*document, "cell-charts.pdf");
  const std::vector<Word> words = Words(path);

  // Column edges are 72, 222, 372 and 522. The first three are moved 6 pt left so that a word may
  // begin slightly before its grid line, and neighbouring ranges still do not overlap.
  const double columns[] = {72 - 6, 222 - 6, 372 - 6, 522};
  std::vector<std::vector<Word>> labels;
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    labels.push_back(WordsBetween(words, "Q1", columns[column], columns[column + 1]));
    EXPECT_EQ(labels.back().size(), 1u);
    EXPECT_EQ(WordsBetween(words, "Q3", columns[column], columns[column + 1]).size(), 1u);
  }
  // The expectations in the loop let the test go on, so this stops it before front() is called on
  // an empty list.
  ASSERT_TRUE(std::all_of(labels.begin(), labels.end(), [](const auto& found) { return found.size() == 1; }));
  // The chart stands below the cell's text.
  const std::vector<Word> sales = WordsBetween(words, "Sales", columns[0], columns[1]);
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_GT(labels[0].front().YMin, sales.front().YMax);
  // The wide chart is scaled down as a whole: its labels shrink with it.
  const double fitted = labels[1].front().YMax - labels[1].front().YMin;
  const double natural = labels[0].front().YMax - labels[0].front().YMin;
  // Fitting 600 pt into a 150 pt cell scales by at most 150 / 600 = 0.25, so labels set at the
  // same size as in cell 1 come out near a quarter of their height. The bound of 0.5 leaves room
  // for cell margins and rounding.
  EXPECT_LT(fitted, natural * 0.5);
  EXPECT_NEAR(labels[2].front().YMax - labels[2].front().YMin, natural, 0.5);
  EXPECT_EQ(WordsBetween(words, "Lead", columns[2], columns[3]).size(), 1u);
  const std::vector<std::string> warnings = ChartWarnings(*document);
  // The streamed front() is evaluated only when the expectation fails, which means there is a
  // warning to show.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(CellChartPdf, BodyParagraphJoinedToAChartParagraphKeepsTheChart) {
  const std::string body =
      kHiddenMarkText + "<w:p>" + ChartRun("rIdChart1", Extent(120, 90)) + "</w:p>" + kSection;
  auto document = testing::LoadChartDocument(body, {ChartSpace(SampleColumns())});
  const std::vector<Word> words = Words(testing::SavePdfToTempFile(*document, "joined-chart.pdf"));
  // The chart starts at the 72 pt margin and ends at 72 + 120 = 192, inside the range of 66 to
  // 200.
  EXPECT_EQ(WordsBetween(words, "Lead", 66, 200).size(), 1u);
  EXPECT_EQ(WordsBetween(words, "Q1", 66, 200).size(), 1u);
  const std::vector<std::string> warnings = ChartWarnings(*document);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(CellChartPdf, RefusedChartInACellIsItsPlaceholderWithOneWarning) {
  const std::string body = Table(Cell("<w:p>" + ChartRun("rIdChart1", Extent(100, 60)) + "</w:p>") +
                                 Cell("<w:p><w:r><w:t>Next</w:t></w:r></w:p>") + Cell("<w:p/>")) +
                           "<w:p/>" + kSection;
  // Empty content gives a c:chart with no plot area, so there is nothing to draw and the converter
  // has to refuse it.
  auto document = testing::LoadChartDocument(body, {ChartSpace("")});
  const std::string path = testing::SavePdfToTempFile(*document, "cell-chart-refused.pdf");
  const std::vector<Word> words = Words(path);
  EXPECT_EQ(WordsBetween(words, "Chart", 66, 216).size(), 1u);
  EXPECT_EQ(WordsBetween(words, "Next", 216, 366).size(), 1u);
  // Comparing the whole list pins the code, the location and the count, so a second warning for
  // the same chart fails too.
  EXPECT_EQ(ChartWarnings(*document),
            std::vector<std::string>{"native-body-chart-unsupported | table cell chart"});
}

}  // namespace
}  // namespace marlune::convert
