/*
 * Collects, from rows already prepared, the cells that carry a contained flow, keyed by row and in
 * column order, sharing each flow instead of measuring it again.
 */
#include "pdf/layout/tables/contained/ContainedTableCells.h"

#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"

namespace marlune::pdf {

PreparedContainedCells PrepareContainedTableCells(const TableBlock& table, std::int32_t columnCount,
                                                  const PreparedFlowTableRows& rows) {
  PreparedContainedCells prepared;
  for (std::size_t index = 0; index < rows.CellLayouts.size(); ++index) {
    // A row that let its text go keeps no layouts: it held no cell with blocks.
    if (!rows.CellLayouts[index]) continue;
    const auto row = static_cast<std::int32_t>(index);
    const std::vector<TableCellTextLayoutPtr>& layouts = rows.CellLayouts[index]->Layouts;
    for (std::size_t column = 0; column < layouts.size(); ++column) {
      const TableCellTextLayoutPtr& layout = layouts[column];
      // A column may have no layout at all, and a plain text layout has no flow; neither is
      // collected.
      if (!layout || !layout->Contained()) continue;
      const auto at = static_cast<std::int32_t>(column);
      // The map entry is made by the first cell found, so rows without such cells get none. Cell
      // points into the table's layout cache and must not outlive it.
      prepared[row].push_back(
          {TryGetTableCellLayoutAtColumn(GetTableCellLayouts(table, row, columnCount), at), at,
           layout->SharedContained()});
    }
  }
  return prepared;
}

}  // namespace marlune::pdf
