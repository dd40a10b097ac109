#pragma once

#include <vector>

#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/tables/PdfTableCell.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class WordPdfExportOptions;

// Appends the charts of a cell paragraph's runs, in order, as drawings
// stacked below the cell's text: each rendered as a chart in the body is,
// or its framed placeholder with the warning, standing where alignment (its
// paragraph's) puts it and fitted down to the cell's width.
void AddNativeTableCellCharts(std::vector<pdf::PdfTableCellDrawingPtr>& drawings,
                              const std::vector<word::WordParagraph>& runs, pdf::PdfAlign alignment,
                              WordPdfExportOptions* options);

}  // namespace marlune::convert
