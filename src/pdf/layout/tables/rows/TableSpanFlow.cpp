/*
 * Tracks merged cells whose text flows down their rows and across table fragments. The constructor
 * picks the cells that qualify, in row order, and AdmitRow then moves a cursor through them as
 * rows are placed, growing each active cell's part of the fragment. Rows must be admitted top
 * down, because the cursor does not go back. BindStructureRow ties active cells to a page's row
 * element, and CloneCursor copies the progress without those ties.
 */
#include "pdf/layout/tables/rows/TableSpanFlow.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {

namespace {

constexpr double kTolerance = 0.001;

// Every covered row may break and none has a fixed height.
bool RowsMayFlow(const PdfTableStyle& style, std::int32_t first, std::int32_t end) {
  for (std::int32_t row = first; row < end; ++row) {
    if (GetTableRowFixedHeight(style, row) || !GetTableRowAllowBreakAcrossPages(style, row)) return false;
  }
  return true;
}

}  // namespace

TableSpanFlow::TableSpanFlow(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount,
                             std::int32_t firstBodyRow, std::int32_t bodyEnd) {
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  CoveredRows.assign(std::max(0, rowCount), false);
  for (std::int32_t row = std::max(0, firstBodyRow); row < std::min(bodyEnd, rowCount); ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
      if (cell.RowSpan < 2 || cell.IsRotated() || cell.HasObjects() || cell.Viewport) continue;
      const PdfTableCellKey key{row, cell.Column};
      // The row painter draws a cell's data bar or icon.
      if (style.CellDataBars().contains(key) || style.CellIcons().contains(key) ||
          !RowsMayFlow(style, row, row + cell.RowSpan))
        continue;
      // The map stores the index the span is about to get, so this must run before the append.
      // Indexes, unlike pointers, also stay right when Spans grows or the whole flow is copied.
      if (!SpansByStart.emplace(key, Spans.size()).second) {
        throw core::InvalidOperationError("Two merged table cells start at the same cell.");
      }
      TableSpanCellFlow& span = Spans.emplace_back();
      span.StartRow = row;
      span.Layout = cell;
      for (std::int32_t covered = row; covered < span.EndRow(); ++covered) CoveredRows[covered] = true;
      HasFilledSpanCells = HasFilledSpanCells || style.CellFills().contains(key);
    }
  }
}

const TableSpanCellFlow* TableSpanFlow::FindByStart(std::int32_t row, std::int32_t column) const {
  const auto found = SpansByStart.find({row, column});
  return found == SpansByStart.end() ? nullptr : &Spans[found->second];
}

TableSpanCellFlow* TableSpanFlow::FindByStart(std::int32_t row, std::int32_t column) {
  const auto found = SpansByStart.find({row, column});
  return found == SpansByStart.end() ? nullptr : &Spans[found->second];
}

bool TableSpanFlow::IsCoveredRow(std::int32_t row) const noexcept {
  return row >= 0 && row < static_cast<std::int32_t>(CoveredRows.size()) && CoveredRows[row];
}

void TableSpanFlow::AdmitRow(std::int32_t row, double top, double bottom, double spacing) {
  std::erase_if(ActiveSpans, [&](std::size_t index) { return Spans[index].EndRow() <= row; });
  // Spans is sorted by start row, so one forward index finds the cells that join. A cell that
  // ended before this row is passed over without becoming active.
  while (NextSpanIndex < Spans.size() && Spans[NextSpanIndex].StartRow <= row) {
    if (row < Spans[NextSpanIndex].EndRow()) ActiveSpans.push_back(NextSpanIndex);
    ++NextSpanIndex;
  }
  for (const std::size_t index : ActiveSpans) {
    TableSpanCellFlow& span = Spans[index];
    // Nothing is pending, so the cell's part starts afresh at this row's top.
    if (span.FragmentHeight <= kTolerance) {
      // The spacing at a row boundary between fragments belongs to the merged area but is drawn in
      // neither. Going from row 4 to row 5 with spacing 2 adds 2; resuming the same split row adds
      // nothing.
      if (span.PlacedHeight > 0 && span.LastAdmittedRow < row) {
        span.PlacedHeight += (row - span.LastAdmittedRow) * spacing;
      }
      span.FragmentTop = top;
      span.FragmentFirstRow = row;
      span.RowSegments.assign(1, top - bottom);
    } else if (span.LastAdmittedRow == row) {
      // Another segment of the same row stretches its entry down to the new bottom: with top 700,
      // height 30 and bottom 650 it grows by 20.
      span.RowSegments.back() += span.FragmentTop - bottom - span.FragmentHeight;
    } else {
      // The gap above the new row goes to the previous entry, so that the entries add up to
      // FragmentHeight. From top 700 and height 30, a row from 668 to 640 adds 2 to the old entry
      // and appends 28, making 60.
      span.RowSegments.back() += span.FragmentTop - span.FragmentHeight - top;
      span.RowSegments.push_back(top - bottom);
    }
    span.LastAdmittedRow = row;
    span.FragmentHeight = span.FragmentTop - bottom;
  }
}

void TableSpanFlow::BindStructureRow(std::int64_t page,
                                     const std::shared_ptr<const PdfWriter::PageStructElement>& row) {
  for (const std::size_t index : ActiveSpans) {
    TableSpanCellFlow& span = Spans[index];
    // The first row bound on a page keeps the cell; later rows of that page leave it alone. Page 0
    // would match the unbound state, so page counts must start above it.
    if (span.StructureRow == page) continue;
    span.StructureRow = page;
    span.StructureCell = row;
  }
}

TableSpanFlow TableSpanFlow::CloneCursor() const {
  TableSpanFlow copy = *this;
  for (TableSpanCellFlow& span : copy.Spans) {
    span.StructureRow = 0;
    span.StructureCell = nullptr;
  }
  return copy;
}

}  // namespace marlune::pdf
