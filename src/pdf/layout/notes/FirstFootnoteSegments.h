#pragma once

#include <vector>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/notes/PdfFootnote.h"

namespace marlune::pdf {

class TableBlock;

// Segments that carry footnote references, in citing order: what a
// reservation reads from the lines a placement will show.
using FootnoteSegments = std::vector<RichSeg>;

// One empty segment per distinct note, carrying only its reference, in the
// given order: whole blocks cite their notes through these, as lines do
// through their own segments.
FootnoteSegments FootnoteReferenceSegments(const std::vector<PdfFootnoteDefinitionPtr>& notes);
// The notes of the segments, in segment order (repeats kept).
std::vector<const PdfFootnoteDefinition*> CitedFootnotesOf(const FootnoteSegments& segments);

// What a block that ends a kept chain must bring onto the page first, laid
// out for width from x (on the page): the lines a paragraph
// cannot leave behind (all when kept together or too short to cut, else its
// orphan minimum), a heading's first line, the first line of a list's first
// item, a table's first legal fragment, and for a panel or a semantic group
// the first visual piece of its content. The segments of those lines that
// cite notes; none for other blocks.
FootnoteSegments FirstVisualFootnoteSegments(LayoutContext& context, const IPdfBlock& block, double width,
                                             double x);
// The same for the first block of the list that is not a flow marker.
FootnoteSegments FirstNestedFootnoteSegments(LayoutContext& context, const PdfBlockList& blocks, double width,
                                             double x);

// The footnote segments of the table's first legal fragment, standing from
// the cursor, before the table is laid out: none for a table without rows,
// columns or references; the placement errors of a table whose notes no page
// foot can follow.
FootnoteSegments GetFirstTableFootnoteSegments(LayoutContext& context, const TableBlock& table);

}  // namespace marlune::pdf
