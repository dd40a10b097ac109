#pragma once

#include <cstdint>
#include <span>

#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/layout/tables/rows/PreparedFlowTableRows.h"

namespace marlune::pdf {

// Where a row (or one merged cell) may be cut between two fragments of a
// table, by the pagination settings of its cell paragraphs.

// A fragment of LineCount lines from StartLine, cut after its last line.
struct TableFragmentBoundary {
  std::int32_t StartLine = 0;
  std::int32_t LineCount = 0;
  // A paragraph that keeps its lines together is not cut when it is no
  // taller than this (+0.001): the height of a whole frame.
  double KeepHeight = 0;
  // The row's first fragment: one line from line 0 alone is refused for a
  // cell without paragraphs or with a paragraph whose widow control is unset.
  bool FirstFragment = false;
};

// Whether the cell's text may be cut there: never right after a paragraph
// that keeps with the next (unless it is the last), inside a kept paragraph
// that fits KeepHeight, or leaving fewer than two lines of a paragraph with
// widow control on either side. A cell whose text ends at or before the cut
// imposes nothing.
bool IsTableCellFragmentBoundaryAllowed(const TableCellTextLayout& text,
                                        const TableFragmentBoundary& boundary);
// The same for every cell of the prepared row.
bool IsTableRowFragmentBoundaryAllowed(const PreparedFlowTableRows& rows, std::int32_t row,
                                       std::span<const TableCellLayout> cells,
                                       const TableFragmentBoundary& boundary);

// The largest count from boundary.LineCount down to 1 after which the cut is
// allowed; when none is, 0 if strict, else boundary.LineCount.
std::int32_t LimitTableCellFragmentToParagraphBoundaries(const TableCellTextLayout& text,
                                                         const TableFragmentBoundary& boundary, bool strict);
std::int32_t LimitTableRowFragmentToParagraphBoundaries(const PreparedFlowTableRows& rows, std::int32_t row,
                                                        std::span<const TableCellLayout> cells,
                                                        const TableFragmentBoundary& boundary, bool strict);

}  // namespace marlune::pdf
