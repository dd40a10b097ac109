#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/io/MemoryStream.h"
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

}  // namespace
}  // namespace marlune::convert
