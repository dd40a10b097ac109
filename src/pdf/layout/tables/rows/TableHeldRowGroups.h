#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/tables/rows/TableSpanFlow.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// A merged cell that does not flow paints its text over all its rows at its
// first, so the rows it covers (and those of merged cells overlapping it)
// stand in one frame. Per row, the first row of its group and the first row
// after it; a row in no group is a group of its own.
struct TableHeldRowGroups {
  std::vector<std::int32_t> Start;
  std::vector<std::int32_t> End;

  // The row belongs to a group of two or more rows.
  bool Holds(std::int32_t row) const noexcept { return End[row] - Start[row] > 1; }
  bool StartsGroup(std::int32_t row) const noexcept { return Holds(row) && Start[row] == row; }
};

// The merged cells that do not flow are those flow does not list.
TableHeldRowGroups FindTableHeldRowGroups(const TableBlock& table, const TableSpanFlow& flow,
                                          std::int32_t columnCount);

}  // namespace marlune::pdf
