#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pdf/layout/tables/TableCellLayout.h"
#include "pdf/layout/tables/TableCellTextLayout.h"

namespace marlune::pdf {

// Where a row of a table may be cut between two of its lines. A fragment
// shows lineCount lines from startLine; its boundary is the line after it.
// The paragraphs of a cell decide: a boundary right after a paragraph that
// keeps with the next one (but the cell's last) is refused, and so is one
// inside a paragraph that keeps its lines together and fits a frame, or
// that leaves fewer than two lines of a widow-controlled paragraph on
// either side. With firstFragment, a first fragment of a single line is
// refused for a cell without paragraphs or with a paragraph whose widow
// control is unset.
struct TableRowFragment {
  int StartLine = 0;
  int LineCount = 0;
  bool FirstFragment = false;
  // Points: a kept paragraph no taller than this (+0.001) is not cut.
  double FrameHeight = 0;
};

// One cell's text; a cell with no more lines than the boundary imposes nothing.
bool IsTableCellFragmentBoundaryAllowed(const TableCellTextLayout& layout, const TableRowFragment& fragment);

// A row's text layouts by grid column, each cell at its first column; a
// missing layout imposes nothing.
using TableRowTextLayouts = std::vector<TableCellTextLayoutPtr>;

bool IsTableRowFragmentBoundaryAllowed(const TableRowTextLayouts& layouts,
                                       std::span<const TableCellLayout> cells,
                                       const TableRowFragment& fragment);

// The largest count from the fragment's line count down to 1 whose boundary
// is allowed; without one, 0 when strict, else the line count.
int LimitTableRowFragmentToParagraphBoundaries(const TableRowTextLayouts& layouts,
                                               std::span<const TableCellLayout> cells,
                                               const TableRowFragment& fragment, bool strict);
// The same for one cell's text alone.
int LimitTableCellFragmentToParagraphBoundaries(const TableCellTextLayout& layout,
                                                const TableRowFragment& fragment, bool strict);

}  // namespace marlune::pdf
