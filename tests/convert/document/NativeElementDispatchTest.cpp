/*
 * Loads small WordprocessingML bodies, renders them into a capturing flow and checks both results:
 * the blocks that were written and the warnings collected in the export options. WarningsOf covers
 * the path from body text to warning strings, while tests that look at blocks call RenderBody
 * themselves and read the flow afterwards. The options object is handed over by pointer and filled
 * during rendering, so it has to outlive the call and be read after it. Expected warnings include
 * the full message text, so rewording a message in the converter breaks these tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../CapturingFlow.h"
#include "../StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::RenderBody;

// Joins code, source and message into one string per warning, in the order they were recorded.
// Tests can then compare a whole vector, which fixes count and order too, and a failure prints
// readable text. The captured blocks are dropped here.
std::vector<std::string> WarningsOf(const std::string& body) {
  auto document = LoadWithStyles("", body);
  WordPdfExportOptions options;
  CapturingFlow flow;
  RenderBody(*document, flow, &options);
  std::vector<std::string> out;
  for (const PdfExportWarning& warning : options.ExportWarnings) {
    out.push_back(warning.Code() + " | " + warning.Source() + " | " + warning.Message());
  }
  return out;
}

// What the converter leaves out is reported, one warning per element, and
// writes no block.
TEST(NativeElementDispatch, OmittedContentIsReported) {
  // The chart reference is well formed, but the fixture is loaded without a relationship called
  // rIdMissing, so the lookup of the chart part has nothing to find.
  const std::string chart =
      "<w:r><w:drawing><wp:inline "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
      "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
      "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "r:id=\"rIdMissing\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>";
  struct Case {
    const char* name;
    std::string body;
    std::string warning;
  } const cases[] = {
      {"a chart whose part is missing", "<w:p>" + chart + "</w:p>",
       "native-body-chart-unsupported | body paragraph chart | Word chart part does not contain a plot area "
       "with cached chart data."},
      {"an equation that reads as nothing",
       "<w:p><m:oMath "
       "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"/></w:p>",
       "native-body-equation-unsupported | body paragraph | Equations in Word body content are not mapped by "
       "the "
       "Vantrelox PDF engine yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing with a one-element vector also fails on a duplicate or an additional warning, not
    // just on a wrong text.
    EXPECT_EQ(WarningsOf(c.body), std::vector<std::string>{c.warning});
  }
}

// RenderBody is called without options here, so there is no place to record warnings and rendering
// must cope with that. The equation holds a readable x, unlike the empty one above.
TEST(NativeElementDispatch, WithoutOptionsNothingIsRecordedAndTextStays) {
  auto document =
      LoadWithStyles("",
                     "<w:p><m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">"
                     "<m:r><m:t>x</m:t></m:r></m:oMath></w:p><w:p><w:r><w:t>after</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_FALSE(flow.Paragraphs.empty());
  // Looks at the last paragraph instead of a fixed index, so the test does not depend on how many
  // blocks the equation paragraph yields.
  EXPECT_EQ(flow.Text(flow.Paragraphs.size() - 1), u"after");
}

TEST(NativeElementDispatch, ABodyTableIsOneTableBlock) {
  auto document = LoadWithStyles("",
                                 "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc></w:tr></"
                                 "w:tbl><w:p><w:r><w:t>after</w:t></w:r></w:p>");
  WordPdfExportOptions options;
  CapturingFlow flow;
  RenderBody(*document, flow, &options);
  EXPECT_TRUE(options.ExportWarnings.empty());
  ASSERT_EQ(flow.Tables.size(), 1u);
  ASSERT_EQ(flow.Tables[0]->Rows().size(), 1u);
  EXPECT_EQ(flow.Tables[0]->Rows()[0][0]->Text(), u"x");
  // The cell's x must not show up as a paragraph of the flow as well: it belongs to the table,
  // which leaves "after" as the one body paragraph, at index 0.
  ASSERT_EQ(flow.Paragraphs.size(), 1u);
  EXPECT_EQ(flow.Text(0), u"after");
}

TEST(NativeElementDispatch, BodyTableCellsReportWhatThePdfLeavesOut) {
  // A date picker whose content holds a field is no field in the cell's
  // line: it becomes a field below the cell's text, and is not reported.
  const std::string date =
      "<w:sdt><w:sdtPr><w:date/></w:sdtPr><w:sdtContent><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
      "<w:r><w:instrText> DATE </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
      "<w:r><w:t>1.1.2025</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:sdtContent></w:sdt>";
  // An equation that reads as nothing is lost.
  const std::string equation =
      "<m:oMath "
      "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t> </m:t></m:r>"
      "</m:oMath>";
  // The equation sits in the inner table, which is why its expected source reads "body table
  // table", one "table" for each nesting level.
  const std::string nested = "<w:tbl><w:tr><w:tc><w:p>" + equation + "</w:p></w:tc></w:tr></w:tbl>";
  // The outer cell ends with an empty paragraph because WordprocessingML requires a cell to close
  // with one, also after a nested table.
  const std::vector<std::string> warnings =
      WarningsOf("<w:tbl><w:tr><w:tc><w:p>" + date + "</w:p>" + nested + "<w:p/></w:tc></w:tr></w:tbl>");
  // The table's diagnostics come before what its conversion reports.
  EXPECT_EQ(
      warnings,
      (std::vector<std::string>{
          "native-body-equation-unsupported | body table table | Equations in Word body content are not "
          "mapped by the Vantrelox PDF engine yet.",
          "native-nested-table-layout-approximated | table | This nested table profile retains its text "
          "through flattened cell flow; its inner grid and mixed-content placement are approximated."}));
}

TEST(NativeElementDispatch, CellTextBoxesAreReportedOncePerParagraph) {
  const std::string box =
      "<w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:textbox><w:txbxContent><w:p><w:r>"
      "<w:t>inside</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
  // Two boxes in one paragraph, and the same paragraph in both rows: a warning per box would give
  // 2 for the first row alone, and counting the merged cell would raise the number further. The
  // expected count is 1.
  const std::string paragraph = "<w:p>" + box + box + "</w:p>";
  // The second row's cell is merged away: its box says nothing.
  const std::vector<std::string> warnings = WarningsOf(
      "<w:tbl><w:tr><w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>" + paragraph +
      "</w:tc></w:tr><w:tr><w:tc><w:tcPr><w:vMerge/></w:tcPr>" + paragraph + "</w:tc></w:tr></w:tbl><w:p/>");
  // Pictures in cells keep their own interim warnings beside it.
  const std::string expected =
      "native-mixed-text-box-layout-approximated | body table text box | Table-cell text boxes use flattened "
      "inline text. Inner paragraph boundaries and formatting, anchored positioning, shape geometry, "
      "wrapping "
      "and pagination are approximated.";
  // Counts the one expected string instead of comparing the whole list, since other warnings may
  // stand next to it.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), expected), 1);
}

}  // namespace
}  // namespace marlune::convert
