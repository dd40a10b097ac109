// What a table cell could not show of its text is said in the conversion
// report, once per cell and finding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionReport.h"

namespace marlune::convert {
namespace table_cell_diagnostics_test {
namespace {

// "code | location | message" of the conversion's table cell findings.
std::vector<std::string> CellFindings(const std::string& body) {
  auto document = testing::LoadLetter(body);
  core::MemoryStream stream;
  const auto report = SaveAsPdf(document.get(), &stream);
  std::vector<std::string> findings;
  for (const auto& diagnostic : report->Diagnostics()) {
    if (diagnostic.Code().rfind("table-cell-", 0) == 0)
      findings.push_back(diagnostic.Code() + " | " + diagnostic.Location().value_or("") + " | " +
                         diagnostic.Message());
  }
  return findings;
}

// One table of one 200 pt column: a row of the given properties holding
// the paragraphs, and a row after it.
std::string Table(const std::string& rowProperties, const std::string& paragraphs,
                  const std::string& cellProperties = "") {
  return "<w:tbl><w:tblPr><w:tblW w:w=\"4000\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/>"
         "</w:tblGrid><w:tr><w:trPr>" +
         rowProperties + "</w:trPr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/>" + cellProperties +
         "</w:tcPr>" + paragraphs +
         "</w:tc></w:tr><w:tr><w:tc><w:p><w:r><w:t>Next</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>";
}

std::string Lines(const std::vector<std::string>& texts) {
  std::string paragraphs;
  for (const std::string& text : texts)
    paragraphs += "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
  return paragraphs;
}

TEST(TableCellDiagnostics, TextBelowAFixedRowHeightIsReportedOnce) {
  const std::string exact = "<w:trHeight w:val=\"600\" w:hRule=\"exact\"/>";
  const std::vector<std::string> clipped = CellFindings(Table(exact, Lines({"one", "two", "three", "four"})));
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(clipped[0].substr(0, clipped[0].find(" on page")),
            "table-cell-content-clipped | PdfTableCell[0,0]");
  EXPECT_NE(clipped[0].find(" | Cell text exceeded the authored cell height and was clipped or omitted."),
            std::string::npos);
  EXPECT_TRUE(CellFindings(Table(exact, Lines({"one", "   ", "  "}))).empty())
      << "omitted lines of spaces lose nothing";
  EXPECT_TRUE(CellFindings(Table("", Lines({"one", "two", "three", "four"}))).empty())
      << "a row that grows shows every line";
}

}  // namespace
}  // namespace table_cell_diagnostics_test
}  // namespace marlune::convert

namespace marlune::convert {
namespace table_cell_diagnostics_test {
namespace {

std::vector<std::string> FrameFindings(const std::string& body) {
  auto document = testing::LoadLetter(body);
  core::MemoryStream stream;
  const auto report = SaveAsPdf(document.get(), &stream);
  std::vector<std::string> findings;
  for (const auto& diagnostic : report->Diagnostics()) {
    if (diagnostic.Code() == "native-paragraph-frame-flattened")
      findings.push_back(diagnostic.Location().value_or(""));
  }
  return findings;
}

std::string Cell(const std::string& content, const std::string& properties = "") {
  return "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/>" + properties + "</w:tcPr>" + content +
         "</w:tc>";
}

// The body table's findings come from every cell: converted ones, the one
// a merge continues (which shows nothing), a nested table's and a block
// control's content, each once.
TEST(TableCellDiagnostics, EveryCellOfABodyTableIsReadOnce) {
  const std::string framed =
      "<w:p><w:pPr><w:framePr w:w=\"1000\" w:h=\"400\"/></w:pPr><w:r><w:t>Kutu</w:t></w:r></w:p>";
  const std::string grid = "<w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>";
  const std::string nested =
      "<w:tbl><w:tblPr><w:tblW w:w=\"1800\" w:type=\"dxa\"/></w:tblPr>"
      "<w:tblGrid><w:gridCol w:w=\"1800\"/></w:tblGrid><w:tr>" +
      Cell(framed) + "</w:tr></w:tbl><w:p/>";
  const std::string control = "<w:sdt><w:sdtPr/><w:sdtContent>" + framed + "</w:sdtContent></w:sdt>";
  const std::string body = "<w:tbl><w:tblPr><w:tblW w:w=\"4000\" w:type=\"dxa\"/></w:tblPr>" + grid +
                           "<w:tr>" + Cell(framed, "<w:vMerge w:val=\"restart\"/>") + Cell(nested) +
                           "</w:tr><w:tr>" + Cell(framed, "<w:vMerge/>") + Cell(control) +
                           "</w:tr></w:tbl><w:p/>";
  EXPECT_EQ(FrameFindings(body),
            (std::vector<std::string>{"body table", "body table table", "body table", "body table"}));
}

}  // namespace
}  // namespace table_cell_diagnostics_test
}  // namespace marlune::convert
