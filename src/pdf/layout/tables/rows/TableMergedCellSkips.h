#pragma once

#include <cstdint>
#include <vector>

#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// Which grid lines and columns of a row lie inside a merged cell, so that
// rules and fills leave them out. The sets hold one flag per grid column;
// only the rows a cell of the largest row span can reach from are looked at.

// The largest row span of the table's cells, 1 without rows.
std::int32_t GetTableMaxRowSpan(const TableBlock& table, std::int32_t columnCount);
// Whether the vertical line after the column lies inside a cell of the row
// that spans past it.
bool IsTableBoundaryInsideSpannedCell(const TableBlock& table, std::int32_t row, std::int32_t column,
                                      std::int32_t columnCount);
// The columns where the horizontal line under the row lies inside a merged
// cell that goes on below it.
std::vector<bool> GetRowSpanBoundarySkipColumns(const TableBlock& table, std::int32_t row,
                                                std::int32_t columnCount);
// The columns a merged cell from an earlier row still covers in the row.
std::vector<bool> GetRowSpanContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                    std::int32_t columnCount);
// The continuation set, plus every column after the first of each cell
// that starts in the row.
std::vector<bool> GetMergedCellContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                       std::int32_t columnCount);

}  // namespace marlune::pdf
