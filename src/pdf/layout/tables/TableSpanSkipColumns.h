#pragma once

#include <cstdint>
#include <vector>

#include "pdf/model/TableBlock.h"

namespace marlune::pdf {

// Where merged cells cover the grid lines and fills of a row: one flag per
// grid column, set where a rule or fill must be left out. Only the rows a
// merged cell can reach from (the table's largest row span) are looked at.

// Whether the vertical boundary after the column lies inside a cell of the
// row that spans both columns beside it.
bool IsTableBoundaryInsideSpannedCell(const TableBlock& table, std::int32_t row, std::int32_t column,
                                      std::int32_t columnCount);
// The columns of merged cells that go on below the row: the boundary under
// the row is inside them. None for the last row.
std::vector<bool> GetRowSpanBoundarySkipColumns(const TableBlock& table, std::int32_t row,
                                                std::int32_t columnCount);
// The columns covered in the row by merged cells that started above it.
std::vector<bool> GetRowSpanContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                    std::int32_t columnCount);
// The continuation columns and, for every cell starting in the row, the
// columns after its first one.
std::vector<bool> GetMergedCellContinuationSkipColumns(const TableBlock& table, std::int32_t row,
                                                       std::int32_t columnCount);

}  // namespace marlune::pdf
