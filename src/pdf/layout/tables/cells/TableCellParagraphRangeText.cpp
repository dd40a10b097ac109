#include "pdf/layout/tables/cells/TableCellParagraphRangeText.h"

namespace marlune::pdf {

std::string ToString(const TableCellParagraphRange& range) {
  return std::string("TableCellParagraphRange { Paragraph = ") +
         (range.Paragraph ? "PdfTableCellParagraph" : "") +
         ", StartLine = " + std::to_string(range.StartLine) +
         ", LineCount = " + std::to_string(range.LineCount) + " }";
}

}  // namespace marlune::pdf
