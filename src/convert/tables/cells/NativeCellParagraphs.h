#pragma once

#include <functional>

#include "convert/tables/cells/NativeCellElements.h"

namespace marlune::word {
class WordParagraph;
class WordTableCell;
}  // namespace marlune::word

namespace marlune::convert {

// Whether the cell is merged into the one before it or above it.
bool ContinuesNativeCellMerge(const word::WordTableCell& cell);

// Every paragraph of a cell in document order, those of its nested tables
// in place (row by row, cell by cell); a cell that continues a merge gives
// none. A table nested 128 levels deep is an InvalidDataError.
// The cell's elements are enumerated only when it does not continue a merge.
void EnumerateNativeTableCellParagraphs(NativeCellElements& cell,
                                        const std::function<void(const word::WordParagraph&)>& visit);

}  // namespace marlune::convert
