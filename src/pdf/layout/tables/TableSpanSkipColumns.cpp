/*
 * Finds where merged cells cover a row's grid lines and fills. The queries walk the cells of the
 * rows that can reach the asked row and compare each cell's start row and spans with it; those
 * returning flags mark the covered columns in a vector with one entry per grid column.
 */
#include "pdf/layout/tables/TableSpanSkipColumns.h"

#include <algorithm>

#include "pdf/layout/tables/TableCellLayoutCache.h"

namespace marlune::pdf {

namespace {

std::int32_t RowCount(const TableBlock& table) noexcept {
  return static_cast<std::int32_t>(table.Rows().size());
}

// Calls visit(startRow, cell) for the cells of the rows from which a merged
// cell can reach row, up to lastRow.
template <typename Visit>
void ForEachReachingCell(const TableBlock& table, std::int32_t row, std::int32_t lastRow,
                         std::int32_t columnCount, Visit visit) {
  const auto cache = GetTableCellLayoutCache(table, columnCount);
  // A cell starting at row s covers rows up to s + RowSpan - 1. With a largest span of 3, row 5
  // can be reached from row 3 at the earliest, so the walk starts there.
  for (std::int32_t start = std::max(0, row - cache->MaxRowSpan() + 1); start <= lastRow; ++start) {
    for (const TableCellLayout& cell : cache->Row(start)) visit(start, cell);
  }
}

void Mark(std::vector<bool>& columns, std::int32_t first, std::int32_t end) {
  // Clipping to the vector keeps a span that sticks out of the grid from writing past its end.
  const auto last = std::min(end, static_cast<std::int32_t>(columns.size()));
  for (std::int32_t column = std::max(0, first); column < last; ++column) columns[column] = true;
}

}  // namespace

bool IsTableBoundaryInsideSpannedCell(const TableBlock& table, std::int32_t row, std::int32_t column,
                                      std::int32_t columnCount) {
  // The last column is refused because the boundary after it is the table's edge and has no column
  // on its other side.
  if (row < 0 || row >= RowCount(table) || column < 0 || column >= columnCount - 1) return false;
  bool inside = false;
  ForEachReachingCell(table, row, row, columnCount, [&](std::int32_t start, const TableCellLayout& cell) {
    // A cell at column 1 spanning 3 covers columns 1 to 3, so the boundaries after 1 and 2 are
    // inside it and the one after 3 is its edge. For a span of 1 the upper bound lies below the
    // cell's column and nothing matches.
    inside = inside || (start + cell.RowSpan > row && column >= cell.Column &&
                        column <= cell.Column + cell.ColumnSpan - 2);
  });
  return inside;
}

std::vector<bool> GetRowSpanBoundarySkipColumns(const TableBlock& table, std::int32_t row,
                                                std::int32_t columnCount) {
  // A negative column count yields an empty vector instead of being converted to a huge size.
  std::vector<bool> columns(std::max(0, columnCount), false);
  if (row < 0 || row >= RowCount(table) - 1 || columnCount <= 0) return columns;
  ForEachReachingCell(table, row, row, columnCount, [&](std::int32_t start, const TableCellLayout& cell) {
    // A cell from row 2 spanning 3 ends at row 4. The lines under rows 2 and 3 are skipped in its
    // columns, and the line under row 4 is kept as its bottom edge.
    if (cell.RowSpan > 1 && start + cell.RowSpan - 1 > row)
      Mark(columns, cell.Column, cell.Column + cell.ColumnSpan);
  });
  return columns;
}

std::vector<bool> GetRowSpanContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                    std::int32_t columnCount) {
  std::vector<bool> columns(std::max(0, columnCount), false);
  if (row <= 0 || row >= RowCount(table) || columnCount <= 0) return columns;
  // The walk ends one row above, so cells that start in the row itself are not marked as
  // continuations.
  ForEachReachingCell(table, row, row - 1, columnCount, [&](std::int32_t start, const TableCellLayout& cell) {
    if (row - start < cell.RowSpan) Mark(columns, cell.Column, cell.Column + cell.ColumnSpan);
  });
  return columns;
}

std::vector<bool> GetMergedCellContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                       std::int32_t columnCount) {
  std::vector<bool> columns = GetRowSpanContinuationSkipColumns(table, row, columnCount);
  for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
    // Marking starts after the first column, so a cell starting here keeps that one column
    // unflagged; a cell of one column marks nothing.
    Mark(columns, cell.Column + 1, cell.Column + cell.ColumnSpan);
  }
  return columns;
}

}  // namespace marlune::pdf
