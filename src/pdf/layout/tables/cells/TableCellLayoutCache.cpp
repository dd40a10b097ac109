/*
 * Assigns the cells of a table to grid columns in one pass from the top row down and answers
 * lookups by row or by column. The lookups that take a table go through GetTableCellLayoutCache,
 * which reuses the cache on the block while its column count matches and replaces it otherwise.
 * The constructor fills the rows; after that only the viewport groups are added.
 */
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"

#include <algorithm>

namespace marlune::pdf {

TableCellLayoutCache::TableCellLayoutCache(const TableBlock& table, std::int32_t columnCount)
    : columnCount_(columnCount) {
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  // Per column, how many more rows (this one included) a merged cell covers.
  std::vector<std::int32_t> occupied(std::max(0, columnCount), 0);
  rows_.resize(rowCount);
  for (std::int32_t row = 0; row < rowCount; ++row) {
    std::vector<TableCellLayout>& cells = rows_[row];
    cells.reserve(table.Rows()[row].size());
    std::int32_t cursor = 0;
    // With three columns and a first row of A (row span 2), B and C, occupied is 2, 1, 1 once they
    // are placed and 1, 0, 0 after the countdown, so the next row's first cell starts at column 1.
    for (const PdfTableCellPtr& cell : table.Rows()[row]) {
      while (cursor < columnCount && occupied[cursor] > 0) ++cursor;
      if (cursor >= columnCount) break;
      // A span of 4 at column 2 of three is cut to 1.
      const std::int32_t columnSpan = std::min(cell->ColumnSpan(), columnCount - cursor);
      const std::int32_t rowSpan = std::min(cell->RowSpan(), rowCount - row);
      cells.push_back(TableCellLayout::FromCell(*cell, cursor, columnSpan, rowSpan));
      // Only the cell's first column was tested for being free, so the maximum keeps a longer
      // cover from above that a wide cell runs across.
      for (std::int32_t k = cursor; k < cursor + columnSpan; ++k)
        occupied[k] = std::max(occupied[k], rowSpan);
      maxRowSpan_ = std::max(maxRowSpan_, rowSpan);
      cursor += columnSpan;
    }
    for (std::int32_t& count : occupied) {
      if (count > 0) --count;
    }
  }
}

std::span<const TableCellLayout> TableCellLayoutCache::Row(std::int32_t row) const noexcept {
  if (row < 0 || row >= RowCount()) return {};
  return rows_[row];
}

const ViewportRowGroups& TableCellLayoutCache::ViewportGroups(
    const core::CancellationToken& cancellation) const {
  // The token serves only the call that builds the groups. If the build throws, the optional stays
  // empty and the next call builds again.
  if (!viewportGroups_) viewportGroups_.emplace(*this, cancellation);
  return *viewportGroups_;
}

std::shared_ptr<const TableCellLayoutCache> GetTableCellLayoutCache(const TableBlock& table,
                                                                    std::int32_t columnCount) {
  std::shared_ptr<const TableCellLayoutCache> cache = table.CellLayoutCache();
  if (!cache || cache->ColumnCount() != columnCount) {
    cache = std::make_shared<const TableCellLayoutCache>(table, columnCount);
    table.SetCellLayoutCache(cache);
  }
  return cache;
}

std::span<const TableCellLayout> GetTableCellLayouts(const TableBlock& table, std::int32_t row,
                                                     std::int32_t columnCount) {
  return GetTableCellLayoutCache(table, columnCount)->Row(row);
}

const ViewportRowGroups& GetTableViewportRowGroups(const TableBlock& table, std::int32_t columnCount,
                                                   const core::CancellationToken& cancellation) {
  return GetTableCellLayoutCache(table, columnCount)->ViewportGroups(cancellation);
}

const TableCellLayout* TryGetTableCellLayoutAtColumn(std::span<const TableCellLayout> cells,
                                                     std::int32_t column) noexcept {
  const auto found = std::find_if(cells.begin(), cells.end(),
                                  [column](const TableCellLayout& cell) { return cell.Column == column; });
  return found == cells.end() ? nullptr : &*found;
}

}  // namespace marlune::pdf
