/*
 * Works out which columns of a row, or of the boundary below it, are covered by merged cells. The
 * row span queries look back from the asked row to the earliest row whose cells could still reach
 * it, a distance bounded by the largest row span in the cached layout, and compare each cell's
 * span with the row. The last query adds the columns covered by cells starting in the row itself.
 */
#include "pdf/layout/tables/rows/TableMergedCellSkips.h"

#include <algorithm>

#include "pdf/layout/tables/cells/TableCellLayoutCache.h"

namespace marlune::pdf {
namespace {

void Mark(std::vector<bool>& skipped, std::int32_t first, std::int32_t count) {
  // Clips the range to the list, so a span running past the last column is harmless, and a count
  // of 0 marks nothing.
  const auto end = std::min(static_cast<std::int32_t>(skipped.size()), first + count);
  for (std::int32_t column = std::max(0, first); column < end; ++column) skipped[column] = true;
}

std::int32_t RowCount(const TableBlock& table) {
  return static_cast<std::int32_t>(table.Rows().size());
}

// The first row whose cells can reach the row.
std::int32_t FirstReachingRow(const TableCellLayoutCache& cache, std::int32_t row) {
  // With a largest span of 3, row 5 can be reached from row 3 at the earliest, as that cell covers
  // rows 3, 4 and 5.
  return std::max(0, row - cache.MaxRowSpan() + 1);
}

}  // namespace

std::int32_t GetTableMaxRowSpan(const TableBlock& table, std::int32_t columnCount) {
  if (table.Rows().empty()) return 1;
  return GetTableCellLayoutCache(table, columnCount)->MaxRowSpan();
}

bool IsTableBoundaryInsideSpannedCell(const TableBlock& table, std::int32_t row, std::int32_t column,
                                      std::int32_t columnCount) {
  // The boundary is the one to the right of the column, so the last column has none inside the
  // table.
  if (row < 0 || row >= RowCount(table) || column < 0 || column >= columnCount - 1) return false;
  const auto cache = GetTableCellLayoutCache(table, columnCount);
  for (std::int32_t start = FirstReachingRow(*cache, row); start <= row; ++start) {
    for (const TableCellLayout& cell : cache->Row(start)) {
      // A cell at column 1 spanning 3 columns hides the boundaries after columns 1 and 2, hence
      // the 2 taken off. With a span of 1 the upper limit falls below the lower and nothing
      // matches.
      if (start + cell.RowSpan > row && column >= cell.Column && column <= cell.Column + cell.ColumnSpan - 2)
        return true;
    }
  }
  return false;
}

std::vector<bool> GetRowSpanBoundarySkipColumns(const TableBlock& table, std::int32_t row,
                                                std::int32_t columnCount) {
  std::vector<bool> skipped(std::max(0, columnCount), false);
  // The last row has no row below it for a merged cell to continue into.
  if (row < 0 || row >= RowCount(table) - 1 || columnCount <= 0) return skipped;
  const auto cache = GetTableCellLayoutCache(table, columnCount);
  for (std::int32_t start = FirstReachingRow(*cache, row); start <= row; ++start) {
    for (const TableCellLayout& cell : cache->Row(start)) {
      // A cell of 3 rows starting at row 2 ends at row 4: the boundaries below rows 2 and 3 are
      // marked, the one below row 4 is not.
      if (cell.RowSpan > 1 && start + cell.RowSpan - 1 > row) Mark(skipped, cell.Column, cell.ColumnSpan);
    }
  }
  return skipped;
}

std::vector<bool> GetRowSpanContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                    std::int32_t columnCount) {
  std::vector<bool> skipped(std::max(0, columnCount), false);
  if (row <= 0 || row >= RowCount(table) || columnCount <= 0) return skipped;
  const auto cache = GetTableCellLayoutCache(table, columnCount);
  // Stops before the row itself, since cells that start in it are not continuations.
  for (std::int32_t start = FirstReachingRow(*cache, row); start < row; ++start) {
    for (const TableCellLayout& cell : cache->Row(start)) {
      // A cell of 3 rows starting at row 2 marks its columns for rows 3 and 4, and no longer for
      // row 5.
      if (row - start < cell.RowSpan) Mark(skipped, cell.Column, cell.ColumnSpan);
    }
  }
  return skipped;
}

std::vector<bool> GetMergedCellContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                       std::int32_t columnCount) {
  std::vector<bool> skipped = GetRowSpanContinuationSkipColumns(table, row, columnCount);
  // The first column of a cell starting here stays unmarked by that cell: one at column 1 spanning
  // 3 columns marks columns 2 and 3.
  for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount))
    Mark(skipped, cell.Column + 1, cell.ColumnSpan - 1);
  return skipped;
}

}  // namespace marlune::pdf
