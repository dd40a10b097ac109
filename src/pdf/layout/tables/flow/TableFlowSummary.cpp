#include "pdf/layout/tables/flow/TableFlowState.h"

namespace marlune::pdf::table_flow {

double PageSummaryHeight(const TableFlowState& state) {
  if (!state.PageSummary) return 0;
  double height = 0;
  for (const std::int32_t row : state.PageSummary->Rows)
    height += state.Rows().Heights[static_cast<std::size_t>(row)] + GapAfter(state, row);
  return height;
}

void DrawPageSummaryRows(TableFlowState& state) {
  if (!state.PageSummary) return;
  // Drawn like a repeated header: what they show was placed (and its
  // notes reserved) with the rows they copy.
  for (const std::int32_t row : state.PageSummary->Rows)
    DrawTableRowSegment(state, row, false, 0, state.Rows().LineCounts[static_cast<std::size_t>(row)], true,
                        nullptr, state.Rows().Heights[static_cast<std::size_t>(row)]);
}

std::int32_t FlowRowCount(const TableFlowState& state) {
  return state.PageSummary && state.PageSummary->FooterRowsSummarize ? state.FooterStart : state.RowCount;
}

}  // namespace marlune::pdf::table_flow
