#pragma once

#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::convert {

// Whether b can continue a's text as one run: plain text on both (no
// inline element, link, note reference, tab or line break), the same form
// field and the same formatting (sizes within 0.001 point, families
// without regard to case).
bool CanMergeNativeCellTextRuns(const pdf::PdfTextRun& a, const pdf::PdfTextRun& b);

// Appends run, or joins its text to the list's last run when the two can be
// merged.
void AddOrMergeNativeCellTextRun(pdf::PdfRunList& runs, const pdf::PdfTextRunPtr& run);

// The runs with every mergeable neighbour joined, in order.
pdf::PdfRunList MergeNativeCellTextRuns(const pdf::PdfRunList& runs);

}  // namespace marlune::convert
