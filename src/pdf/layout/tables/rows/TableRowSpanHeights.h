#pragma once

#include <cstdint>

#include "pdf/layout/tables/rows/PreparedFlowTableRows.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// The grid a table's merged cells are fitted in (points).
struct TableRowSpanGrid {
  const TableBlock* Table = nullptr;
  const PdfTableStyle* Style = nullptr;
  std::int32_t ColumnCount = 0;
  double RowSpacing = 0;
};

// Grows the Heights of the prepared rows until every merged cell's text
// with its paddings fits the rows it covers: the excess is shared equally
// among the covered rows without a fixed height (none grows when all have
// one). Rows are taken top down, so a later merged cell sees the growth an
// earlier one caused. The cells' text was wrapped at their content widths
// when the rows were prepared.
void ApplyTableRowSpanHeights(const TableRowSpanGrid& grid, PreparedFlowTableRows& rows);

}  // namespace marlune::pdf
