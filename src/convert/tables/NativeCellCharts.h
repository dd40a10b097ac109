#pragma once

#include <vector>

#include "pdf/model/PdfTableCell.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The charts of a cell's paragraphs (nested tables' included, as with its
// pictures), in order, as drawings stacked below the cell's text: each
// rendered as a chart in the body is, or its framed placeholder with the
// warning, aligned as its paragraph and fitted down to the cell's width. A
// cell that continues a merge has none.
std::vector<pdf::PdfTableCellDrawingPtr> PrepareNativeTableCellCharts(const word::WordTableCell& cell,
                                                                      WordPdfExportOptions* options);

}  // namespace marlune::convert
