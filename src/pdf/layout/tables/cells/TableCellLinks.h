#pragma once

#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"

namespace marlune::pdf {

// A cell may be one link as a whole (a URI or a named destination); its
// text then carries no links of its own, so that the cell's annotation is
// the only one over it.

// The cell's link URI or destination name is not empty.
bool HasCellLinkTarget(const TableCellLayout& cell);
// A run, segment or line with a link URI or destination of its own.
bool IsLinkedRun(const PdfTextRun& run);
bool IsLinkedSegment(const RichSeg& segment);
bool IsLinkedLine(const RichLine& line);

// The runs without their links when the cell is a link and some run has
// one; the list unchanged otherwise. Everything but the link is kept (a
// picture, note reference or field in a linked cell still shows).
PdfRunList StripRunLinksWhenCellLinked(const TableCellLayout& cell, const PdfRunList& runs);
// The same for laid-out lines: every segment without its link, each line
// keeping its placement.
std::vector<RichLine> StripRichLineLinksWhenCellLinked(const TableCellLayout& cell,
                                                       std::vector<RichLine> lines);

}  // namespace marlune::pdf
