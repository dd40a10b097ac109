#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/io/MemoryStream.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// A one-cell table whose cell holds a paragraph and a nested table.
std::string OuterTable() {
  const std::string nested =
      "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid>"
      "<w:tr><w:tc><w:p><w:r><w:t>inner</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
  return "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>"
         "<w:p><w:r><w:t>before</w:t></w:r></w:p>" +
         nested + "<w:p/></w:tc></w:tr></w:tbl>";
}

// A nested table is built as a table where the page body lays it out, and
// read as text with the warning in a column flow and in a header; every
// document converts.
TEST(NativeContainedTableFlows, ANestedTableIsATableOnlyInTheSingleColumnBody) {
  const std::vector<ExtraPart> header{
      {"word/header1.xml", Story("hdr", OuterTable() + "<w:p/>"), "header", "rIdH"}};
  const struct {
    const char* name;
    std::string body;
    std::vector<ExtraPart> parts;
    bool flattened;
  } cases[] = {
      {"single column", OuterTable() + "<w:p/>", {}, false},
      {"two columns", OuterTable() + "<w:p/><w:sectPr><w:cols w:num=\"2\"/></w:sectPr>", {}, true},
      {"header", "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>", header,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = LoadBody(c.body, c.parts);
    core::MemoryStream stream;
    const WordPdfExportOptions options;
    std::shared_ptr<core::OfficeConversionReport> report;
    ASSERT_NO_THROW(report = SaveAsPdf(document.get(), &stream, &options));
    const std::vector<core::OfficeDiagnostic> diagnostics = report->Diagnostics();
    const bool warned = std::any_of(diagnostics.begin(), diagnostics.end(), [](const auto& diagnostic) {
      return diagnostic.Code() == "native-nested-table-layout-approximated";
    });
    EXPECT_EQ(warned, c.flattened);
    EXPECT_FALSE(stream.Bytes().empty());
  }
}

// A cell taller than the rest of its page goes on inside its nested table:
// the nested rows after the cut stand at the top of the next page, in the
// nested table's column.
TEST(NativeContainedTableFlows, ALongNestedTableGoesOnInsideItsCellOnTheNextPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const auto paragraph = [](const std::string& text) {
    return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
  };
  std::string rows;
  for (int i = 1; i <= 60; ++i)
    rows += "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>" +
            paragraph("Ic" + std::to_string(i)) + "</w:tc></w:tr>";
  const std::string nested =
      "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid>" + rows + "</w:tbl>";
  std::string body;
  for (int i = 0; i < 20; ++i) body += paragraph("Metin" + std::to_string(i));
  body += "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" +
          paragraph("Once") + nested + paragraph("Sonra") + "</w:tc></w:tr></w:tbl><w:p/>";
  auto document = LoadBody(body +
                           "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" "
                           "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr>");
  const std::vector<testing::WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "nested-table-continues.pdf"));
  const testing::WordBox& first = testing::BoxOf(boxes, "Ic1");
  const testing::WordBox& last = testing::BoxOf(boxes, "Ic60");
  EXPECT_EQ(first.Page, 0);
  EXPECT_EQ(last.Page, 1);
  // Set in the nested cell, not in the outer cell's text.
  EXPECT_GT(first.X1, testing::BoxOf(boxes, "Once").X1 + 1);
  EXPECT_NEAR(last.X1, first.X1, 0.01);
  // In order, down each page (y grows upwards).
  int previousPage = 0;
  double previousY = 1e9;
  for (int i = 1; i <= 60; ++i) {
    const testing::WordBox& row = testing::BoxOf(boxes, "Ic" + std::to_string(i));
    EXPECT_TRUE(row.Page > previousPage || row.Y1 < previousY) << i;
    previousPage = row.Page;
    previousY = row.Y1;
  }
  EXPECT_EQ(testing::BoxOf(boxes, "Sonra").Page, 1);
}

}  // namespace
}  // namespace marlune::convert
