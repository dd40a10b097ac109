#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../SavedPdf.h"
#include "ChartDocxFixture.h"
#include "convert/WordPdfConverter.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "support/ExternalTool.h"

namespace marlune::convert {
namespace {

bool DejaVuInstalled() {
  return core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans") != nullptr;
}

std::string Columns(const std::string& category) {
  return testing::ChartSpace(testing::ColumnChart(testing::Series(0, "A", {category, "Q2"}, {"4", "2"})));
}

// A chart's text is known only when it is drawn, so a chart brings the
// fallback fonts even when the body is plain ASCII.
TEST(ChartTextFallback, ChartLabelsBeyondTheBodysTextConvertWithAnInstalledFallback) {
  if (!DejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed";
  for (const char* category : {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xE2\x9C\x93 ok", "\xE2\x98\x85 one"}) {
    auto document = testing::LoadChartDocument(
        "<w:p><w:r><w:t>Sales</w:t></w:r></w:p><w:p>" + testing::ChartRun("rIdChart1", testing::Extent(300, 200)) +
            "</w:p>",
        {Columns(category)});
    core::MemoryStream stream;
    EXPECT_NO_THROW(SaveAsPdf(document.get(), &stream)) << category;
    EXPECT_FALSE(stream.Bytes().empty()) << category;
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
      {Columns("\xE2\x98\x85 one")});
  const auto converted = ConvertToPdfWithEvidence(document.get(), nullptr).Document();
  const pdf::PdfEmbeddedFontFallbackSet* fallbacks = converted->Options()->EmbeddedFontFallbacks();
  ASSERT_NE(fallbacks, nullptr);
  EXPECT_FALSE(fallbacks->IsNamed());

  const std::string path = testing::SavePdfToTempFile(*document, "chart-alone-fallbacks.pdf");
  ASSERT_FALSE(path.empty());
  const std::string fonts = testsupport::RunTool("pdffonts '" + path + "'").Output;
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  std::remove(path.c_str());
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  EXPECT_NE(text.find("\xE2\x98\x85 one"), std::string::npos) << text;
}

}  // namespace
}  // namespace marlune::convert
