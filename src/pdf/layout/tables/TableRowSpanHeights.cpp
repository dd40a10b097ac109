/*
 * Raises row heights in place where the text of a cell spanning several rows needs more than those
 * rows offer. The needed height, text plus paddings, is compared with the covered height, and the
 * shortfall goes to the covered rows that may grow. The layouts and leadings must be indexed by
 * the same rows as the heights.
 */
#include "pdf/layout/tables/TableRowSpanHeights.h"

#include <algorithm>

#include "pdf/layout/tables/TableCellGeometry.h"
#include "pdf/layout/tables/TableCellLayoutCache.h"
#include "pdf/layout/tables/TableRowMetrics.h"

namespace marlune::pdf {
namespace {

constexpr double kTolerance = 0.001;

}  // namespace

void ApplyTableRowSpanHeights(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount,
                              const TableRowSpanHeightInputs& inputs, std::vector<double>& rowHeights) {
  const auto rowCount = static_cast<std::int32_t>(rowHeights.size());
  for (std::int32_t row = 0; row < rowCount; ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
      // A span running past the last row is clipped, so a span of 4 at row 3 of 5 counts as 2 and
      // the loops below stay inside the heights.
      const std::int32_t span = std::min(cell.RowSpan, rowCount - row);
      if (span <= 1) continue;
      const TableRowTextLayouts& layouts = (*inputs.CellLayouts)[row];
      if (cell.Column >= static_cast<std::int32_t>(layouts.size()) || !layouts[cell.Column]) continue;
      const TableCellTextLayout& text = *layouts[cell.Column];
      const double content = MeasureTableCellContentHeight(text, 0, cell, std::max(1, text.LineCount()),
                                                           (*inputs.Leadings)[row]) +
                             GetTableCellPaddingTop(style, row, cell.Column) +
                             GetTableCellPaddingBottom(style, row, cell.Column);
      const double covered = GetTableCellHeight(rowHeights, row, inputs.RowSpacing, span);
      if (content <= covered + kTolerance) continue;
      std::int32_t free = 0;
      for (std::int32_t r = row; r < row + span; ++r) free += GetTableRowFixedHeight(style, r) ? 0 : 1;
      // With only fixed rows covered, nothing can grow, and the division below would be by zero.
      if (free == 0) continue;
      // Content of 50 over a covered height of 38 with two free rows adds 6 to each of them.
      const double share = (content - covered) / free;
      for (std::int32_t r = row; r < row + span; ++r) {
        if (!GetTableRowFixedHeight(style, r)) rowHeights[r] += share;
      }
    }
  }
}

}  // namespace marlune::pdf
