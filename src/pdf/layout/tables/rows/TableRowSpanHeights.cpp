/*
 * Raises row heights in place so that the text of cells spanning several rows fits. Each such
 * cell's wrapped text is measured with its paddings and compared with the current total of its
 * rows, and a shortfall is divided among the rows that can grow. It reads the leadings, content
 * widths and layouts of the prepared rows, so those must be filled in first.
 */
#include "pdf/layout/tables/rows/TableRowSpanHeights.h"

#include <algorithm>

#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {

namespace {

constexpr double kTolerance = 0.001;

}  // namespace

void ApplyTableRowSpanHeights(const TableRowSpanGrid& grid, PreparedFlowTableRows& rows) {
  const PdfTableStyle& style = *grid.Style;
  const std::int32_t rowCount = rows.RowCount();
  for (std::int32_t row = 0; row < rowCount; ++row) {
    for (const TableCellLayout& cell : GetTableCellLayouts(*grid.Table, row, grid.ColumnCount)) {
      // A span running past the last row is cut to the rows there are, and may then count as a
      // single row and be skipped.
      const std::int32_t span = std::min(cell.RowSpan, rowCount - row);
      // A viewport shows what its rows hold room for; it grows none of them.
      if (span <= 1 || cell.Viewport) continue;
      const TableCellTextLayout& text = rows.CellLayout(row, cell.Column);
      const double content =
          MeasureTableCellContentHeight(text, 0, cell, std::max(1, text.LineCount()), rows.Leadings[row],
                                        rows.CellLayouts[row]->ContentWidths[cell.Column]) +
          GetTableCellPaddingTop(style, row, cell.Column) +
          GetTableCellPaddingBottom(style, row, cell.Column);
      // The spacing between the covered rows is room for the cell too: content of 50 over two rows
      // of 12 with spacing 2 leaves an excess of 24, so each row grows by 12.
      const double excess = content - GetTableCellHeight(rows.Heights, row, grid.RowSpacing, span);
      if (excess <= kTolerance) continue;
      std::int32_t growing = 0;
      for (std::int32_t covered = row; covered < row + span; ++covered) {
        if (!GetTableRowFixedHeight(style, covered)) ++growing;
      }
      // With fixed heights throughout, the share below would divide by zero.
      if (growing == 0) continue;
      for (std::int32_t covered = row; covered < row + span; ++covered) {
        if (!GetTableRowFixedHeight(style, covered)) rows.Heights[covered] += excess / growing;
      }
    }
  }
}

}  // namespace marlune::pdf
