#pragma once

#include <cstddef>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// A nested table of a cell flow is cut into units between its rows, so that
// the cell may go on to the next page inside it, when its rows are all its
// height: no row spans, no repeated header rows, no caption, no spacing
// around it or at a continuation. The rows it keeps together on its first
// and its last page form one unit each. Its geometry is prepared at the
// frame's content width and shared by its units. Other tables stay one
// unit. The 100,000-unit limit holds.
void CutContainedTablesIntoRows(LayoutContext& context, FootnoteStory& story);

// Paints the rows of units [start, start + count), which hold one table's
// consecutive rows, as one fragment of that table from y down
// (x from the left margin of the current options); y is left below them.
void PaintContainedTableRows(LayoutContext& context, const FootnoteStory& story, std::size_t start,
                             std::size_t count, double& y);

// The units from start that continue the run of rows of start's table.
std::size_t CountContainedTableRowUnits(const FootnoteStory& story, std::size_t start, std::size_t end);

}  // namespace marlune::pdf
