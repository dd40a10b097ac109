/*
 * Groups table rows that viewport cells tie together and answers placement questions about those
 * groups. The constructor first records how far down each row's viewport cells reach, then merges
 * overlapping reaches into groups and stores each group's last row for all its members. The free
 * functions work from that list alone.
 */
#include "pdf/layout/tables/rows/ViewportRowGroups.h"

#include <algorithm>

#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {

ViewportRowGroups::ViewportRowGroups(const TableCellLayoutCache& cache,
                                     const core::CancellationToken& cancellation) {
  const std::int32_t rowCount = cache.RowCount();
  groupEnds_.assign(rowCount, -1);
  // Per row, the last row its viewport cells reach.
  std::vector<std::int32_t> reach(rowCount, -1);
  for (std::int32_t row = 0; row < rowCount; ++row) {
    cancellation.ThrowIfCancellationRequested();
    for (const TableCellLayout& cell : cache.Row(row)) {
      if (cell.Viewport) reach[row] = std::max(reach[row], row + cell.RowSpan - 1);
    }
  }
  for (std::int32_t row = 0; row < rowCount;) {
    std::int32_t end = reach[row];
    // No viewport cell starts here and no earlier group took the row in, so it keeps -1.
    if (end < row) {
      ++row;
      continue;
    }
    // The end can move while the rows are walked: if row 2 reaches row 3 and row 3 reaches row 5,
    // rows 2 to 5 all get end 5.
    for (std::int32_t covered = row; covered < end;) end = std::max(end, reach[++covered]);
    std::fill(groupEnds_.begin() + row, groupEnds_.begin() + end + 1, end);
    row = end + 1;
  }
}

bool IsInTableViewportRowGroup(const ViewportRowGroups& groups, std::int32_t row) noexcept {
  const std::span<const std::int32_t> ends = groups.GroupEnds();
  return row >= 0 && static_cast<std::size_t>(row) < ends.size() && ends[row] >= row;
}

bool StartsTableViewportRowGroup(const ViewportRowGroups& groups, std::int32_t row) noexcept {
  // Two groups can touch, so being in a group is not enough: the row before must end its own group
  // above this row, or be in none (-1).
  return IsInTableViewportRowGroup(groups, row) && (row == 0 || groups.GroupEnds()[row - 1] < row);
}

double GetTableViewportPlacementHeight(const ViewportRowGroups& groups, const std::vector<double>& rowHeights,
                                       double spacing, std::int32_t row) {
  if (!StartsTableViewportRowGroup(groups, row)) return rowHeights.at(row);
  // Group ends are inclusive, hence the + 1: a group from row 2 to row 5 counts 4 rows.
  return GetTableRowsHeight(rowHeights, row, spacing, groups.GroupEnds()[row] - row + 1);
}

}  // namespace marlune::pdf
