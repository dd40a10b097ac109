#include <gtest/gtest.h>

#include "pdf/writer/tables/PdfTableSummaryRowStyle.h"

namespace marlune::pdf::PdfWriter {
namespace {

using core::OfficeLength;

TEST(PdfTableSummaryRowStyle, SummaryRowsTakeTheSettingsOfTheRowsTheyCopy) {
  PdfTableStyle table;
  table.SetHeaderRowCount(1);
  table.SetFooterRowCount(2);
  table.FooterRowsSummarizePages = true;
  table.SetSpacingAfter(OfficeLength::FromPoints(6));
  table.SetCellFills({{{4, 0}, core::OfficeColor(255, 0, 0)},
                      {{4, 2}, core::OfficeColor(0, 0, 255)},
                      {{1, 0}, core::OfficeColor(0, 255, 0)}});
  table.SetCellAlignments({{{4, 1}, PdfAlign::Right}});
  table.SetCellHeaderScopes({{{2, 0}, PdfCanvasTableHeaderScope::Row}});
  table.SetRowMinHeights(
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, OfficeLength::FromPoints(20)});
  table.RowAllowBreakAcrossPages = {false};

  // Summary row 0 copies nothing; rows 1 and 2 both copy table row 4; row
  // 3 copies row 7, beyond every list.
  const std::int32_t rows[] = {-1, 4, 4, 7};
  const auto summary = CreateTableSummaryRowStyle(table, rows);
  EXPECT_EQ(summary->HeaderRowCount(), 0);
  EXPECT_EQ(summary->FooterRowCount(), 4);
  EXPECT_FALSE(summary->FooterRowsSummarizePages);
  EXPECT_EQ(summary->SpacingAfter(), OfficeLength());
  const PdfTableCellFillMap expectedFills{{{1, 0}, core::OfficeColor(255, 0, 0)},
                                          {{1, 2}, core::OfficeColor(0, 0, 255)},
                                          {{2, 0}, core::OfficeColor(255, 0, 0)},
                                          {{2, 2}, core::OfficeColor(0, 0, 255)}};
  EXPECT_EQ(summary->CellFills(), expectedFills);
  EXPECT_EQ(summary->CellAlignments(),
            (PdfTableCellAlignMap{{{1, 1}, PdfAlign::Right}, {{2, 1}, PdfAlign::Right}}));
  // No copied row carries a header scope: no map at all.
  EXPECT_TRUE(summary->CellHeaderScopes().empty());
  EXPECT_EQ(summary->RowMinHeights(),
            (std::vector<std::optional<OfficeLength>>{std::nullopt, OfficeLength::FromPoints(20),
                                                      OfficeLength::FromPoints(20), std::nullopt}));
  // Row 0's flag is copied by no summary row: no list.
  EXPECT_TRUE(summary->RowAllowBreakAcrossPages.empty());
  // The table's own style is left as it was.
  EXPECT_EQ(table.CellFills().size(), 3u);
  EXPECT_EQ(table.HeaderRowCount(), 1);
}

}  // namespace
}  // namespace marlune::pdf::PdfWriter
