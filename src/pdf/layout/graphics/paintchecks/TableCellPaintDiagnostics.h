#pragma once

#include <cstdint>
#include <string>

#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"

namespace marlune::pdf {

// What a painted fragment of a flowing table cell had to leave out, said
// once per finding at the cell's box as "PdfTableCell[row,column]": lines
// of text below the authored cell height ("table-cell-content-clipped"), a
// visible picture on such a line ("table-cell-inline-paint-omitted"), and
// the first line of a no-wrap cell wider than the paint the cell can
// show ("table-cell-content-clipped" with both widths). Cells that hold
// blocks or turn their text are checked by their own painters. Nothing
// without a report.
void ReportFlowTableCellDiagnostics(LayoutContext& context, const FlowTableCellPaint& paint,
                                    const FlowTableCellTextFrame& frame);

// The place a table cell's findings name: "PdfTableCell[row,column]".
std::string TableCellPaintLabel(std::int32_t row, std::int32_t column);

// Writes a cell's lines cut to `clip`, with their paint checked against
// that clip (which cuts) where a report is attached.
void WriteCheckedTableCellParagraph(LayoutContext& context, RichParagraphPaintRequest& request,
                                    std::int32_t row, std::int32_t column, const RichParagraphClip& clip);

}  // namespace marlune::pdf
