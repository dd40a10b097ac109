#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/flow/TableFlowTestSupport.h"

using namespace flowtest;

namespace table_flow_viewports_test {

namespace {

constexpr double kContentHeight = 841.89 - 105 - 65;
constexpr double kFillerHeight = 15.4 + 4.62;

PdfTableCellPtr ViewportCell(const std::u16string& text, std::int32_t rowSpan, double height) {
  PdfTableCellParameters parameters;
  parameters.Runs = {PdfTextRun::Normal(text)};
  parameters.RowSpan = rowSpan;
  parameters.Viewport = PdfTableCellViewport(200, height);
  return std::make_shared<PdfTableCell>(parameters);
}

std::u16string Lines(int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) {
    const std::string label = (i < 10 ? "V0" : "V") + std::to_string(i);
    text += (i > 1 ? u"\n" : u"") + marlune::core::text::Utf8ToUtf16(label);
  }
  return text;
}

PdfTableStylePtr Style(double rowHeight) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(0);
  style->SetFontSize(Pt(10));
  style->SetCellPaddingY(Pt(2));
  style->SetMinimumBodyRowsOnFirstPage(0);
  style->SetMinRowHeight(Pt(rowHeight));
  return style;
}

// Two rows shown through a viewport over both, and a row after them.
std::shared_ptr<TableBlock> ViewportTable(int lines, double window, double rowHeight) {
  const PdfTableRows rows{{ViewportCell(Lines(lines), 2, window), tabletest::Cell(u"s1")},
                          {tabletest::Cell(u"s2")},
                          {tabletest::Cell(u"after"), tabletest::Cell(u"s3")}};
  return std::make_shared<TableBlock>(&rows, Style(rowHeight));
}

std::unique_ptr<PdfDocument> WithRoom(double room) {
  auto document = std::make_unique<PdfDocument>(PageOptions());
  document->AddParagraph([](PdfParagraph& p) { p.AddRun(p.CreateRun(u"Filler")); });
  document->AddBlock(std::make_shared<SpacerBlock>(kContentHeight - kFillerHeight - room));
  return document;
}

std::size_t CountPrefixed(const CheckedPdf& pdf, const std::string& prefix) {
  std::size_t count = 0;
  for (const Word& word : pdf.Words) count += word.Text.rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

}  // namespace

// Overlapping and chained viewport spans make one group; a viewport of
// one row is a group of its own. The groups are built once per layout
// cache.
TEST(TableFlowViewportsTest, ViewportSpansMergeIntoRowGroups) {
  PdfTableRows rows(8);
  for (PdfTableRow& row : rows) row.push_back(tabletest::Cell(u"x"));
  rows[2] = {ViewportCell(u"a", 2, 10), tabletest::Cell(u"x")};
  rows[3] = {ViewportCell(u"b", 3, 10)};
  rows[7] = {ViewportCell(u"c", 1, 10), tabletest::Cell(u"x")};
  const TableBlock table(&rows, nullptr);
  const ViewportRowGroups& groups = GetTableViewportRowGroups(table, 2, {});
  const std::vector<std::int32_t> ends(groups.GroupEnds().begin(), groups.GroupEnds().end());
  EXPECT_EQ(ends, (std::vector<std::int32_t>{-1, -1, 5, 5, 5, 5, -1, 7}));
  EXPECT_EQ(&GetTableViewportRowGroups(table, 2, {}), &groups);

  EXPECT_FALSE(StartsTableViewportRowGroup(groups, 1));
  EXPECT_TRUE(StartsTableViewportRowGroup(groups, 2));
  EXPECT_FALSE(StartsTableViewportRowGroup(groups, 3));
  EXPECT_TRUE(StartsTableViewportRowGroup(groups, 7));
  const std::vector<double> heights{10, 10, 10, 20, 30, 40, 10, 15};
  EXPECT_DOUBLE_EQ(GetTableViewportPlacementHeight(groups, heights, 2, 2), 10 + 20 + 30 + 40 + 4 * 2);
  EXPECT_DOUBLE_EQ(GetTableViewportPlacementHeight(groups, heights, 2, 3), 20);
  // The table's last row has no spacing after it.
  EXPECT_DOUBLE_EQ(GetTableViewportPlacementHeight(groups, heights, 2, 7), 15);
}

// A viewport cell shows its content clipped to its window and neither
// grows its rows nor lets them part.
TEST(TableFlowViewportsTest, ViewportClipsItsContentAndKeepsItsRowsOnOnePage) {
  // Rows of 60 pt; 100 pt of room holds the first alone.
  auto document = WithRoom(100);
  document->AddTableBlock(ViewportTable(30, 30, 60));
  const CheckedPdf pdf = Check(Save(*document), "marlune-viewport-rows.pdf");
  if (pdf.ToolsMissing) GTEST_SKIP() << "qpdf, pdfinfo or pdftotext is missing";
  ASSERT_EQ(pdf.QpdfStatus, 0) << pdf.QpdfOutput;
  // About two lines of 12 pt show through a 30 pt window; the rest is not
  // drawn, and the rows keep the height the other cells give them.
  const std::size_t shown = CountPrefixed(pdf, "V");
  EXPECT_GE(shown, 1u);
  EXPECT_LE(shown, 3u);
  EXPECT_EQ(Find(pdf, "V01").size(), 1u);
  EXPECT_TRUE(Find(pdf, "V30").empty());
  ASSERT_EQ(Find(pdf, "s1").size(), 1u);
  ASSERT_EQ(Find(pdf, "s2").size(), 1u);
  EXPECT_EQ(Find(pdf, "s1")[0]->Page, 2);
  EXPECT_EQ(Find(pdf, "s2")[0]->Page, 2);
  EXPECT_EQ(Find(pdf, "V01")[0]->Page, 2);
  EXPECT_NEAR(Find(pdf, "s2")[0]->YMin - Find(pdf, "s1")[0]->YMin, 60, 0.5);
}

// Rows of 400 pt: each fits a page, the two together do not.
TEST(TableFlowViewportsTest, ViewportRowsThatNoPageHoldsTogetherFail) {
  auto document = WithRoom(100);
  document->AddTableBlock(ViewportTable(3, 20, 400));
  try {
    Save(*document);
    ADD_FAILURE() << "no failure";
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_STREQ(
        error.what(),
        "A cell viewport's complete visible row span must fit within one page; divide it into explicit "
        "fragments before rendering.");
  }
}

}  // namespace table_flow_viewports_test
