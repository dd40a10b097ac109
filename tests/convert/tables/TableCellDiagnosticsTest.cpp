// What a table cell could not show of its text is said in the conversion
// report, once per cell and finding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "core/office/OfficeConversionReport.h"

namespace marlune::convert {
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
}  // namespace marlune::convert
