/*
 * Works on a clone in two steps: settings that concern the whole table are reset, then those keyed
 * by row are read again from the source style and placed under the summary rows' indexes. The
 * source style is left unchanged.
 */
#include "pdf/writer/tables/PdfTableSummaryRowStyle.h"

namespace marlune::pdf::PdfWriter {

std::shared_ptr<PdfTableStyle> CreateTableSummaryRowStyle(const PdfTableStyle& style,
                                                          TableSummaryRowMap rows) {
  std::shared_ptr<PdfTableStyle> summary = style.Clone();
  summary->SetHeaderRowCount(0);
  summary->SetRepeatHeaderRowCount(std::nullopt);
  summary->SetFooterRowCount(static_cast<std::int32_t>(rows.size()));
  summary->FooterRowsSummarizePages = false;
  summary->SetMinimumBodyRowsOnFirstPage(0);
  summary->SetMinimumBodyRowsOnLastPage(0);
  summary->SetSpacingBefore(core::OfficeLength());
  summary->SetSpacingAfter(core::OfficeLength());
  summary->SetCornerRadius(core::OfficeLength());
  // With rows {5, -1, 5}, a fill at row 5, column 2 appears at rows 0 and 2 of that column, and
  // row 1 gets none.
  summary->SetCellFills(Remap(style.CellFills(), rows));
  summary->SetCellDataBars(Remap(style.CellDataBars(), rows));
  summary->SetCellIcons(Remap(style.CellIcons(), rows));
  summary->SetCellBorders(Remap(style.CellBorders(), rows));
  summary->SetCellPaddings(Remap(style.CellPaddings(), rows));
  summary->SetCellAlignments(Remap(style.CellAlignments(), rows));
  summary->SetCellVerticalAlignments(Remap(style.CellVerticalAlignments(), rows));
  summary->SetCellHeaderScopes(Remap(style.CellHeaderScopes(), rows));
  // These lists go by position, so a row without a source keeps an unset slot.
  summary->SetRowMinHeights(RemapRows(style.RowMinHeights(), rows));
  summary->SetFixedRowHeights(RemapRows(style.FixedRowHeights(), rows));
  summary->RowAllowBreakAcrossPages = RemapRows(style.RowAllowBreakAcrossPages, rows);
  return summary;
}

}  // namespace marlune::pdf::PdfWriter
