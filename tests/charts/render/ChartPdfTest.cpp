/*
 * Renders chart snapshots onto a Letter page, saves them as PDF and checks what the page holds.
 * Each test builds a snapshot, passes it through SaveChart, and gives the bytes to
 * flowtest::Check, whose result carries the qpdf status, the page's words and a readable form of
 * the content. The worked chart is pinned by hash and by coordinates; the other charts are checked
 * by words that must be on the page or, in one case, must not. Checks that rest on the tools stand
 * after a skip, so the byte comparisons run even where the tools are absent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "charts/ChartFixtures.h"
#include "charts/render/ChartFrame.h"
#include "core/crypto/Sha256.h"
#include "pdf/layout/tables/flow/TableFlowTestSupport.h"
#include "pdf/model/canvas/DrawingBlock.h"

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::pdf;
using charts::testing::MakeLayout;
using charts::testing::MakeSeries;
using charts::testing::MakeSnapshot;

PdfCreateOptionsPtr LetterPage() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetPageSize(PdfPageSizes::Get("Letter"));
  options->SetMargins(PdfPageMargins(flowtest::Pt(72), flowtest::Pt(72), flowtest::Pt(72), flowtest::Pt(72)));
  return options;
}

// Returns the bytes whether or not the scratch copy could be written: when fopen fails the write
// is passed over and the test goes on. Give calls different keepAs names if both copies are to be
// kept, since "wb" replaces an existing file.
std::string SaveChart(const OfficeChartSnapshot& snapshot, const std::string& keepAs) {
  PdfDocument document(LetterPage());
  document.AddBlock(
      std::make_shared<DrawingBlock>(render::Render(snapshot, true), nullptr, std::nullopt, std::nullopt));
  const std::string bytes = flowtest::Save(document);
  // Kept in the scratch folder for a look with pdftoppm.
  if (std::FILE* file = std::fopen((::testing::TempDir() + keepAs).c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return bytes;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(ChartPdf, TheWorkedChartAtTheTopOfALetterPage) {
  const OfficeChartSnapshot snapshot =
      MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"Sales", {1, 2, 3})});
  const std::string bytes = SaveChart(snapshot, "chart-worked.pdf");
  // The second call builds a new document and renders the snapshot again, so anything that varies
  // from one save to the next shows up here. That must hold before a pinned hash can mean
  // anything.
  EXPECT_EQ(bytes, SaveChart(snapshot, "chart-worked-again.pdf")) << "two saves give equal bytes";
  // Pinned, so the 32-bit Windows build proves it writes the same file.
  EXPECT_EQ(core::crypto::Sha256::ToLowerHex(core::crypto::Sha256::Hash(bytes)),
            "9ee0bb0c6581d7f0b94ee4c1160c72cf7041b7b5d3888b8f8f5f6658ca8199c6");
  const flowtest::CheckedPdf checked = flowtest::Check(bytes, "chart-worked-check.pdf");
  // GTEST_SKIP returns from the test body, so nothing below it runs. Checks that need no tools
  // belong above it.
  if (checked.ToolsMissing) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo missing";
  EXPECT_EQ(checked.QpdfStatus, 0) << checked.QpdfOutput;
  const std::string& content = checked.Qdf;
  // The bars stand on y = 544 and one unit is 39.5 points high, so 1, 2 and 3 give 39.5, 79 and
  // 118.5. Bars start 80.667 apart, one category's width; each is 50.417 wide and has 15.125 free
  // on either side, which puts the first at 114 + 15.125 = 129.125.
  for (const char* bar :
       {"129.125 544 50.417 39.5 re", "209.792 544 50.417 79 re", "290.458 544 50.417 118.5 re"}) {
    EXPECT_TRUE(Contains(content, bar)) << bar;
  }
  // In PDF content "rg" sets the fill colour and "RG" the stroke colour, with channels from 0 to
  // 1: 63/255 is written as 0.247 and 230/255 as 0.902.
  EXPECT_TRUE(Contains(content, "0.247 0.392 0.843 rg"));
  EXPECT_TRUE(Contains(content, "0.902 0.918 0.941 RG"));
  // Gridlines start at the plot's left edge, x = 114, at the values 3, 2 and 1: 544 + 3 * 39.5 =
  // 662.5.
  for (const char* grid : {"114 662.5 m", "114 623 m", "114 583.5 m"})
    EXPECT_TRUE(Contains(content, grid)) << grid;
  std::vector<std::string> words;
  for (const auto& word : checked.Words) words.push_back(word.Text);
  // Words are compared whole, so "1" is not satisfied by "10". The axis runs on to 4 although the
  // largest value is 3.
  for (const char* expected : {"Sales", "A", "B", "C", "0", "1", "2", "3", "4"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
  }
}

TEST(ChartPdf, AStackedBarChartWithLabelsBandLegendAndAxisTitles) {
  OfficeChartLayout::Settings settings;
  settings.LegendPosition = OfficeChartLegendPosition::Bottom;
  settings.ShowDataLabels = true;
  settings.ShowValue = true;
  settings.DataLabelPosition = OfficeChartDataLabelPosition::Center;
  settings.CategoryAxisTitle = u"Region";
  settings.ValueAxisTitle = u"Revenue";
  const OfficeChartSnapshot snapshot = MakeSnapshot(
      OfficeChartType::BarStacked,
      {MakeSeries(u"North", {12, 18, 9}), MakeSeries(u"South", {7, 11, 15}), MakeSeries(u"West", {5, 4, 8})},
      {u"2023", u"2024", u"2025"}, MakeLayout(settings));
  const flowtest::CheckedPdf checked =
      flowtest::Check(SaveChart(snapshot, "chart-stacked-bars.pdf"), "chart-bars.pdf");
  if (checked.ToolsMissing) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo missing";
  EXPECT_EQ(checked.QpdfStatus, 0) << checked.QpdfOutput;
  std::vector<std::string> words;
  for (const auto& word : checked.Words) words.push_back(word.Text);
  // 18 and 15 are the values of single segments; the stacks add up to 24, 33 and 32.
  for (const char* expected : {"North", "South", "West", "2023", "2025", "Region", "Revenue", "18", "15"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
  }
}

TEST(ChartPdf, AColumnChartWithTitleLeftLegendNegativeValuesAndTitles) {
  OfficeChartLayout::Settings settings;
  settings.LegendPosition = OfficeChartLegendPosition::Left;
  settings.ShowDataLabels = true;
  settings.ShowValue = true;
  settings.DataLabelPosition = OfficeChartDataLabelPosition::OutsideEnd;
  settings.CategoryAxisTitle = u"Quarter";
  settings.ValueAxisTitle = u"Margin";
  settings.VerticalAxisDisplayUnitLabel = u"Thousands";
  settings.VerticalAxisMajorTickMark = OfficeChartAxisTickMark::Outside;
  settings.HorizontalAxisMajorTickMark = OfficeChartAxisTickMark::Cross;
  const OfficeChartSnapshot plain =
      MakeSnapshot(OfficeChartType::ColumnClustered,
                   {MakeSeries(u"Plan", {12, -5, 30, 22}), MakeSeries(u"Actual", {9, -12, 35, 18})},
                   {u"Q1", u"Q2", u"Q3", u"Q4"}, MakeLayout(settings));
  // The titled snapshot is put together by hand from the parts of the plain one, with the title as
  // its second argument. Data and layout are copied into new shared objects.
  const OfficeChartSnapshot snapshot(
      u"", std::u16string(u"Margins by quarter"), plain.Type(),
      std::make_shared<const OfficeChartData>(plain.Data()), plain.Width(), plain.Height(), nullptr,
      std::make_shared<const OfficeChartLayout>(plain.Layout()), 100, OfficeChartBubbleSizeMode::Area,
      std::make_shared<const OfficeChartRadialLayout>(0, 50));
  const flowtest::CheckedPdf checked =
      flowtest::Check(SaveChart(snapshot, "chart-columns-titled.pdf"), "chart-columns.pdf");
  if (checked.ToolsMissing) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo missing";
  EXPECT_EQ(checked.QpdfStatus, 0) << checked.QpdfOutput;
  std::vector<std::string> words;
  for (const auto& word : checked.Words) words.push_back(word.Text);
  // "Margins" can come only from the chart title and "Margin" only from the value axis, because
  // whole words are matched. Likewise "Quarter" is the axis title, as the chart title has it in
  // lower case.
  for (const char* expected :
       {"Margins", "Plan", "Actual", "Quarter", "Margin", "Thousands", "-12", "35", "Q4"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
  }
}

TEST(ChartPdf, ColumnsWithASecondaryLineAndLinesCutAtAnExplicitMaximum) {
  OfficeSeries::Settings line;
  line.Name = u"Share";
  line.Values = {40, 55, 35, 60};
  line.Kind = OfficeChartType::Line;
  line.AxisGroup = OfficeChartAxisGroup::Secondary;
  line.ShowMarkers = true;
  OfficeChartLayout::Settings mixedSettings;
  mixedSettings.LegendPosition = OfficeChartLegendPosition::Bottom;
  const OfficeChartSnapshot mixed =
      MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"Units", {3, 5, 2, 4}), OfficeSeries(line)},
                   {u"Q1", u"Q2", u"Q3", u"Q4"},
                   std::make_shared<const OfficeChartLayout>(
                       OfficeChartLayout(mixedSettings)
                           .WithSecondaryValueAxis(std::make_shared<const OfficeChartValueAxisLayout>(
                               OfficeChartValueAxisLayout::Settings{}))));

  // 7 and 8 lie above the maximum of 5, so the line has to be cut twice.
  OfficeChartLayout::Settings cutSettings;
  cutSettings.VerticalAxisMaximum = 5;
  cutSettings.ShowDataLabels = true;
  cutSettings.ShowValue = true;
  OfficeSeries::Settings cut;
  cut.Name = u"Cut";
  cut.Values = {2, 7, 3, 8, 1};
  cut.ShowMarkers = true;
  const OfficeChartSnapshot clipped =
      MakeSnapshot(OfficeChartType::Line, {OfficeSeries(cut)}, {}, MakeLayout(cutSettings));

  // The tuples must all have one type for the braced list to deduce, hence the spelled-out string
  // vectors. They hold pointers, which spares copying the snapshots and lets the loop recognise
  // the clipped one by its address. A skip inside the loop ends the whole test, not just one
  // round.
  for (const auto& [snapshot, name, expected] :
       {std::tuple{&mixed, "chart-columns-secondary-line.pdf",
                   std::vector<std::string>{"Units", "Share", "60", "Q4"}},
        std::tuple{&clipped, "chart-line-cut.pdf", std::vector<std::string>{"Cut", "2", "3", "1"}}}) {
    SCOPED_TRACE(name);
    const flowtest::CheckedPdf checked =
        flowtest::Check(SaveChart(*snapshot, name), "chart-series-check.pdf");
    if (checked.ToolsMissing) GTEST_SKIP() << "qpdf, pdftotext or pdfinfo missing";
    EXPECT_EQ(checked.QpdfStatus, 0) << checked.QpdfOutput;
    std::vector<std::string> words;
    for (const auto& word : checked.Words) words.push_back(word.Text);
    for (const std::string& word : expected) {
      EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    }
    // An axis ending at 5 has no 7 of its own, so finding the word would mean that the label was
    // drawn.
    if (snapshot == &clipped) {
      EXPECT_EQ(std::find(words.begin(), words.end(), "7"), words.end())
          << "labels above the maximum are dropped";
    }
  }
}

}  // namespace
