/*
 * Lists the rows that a table's page summaries copy, the style's own choice first and the footer
 * rows after it, and returns nothing when the list stays empty.
 */
#include "pdf/layout/tables/flow/TablePageSummary.h"

#include <algorithm>

namespace marlune::pdf {

std::optional<TablePageSummaryState> CreateTablePageSummaryState(const PdfTableStyle& style,
                                                                 std::int32_t rowCount,
                                                                 std::int32_t footerStart) {
  TablePageSummaryState state;
  if (style.PageSummary) {
    // A summary row that copies no row of the table has nothing to show.
    for (const std::int32_t row : style.PageSummary->Rows)
      if (row >= 0 && row < rowCount) state.Rows.push_back(row);
  }
  // Without footer rows the start equals the row count, so the flag stays false even if the style
  // asks for it.
  state.FooterRowsSummarize = style.FooterRowsSummarizePages && footerStart < rowCount;
  // A footer row that the style also lists is added twice.
  if (state.FooterRowsSummarize)
    for (std::int32_t row = std::max(0, footerStart); row < rowCount; ++row) state.Rows.push_back(row);
  if (state.Rows.empty()) return std::nullopt;
  return state;
}

}  // namespace marlune::pdf
