/*
 * Decides whether a table's last body rows should move to the next frame together.
 */
#include "pdf/layout/tables/rows/TableFinalRows.h"

namespace marlune::pdf {

bool ShouldBreakBeforeFinalTableBodyRows(const TableFinalRowsQuery& query) noexcept {
  // With room 50, a row of 20, 60 remaining, a repeated header of 15 and a frame of 700, the
  // answer is true; with 50 remaining it is false, as the rest fits here.
  constexpr double kTolerance = 0.001;
  return query.BelowFrameTop && query.LastRows > 0 && query.HeaderRowCount <= query.Row &&
         query.Row < query.BodyEnd && query.BodyEnd - query.Row == query.LastRows &&
         query.RowHeight <= query.Room + kTolerance && query.RemainingHeight > query.Room + kTolerance &&
         query.RemainingHeight + query.RepeatedHeaderHeight <= query.FrameHeight + kTolerance;
}

}  // namespace marlune::pdf
