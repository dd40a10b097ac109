/*
 * Renders small Word bodies into a CapturingFlow and checks how content the converter does not map
 * is treated. With options passed in, each such element leaves a warning in ExportWarnings, which
 * is flattened to one string so that code, source and message are compared together. Without
 * options there is nowhere to record, and the check moves to the captured paragraphs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapturingFlow.h"
#include "StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::RenderBody;

// The flow is needed only to let the body render; what it captured is dropped, so this helper says
// nothing about blocks.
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
  // The graphicData element is empty, so its uri is all that marks this drawing as a chart.
  const std::string chart =
      "<w:r><w:drawing><wp:inline "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\">"
      "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"/></a:graphic></wp:inline></"
      "w:drawing></w:r>";
  struct Case {
    const char* name;
    std::string body;
    std::string warning;
  } const cases[] = {
      {"table", "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
       "native-body-element-unsupported | body | Word body element 'WordTable' is not mapped by the "
       "Vantrelox PDF "
       "engine yet."},
      {"chart", "<w:p>" + chart + "</w:p>",
       "native-body-chart-unsupported | body paragraph | Word chart data is not mapped by the Vantrelox PDF "
       "engine yet."},
      {"equation",
       "<w:p><m:oMath "
       "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t>x</m:t>"
       "</m:r></m:oMath></w:p>",
       "native-body-equation-unsupported | body paragraph | Equations in Word body content are not mapped by "
       "the "
       "Vantrelox PDF engine yet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors also fails on a second warning for the same element.
    EXPECT_EQ(WarningsOf(c.body), std::vector<std::string>{c.warning});
  }
}

TEST(NativeElementDispatch, WithoutOptionsNothingIsRecordedAndTextStays) {
  // The table stands first, so a single captured paragraph shows both that its empty cell
  // paragraph did not reach the flow and that rendering went on past it.
  auto document = LoadWithStyles(
      "", "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p><w:r><w:t>after</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 1u);
  EXPECT_EQ(flow.Text(0), u"after");
}

}  // namespace
}  // namespace marlune::convert
