#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::pdf {

class TableCellLayoutCache;

// The rows a cell viewport shows stand on one page: per row, the last row
// of the group it belongs to, or -1 for a row in none. Overlapping and
// chained viewport spans make one group.
class ViewportRowGroups {
 public:
  ViewportRowGroups() = default;
  ViewportRowGroups(const TableCellLayoutCache& cache, const core::CancellationToken& cancellation);

  std::span<const std::int32_t> GroupEnds() const noexcept { return groupEnds_; }

 private:
  std::vector<std::int32_t> groupEnds_;
};

// Whether the row belongs to a viewport group; a row outside the table
// belongs to none.
bool IsInTableViewportRowGroup(const ViewportRowGroups& groups, std::int32_t row) noexcept;
// Whether the row is the first of its viewport group.
bool StartsTableViewportRowGroup(const ViewportRowGroups& groups, std::int32_t row) noexcept;
// The height a row must find room for: its whole group's for the first row
// of a viewport group (rows with the spacing between and after them, as
// the table's row sums count it), else its own.
double GetTableViewportPlacementHeight(const ViewportRowGroups& groups, const std::vector<double>& rowHeights,
                                       double spacing, std::int32_t row);

}  // namespace marlune::pdf
