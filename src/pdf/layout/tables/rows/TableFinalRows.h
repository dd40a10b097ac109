#pragma once

#include <cstdint>

namespace marlune::pdf {

// What the rule for a table's final body rows looks at (points).
struct TableFinalRowsQuery {
  std::int32_t Row = 0;
  std::int32_t HeaderRowCount = 0;
  // The first footer row.
  std::int32_t BodyEnd = 0;
  // min(body rows, MinimumBodyRowsOnLastPage).
  std::int32_t LastRows = 0;
  // The row with the spacing after it.
  double RowHeight = 0;
  // From the row to the end of the table, with the keep-with-next reserve.
  double RemainingHeight = 0;
  double Room = 0;
  double RepeatedHeaderHeight = 0;
  double FrameHeight = 0;
  bool BelowFrameTop = false;
};

// True when the row starts the last LastRows body rows, fits the room but
// the rest of the table does not, and the rest fits a fresh frame under the
// repeated header: those rows then start the next frame together.
bool ShouldBreakBeforeFinalTableBodyRows(const TableFinalRowsQuery& query) noexcept;

}  // namespace marlune::pdf
