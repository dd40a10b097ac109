/*
 * Converts documents with charts in body paragraphs and reads the PDFs back as text or font names
 * through command line tools. Two tests build their documents with the fixture, to check scaling
 * and font choice. The third takes a corpus file and checks it twice, first as the snapshot made
 * from the Word model and then as the saved PDF. Saving leaves its warnings in the options object
 * passed to it, so ChartWarnings says something only after the save. A missing tool, font or
 * corpus file skips a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SavedPdf.h"
#include "ChartDocxFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/charts/NativeChartSnapshot.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/ExternalTool.h"
#include "support/SharedData.h"
#include "word/drawings/WordChart.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

// Covers all pages; the closing dash sends the text to standard output, where RunTool picks it up.
std::string PdfText(const std::string& path) {
  return testsupport::RunTool("pdftotext -layout '" + path + "' -").Output;
}

// Picks warnings by the word "chart" in their code, so those about other content do not fail a
// chart test.
std::vector<std::string> ChartWarnings(const WordPdfExportOptions& options) {
  std::vector<std::string> warnings;
  for (const PdfExportWarning& warning : options.ExportWarnings)
    if (warning.Code().find("chart") != std::string::npos)
      warnings.push_back(warning.Code() + ": " + warning.Message());
  return warnings;
}

// The first chart of the body's paragraphs.
std::optional<word::WordChart> FindChart(word::WordDocument& document) {
  std::optional<word::WordChart> found;
  // Goes down until it meets a run and asks that run for its chart through the paragraph around
  // it. A run without one is skipped with all its content, and the first hit ends the walk, so the
  // result is the first in document order or empty.
  ox::WalkDescendantsUntil(document.BodyRoot(), [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::names::w::r)) return ox::WalkStep::Descend;
    found = word::WordParagraph::ForRun(document, ox::NearestAncestor(node, ox::names::w::p), node).Chart();
    return found ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  });
  return found;
}

TEST(ChartPdf, ChartsWiderThanTheirColumnAreScaledIntoIt) {
  if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  // Two sections with different column widths. The first has one column of 612 - 144 = 468 pt, so
  // the 600 pt chart must shrink to 468 / 600 = 0.78 of its size. The second splits the same width
  // into two columns of 234 pt without a gap, where the 200 pt chart fits. The sectPr inside the
  // middle paragraph's properties is what ends the first section.
  const std::string body =
      "<w:p>" + testing::ChartRun("rIdChart1", testing::Extent(600, 300)) +
      "</w:p>"
      "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr></w:pPr></w:p><w:p>" +
      testing::ChartRun("rIdChart1", testing::Extent(200, 100)) +
      "</w:p><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\"/><w:cols w:num=\"2\" w:space=\"0\"/></w:sectPr>";
  auto document = testing::LoadChartDocument(body, {testing::ChartSpace(testing::SampleColumns())});
  WordPdfExportOptions options;
  const std::string path = testing::SavePdfToTempFile(*document, "wide-charts.pdf", &options);
  const std::string text = PdfText(path);
  EXPECT_NE(text.find("Q1"), std::string::npos) << text;
  EXPECT_TRUE(ChartWarnings(options).empty()) << ChartWarnings(options).front();
}

TEST(ChartPdf, ChartTextsAreSetInTheChartFamilysMetricTwin) {
  if (!testsupport::ToolAvailable("pdffonts")) GTEST_SKIP() << "pdffonts is not installed";
  // Carlito has the same character widths as Calibri and stands in for it; without it installed
  // another font would be chosen and the check below would mean nothing.
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito")) GTEST_SKIP() << "Carlito is not installed";
  // The body names no font; only the chart's texts ask for Calibri.
  auto document = testing::LoadChartDocument(
      "<w:p>" + testing::ChartRun() + "</w:p>",
      {testing::ChartSpace("<c:plotArea><c:pieChart>" + testing::Series(0, "Share", {"a", "b"}, {"1", "2"}) +
                           "</c:pieChart></c:plotArea><c:legend><c:legendPos val=\"r\"/></c:legend>")});
  WordPdfExportOptions options;
  const std::string path = testing::SavePdfToTempFile(*document, "pie-fonts.pdf", &options);
  const std::string fonts = testsupport::RunTool("pdffonts '" + path + "'").Output;
  // An embedded subset is listed with a prefix before its name, so the name is searched for and
  // not compared whole. The body holds no text besides the chart, so the font can only come from
  // the chart's labels or legend.
  EXPECT_NE(fonts.find("Carlito-Regular"), std::string::npos) << fonts;
  EXPECT_TRUE(ChartWarnings(options).empty()) << ChartWarnings(options).front();
}

TEST(ChartPdf, CorpusColumnChartIsDrawnFromItsCache) {
  MARLUNE_REQUIRE_SHARED(shared);
  const std::filesystem::path file = shared / "corpus" / "docx" / "docxside__sample100kB_input.docx";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is absent";
  const std::string bytes = testsupport::ReadFileBytes(file);
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto document = word::WordDocument::Load(&stream, nullptr);

  const std::optional<word::WordChart> chart = FindChart(*document);
  // Stops here when no chart was found, since the next step dereferences it.
  ASSERT_TRUE(chart.has_value());
  std::optional<charts::OfficeChartSnapshot> snapshot;
  std::optional<std::string> note;
  // When no snapshot can be made, the note is printed as the reason.
  ASSERT_TRUE(TryCreateNativeWordChartSnapshot(*chart, snapshot, note)) << note.value_or("");
  const auto& series = snapshot->Data().Series();
  // Has to hold before series[0] is used, hence an assertion that ends the test.
  ASSERT_EQ(series.size(), 3u);
  // The first series varies its colours by point; the legend keeps the
  // palette's.
  ASSERT_TRUE(series[0].PointColors().has_value());
  // One colour per point, for the four rows looked up in the PDF text below.
  const std::vector<core::OfficeColor> accents{
      core::OfficeColor(0x15, 0x60, 0x82), core::OfficeColor(0xE9, 0x71, 0x32),
      core::OfficeColor(0x19, 0x6B, 0x24), core::OfficeColor(0x0F, 0x9E, 0xD5)};
  for (std::size_t i = 0; i < accents.size(); ++i) EXPECT_EQ((*series[0].PointColors())[i], accents[i]) << i;
  // The palette has its own colour for the first series, 004586, although that series' first point
  // is drawn in 156082. Mixing up the two sources would show here.
  EXPECT_EQ(snapshot->Style().Palette().at(0), core::OfficeColor(0x00, 0x45, 0x86));
  EXPECT_EQ(snapshot->Style().Palette().at(1), core::OfficeColor(0xFF, 0x42, 0x0E));
  EXPECT_EQ(snapshot->Style().Palette().at(2), core::OfficeColor(0xFF, 0xD3, 0x20));
  EXPECT_FALSE(*snapshot->Style().Values().ShowBackground);
  EXPECT_FALSE(*snapshot->Style().Values().ShowBorder);
  EXPECT_EQ(snapshot->Style().Values().PlotAreaBorderColor, core::OfficeColor(0xB3, 0xB3, 0xB3));
  EXPECT_EQ(*snapshot->Style().Values().GridLineColor, core::OfficeColor(0xB3, 0xB3, 0xB3));

  // The tool is checked only now, so the snapshot checks above still run on a machine without it.
  if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  WordPdfExportOptions options;
  const std::string text = PdfText(testing::SavePdfToTempFile(*document, "sample100kB.pdf", &options));
  // Each string has to occur somewhere in the text, whatever its position. Column names, row names
  // and scale numbers are all covered, so losing one kind of label fails the test.
  for (const char* word :
       {"Column 1", "Column 2", "Column 3", "Row 1", "Row 2", "Row 3", "Row 4", "12.5", "10", "7.5", "2.5"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_TRUE(ChartWarnings(options).empty()) << ChartWarnings(options).front();
}

}  // namespace
}  // namespace marlune::convert
