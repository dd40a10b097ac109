#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// Lays one table of the page flow out across pages: its caption, then its
// rows frame by frame under the keep-together and keep-with-next rules and
// the first-page and last-page body row minimums, splitting rows that may
// break at legal line boundaries, repeating the header rows on every
// continuation frame and letting merged cells flow across frames. Leaves
// the cursor below the table and its spacing after (where it began for a
// table that takes no flow space and ends on its first page). next is the
// block that follows (null at the end). Content no frame can hold is an
// ArgumentError; floating tables, and tables whose cells hold blocks where
// their flow cannot stand, are NotSupportedErrors; a cancelled pass stops
// at the next row. A cell that holds blocks flows them in its box, the row
// breaking between their lines and blocks.
void RenderTableFlowBlock(LayoutContext& context, const TableBlock& table, const IPdfBlock* next,
                          const PdfBlockList& blocks, std::size_t index);

}  // namespace marlune::pdf
