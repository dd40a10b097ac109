#include <algorithm>

#include "pdf/layout/tables/PreparedTableRowSegments.h"
#include "pdf/layout/tables/flow/TableFlowState.h"

namespace marlune::pdf::table_flow {

double GetRequiredSegmentHeight(TableFlowState& state, std::int32_t row, std::int32_t startLine, bool whole) {
  if (whole) {
    return state.HeldRows.StartsGroup(row) ? HeldRowGroupHeight(state, row) : state.Rows().Heights[row];
  }
  // Without footnotes the first line alone must fit.
  return MeasurePreparedTableRowSegmentHeight(state.Geometry.RowsView(), row, startLine, 1, false);
}

bool CanRepeatHeaderWithSegment(TableFlowState& state, std::int32_t row, std::int32_t startLine, bool whole) {
  return state.HeadersRepeat && row >= state.HeaderRowCount &&
         GetRequiredSegmentHeight(state, row, startLine, whole) + state.RepeatHeaderHeight <=
             Room(state) + kTolerance;
}

void ApplyTablePageContinuationSpacing(TableFlowState& state, double required) {
  const double spacing = state.Style().PageContinuationSpacingBefore().ToPoints();
  if (spacing <= 0 || BelowFrameStart(state)) return;
  const double applied = std::min(spacing, std::max(0.0, Room(state) - required));
  if (applied > kTolerance) state.Context->y -= applied;
}

void DrawRepeatHeaders(TableFlowState& state) {
  for (std::int32_t row = 0; row < state.RepeatHeaderRowCount; ++row)
    DrawTableRowSegment(state, row, true, 0, state.Rows().LineCounts[row], true);
}

}  // namespace marlune::pdf::table_flow
