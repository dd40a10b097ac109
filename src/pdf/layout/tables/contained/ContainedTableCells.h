#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/tables/rows/PreparedFlowTableRows.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// A cell whose blocks flow in order, as its row was prepared: its layout
// (in the block's cell cache, which the table keeps for its column count),
// its grid column and its flow, the units measured at its content width.
struct PreparedContainedCell {
  const TableCellLayout* Cell = nullptr;
  std::int32_t Column = 0;
  std::shared_ptr<const ContainedCellFlow> Flow;

  double ContentWidth() const noexcept { return Flow->ContentWidth; }
};

// The prepared contained cells by row; only rows with such a cell have an
// entry.
using PreparedContainedCells = std::map<std::int32_t, std::vector<PreparedContainedCell>>;

// The cells of the prepared rows whose blocks flow as units, in column
// order; empty when no cell holds blocks. The row preparation made their
// flows and measured the rows' heights with them, so nothing is measured
// again here. A cell whose blocks hold nothing to measure shows its text
// and is not among them.
PreparedContainedCells PrepareContainedTableCells(const TableBlock& table, std::int32_t columnCount,
                                                  const PreparedFlowTableRows& rows);

}  // namespace marlune::pdf
