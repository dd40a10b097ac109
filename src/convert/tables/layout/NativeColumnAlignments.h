#pragma once

#include <optional>
#include <vector>

#include "convert/runs/NativeRunsCollectedAhead.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/tables/PdfTableCellKey.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

struct NativeTableLayout;

// The alignment every paragraph of the cell that shows text agrees on
// (left, centre or right from w:jc); left when they differ or none shows
// text. The paragraphs' runs are collected into runs, where the cells'
// conversion finds them.
pdf::PdfAlign GetNativeCellHorizontalAlignment(const word::WordTableCell& cell,
                                               NativeRunsCollectedAhead& runs);

// The alignments of a table's cells and columns.
struct NativeTableAlignments {
  // Per grid column the horizontal and vertical alignment all its cells
  // agree on (a cell without w:vAlign disagrees with every other); each list
  // only when some column is not left (top).
  std::optional<std::vector<pdf::PdfAlign>> Columns;
  std::optional<std::vector<pdf::PdfCellVerticalAlign>> VerticalColumns;
  // The cells whose paragraphs agree on centre or right.
  pdf::PdfTableCellAlignMap Cells;
};

NativeTableAlignments CreateNativeTableAlignments(const NativeTableLayout& layout,
                                                  NativeRunsCollectedAhead& runs);

}  // namespace marlune::convert
