#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace marlune::pdf {

// The rows a table repeats at its page breaks (running totals, brought-
// forward lines): the page summary, drawn at the foot of every page the
// table continues from, below the repeated header on the page it continues
// on, and as the table's closing footer. A style carries it for a caller
// that sets it; the Word converter never does.
struct PdfTablePageSummary {
  // Per summary row in order, the zero-based table row whose cells and row
  // settings it copies, or a negative number when it copies none.
  std::vector<std::int32_t> Rows;
};

using PdfTablePageSummaryPtr = std::shared_ptr<const PdfTablePageSummary>;

}  // namespace marlune::pdf
