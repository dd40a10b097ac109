#pragma once

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// Whether any cell of the table holds blocks (nested tables, paragraphs
// laid out in order).
bool HasContainedCellBlocks(const TableBlock& table);

// Refuses, with a NotSupportedError, a table whose cells hold blocks where
// their flow cannot be laid out: in running content or a column flow, on a
// page with floating tables or wrapped pictures, with a caption, outside
// the inline flow or with shrinking text, with a cell spanning rows, in a
// row of fixed height, or in a cell that is turned, does not wrap, shrinks
// its text or holds pictures, or whose paragraphs hold an anchored canvas
// or form fields.
void RefuseUnsupportedContainedCells(const LayoutContext& context, const TableBlock& table,
                                     const PdfTableStyle& style);

}  // namespace marlune::pdf
