// Block content controls written as the body writes its own content.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "convert/CapturingFlow.h"
#include "convert/StyleSheetFixture.h"
#include "core/Errors.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::RenderBody;

std::string Paragraph(const std::string& text) {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

std::string Nested(int levels, const std::string& content) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<w:sdt><w:sdtPr/><w:sdtContent>";
  xml += content;
  for (int i = 0; i < levels; ++i) xml += "</w:sdtContent></w:sdt>";
  return xml;
}

TEST(NativeStructuredBlocks, TablesAndParagraphsOfAControlAreWrittenInPlace) {
  const std::string table =
      "<w:tbl><w:tr><w:tc>" + Paragraph("A") + "</w:tc><w:tc>" + Paragraph("B") + "</w:tc></w:tr></w:tbl>";
  auto document = LoadWithStyles(
      "", Paragraph("Önce") + Nested(1, table + Paragraph("İçinde") + Nested(2, Paragraph("Derin"))) +
              Paragraph("Sonra"));
  WordPdfExportOptions options;
  CapturingFlow flow;
  RenderBody(*document, flow, &options);
  ASSERT_EQ(flow.Paragraphs.size(), 4u);
  EXPECT_EQ(flow.Text(0), u"Önce");
  EXPECT_EQ(flow.Text(1), u"İçinde");
  EXPECT_EQ(flow.Text(2), u"Derin");
  EXPECT_EQ(flow.Text(3), u"Sonra");
  const auto& calls = flow.Recorder.Calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Table 1 rows"), calls.end());
  for (const auto& warning : options.ExportWarnings)
    EXPECT_NE(warning.Code(), "native-body-element-unsupported");
}

TEST(NativeStructuredBlocks, NestingStopsAtTheControlLimit) {
  {
    auto document = LoadWithStyles("", Nested(128, Paragraph("Derin")));
    CapturingFlow flow;
    RenderBody(*document, flow);
    ASSERT_EQ(flow.Paragraphs.size(), 1u);
    EXPECT_EQ(flow.Text(0), u"Derin");
  }
  auto document = LoadWithStyles("", Nested(129, Paragraph("Derin")));
  CapturingFlow flow;
  try {
    RenderBody(*document, flow);
    ADD_FAILURE() << "no limit error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Structured document tag nesting exceeds the supported limit of 128 levels.");
  }
  EXPECT_TRUE(flow.Paragraphs.empty());
  // The depth is restored after the failure: the next conversion renders.
  auto again = LoadWithStyles("", Nested(3, Paragraph("Yine")));
  CapturingFlow next;
  RenderBody(*again, next);
  ASSERT_EQ(next.Paragraphs.size(), 1u);
}

}  // namespace
}  // namespace marlune::convert
