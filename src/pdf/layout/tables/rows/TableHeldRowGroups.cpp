/*
 * Finds the runs of rows that must stay in one frame because merged cells that do not flow cover
 * them. A first pass notes how far each row's own merged cells reach, and a second joins
 * overlapping reaches into groups that follow each other without gaps.
 */
#include "pdf/layout/tables/rows/TableHeldRowGroups.h"

#include <algorithm>

#include "pdf/layout/tables/cells/TableCellLayoutCache.h"

namespace marlune::pdf {

TableHeldRowGroups FindTableHeldRowGroups(const TableBlock& table, const TableSpanFlow& flow,
                                          std::int32_t columnCount) {
  const auto rowCount = static_cast<std::int32_t>(table.Rows().size());
  std::vector<std::int32_t> reach(rowCount);
  for (std::int32_t row = 0; row < rowCount; ++row) {
    // Ends are exclusive, so a row without held cells reaches just past itself.
    reach[row] = row + 1;
    for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
      // A viewport's rows are held by their own group.
      if (cell.RowSpan > 1 && !cell.Viewport && flow.FindByStart(row, cell.Column) == nullptr)
        reach[row] = std::max(reach[row], std::min(rowCount, row + cell.RowSpan));
    }
  }
  TableHeldRowGroups groups;
  groups.Start.resize(rowCount);
  groups.End.resize(rowCount);
  for (std::int32_t start = 0; start < rowCount;) {
    std::int32_t end = reach[start];
    // The end may move while the loop runs, which chains overlaps: if row 0 reaches 2 and row 1
    // reaches 4, rows 0 to 3 form one group.
    for (std::int32_t row = start + 1; row < end; ++row) end = std::max(end, reach[row]);
    for (std::int32_t row = start; row < end; ++row) {
      groups.Start[row] = start;
      groups.End[row] = end;
    }
    start = end;
  }
  return groups;
}

}  // namespace marlune::pdf
