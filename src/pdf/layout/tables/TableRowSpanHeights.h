#pragma once

#include <cstdint>
#include <vector>

#include "pdf/layout/tables/TableFragmentBoundaries.h"
#include "pdf/model/PdfTableStyle.h"
#include "pdf/model/TableBlock.h"

namespace marlune::pdf {

// The prepared rows a merged cell's height is spread over (points).
struct TableRowSpanHeightInputs {
  const std::vector<double>* ColumnWidths = nullptr;
  double ColumnSpacing = 0;
  double RowSpacing = 0;
  // Per row, the height of one text line.
  const std::vector<double>* Leadings = nullptr;
  // Per row, the cells' text layouts by grid column.
  const std::vector<TableRowTextLayouts>* CellLayouts = nullptr;
};

// Grows the row heights so that every merged cell's text, with its
// paddings, fits the rows it covers: the excess is shared equally by the
// covered rows without a fixed height (none grows when all are fixed).
// Rows are taken top to bottom, so a later cell sees the growth of an
// earlier one.
void ApplyTableRowSpanHeights(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount,
                              const TableRowSpanHeightInputs& inputs, std::vector<double>& rowHeights);

}  // namespace marlune::pdf
