#pragma once

#include <functional>

#include "core/CancellationToken.h"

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
void EnumerateNativeTableCellParagraphs(const word::WordTableCell& cell, const core::CancellationToken& token,
                                        const std::function<void(const word::WordParagraph&)>& visit);

}  // namespace marlune::convert
