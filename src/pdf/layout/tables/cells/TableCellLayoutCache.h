#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/rows/ViewportRowGroups.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// Where the cells of a table stand in a grid of a given column count: each
// row's cells in order, each starting at the first column that no merged
// cell from above still covers. Cells that find no column left are dropped.
// Built once per table and column count and kept on the block.
class TableCellLayoutCache {
 public:
  TableCellLayoutCache(const TableBlock& table, std::int32_t columnCount);

  std::int32_t ColumnCount() const noexcept { return columnCount_; }
  // The largest row span placed, at least 1.
  std::int32_t MaxRowSpan() const noexcept { return maxRowSpan_; }
  // Empty for a row outside the table.
  std::span<const TableCellLayout> Row(std::int32_t row) const noexcept;
  std::int32_t RowCount() const noexcept { return static_cast<std::int32_t>(rows_.size()); }
  // The rows held together by cell viewports, built on first use and kept.
  const ViewportRowGroups& ViewportGroups(const core::CancellationToken& cancellation) const;

 private:
  std::int32_t columnCount_ = 0;
  std::int32_t maxRowSpan_ = 1;
  std::vector<std::vector<TableCellLayout>> rows_;
  mutable std::optional<ViewportRowGroups> viewportGroups_;
};

// The block's cache for the column count, built (and kept on the block) when
// it holds none or one for another count.
std::shared_ptr<const TableCellLayoutCache> GetTableCellLayoutCache(const TableBlock& table,
                                                                    std::int32_t columnCount);
// A view of the row's cells in the block's cache, valid while the block
// keeps that cache (until it is asked for another column count); empty
// outside the table.
std::span<const TableCellLayout> GetTableCellLayouts(const TableBlock& table, std::int32_t row,
                                                     std::int32_t columnCount);
// The viewport row groups of the block's cache for the column count; the
// cache keeps them.
const ViewportRowGroups& GetTableViewportRowGroups(const TableBlock& table, std::int32_t columnCount,
                                                   const core::CancellationToken& cancellation);
// The cell of a row's layouts that starts at the column; null when none
// does (the column lies inside a merged cell, or past the row's cells).
const TableCellLayout* TryGetTableCellLayoutAtColumn(std::span<const TableCellLayout> cells,
                                                     std::int32_t column) noexcept;

}  // namespace marlune::pdf
