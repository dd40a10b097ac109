#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// What a table's flow repeats at its page breaks: the table rows its
// summary rows copy, in order (only rows of the table).
struct TablePageSummaryState {
  std::vector<std::int32_t> Rows;
  // The footer rows are summary rows: the flow draws them at the breaks
  // and as the closing footer, never as ordinary last rows.
  bool FooterRowsSummarize = false;
};

// The summary rows of a table with rowCount rows whose footer rows start
// at footerStart: the style's page summary rows that copy a row of the
// table, then the footer rows when they summarise the pages. None for a
// table with neither, which is every table the Word converter makes.
std::optional<TablePageSummaryState> CreateTablePageSummaryState(const PdfTableStyle& style,
                                                                 std::int32_t rowCount,
                                                                 std::int32_t footerStart);

}  // namespace marlune::pdf
