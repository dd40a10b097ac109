#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Text runs that lay the given range of wrapped lines out again, so that the
// rest of a paragraph can continue in another frame: leading tabs, spaces and
// inline elements become runs of their own, a separator position of the line
// after a segment that ended at a word separator puts the absorbed space
// back, a line that ended at a word separator (or at preserved spaces it
// dropped) adds a space, a hard break adds a line feed and an empty line in
// the middle a line break.
std::vector<PdfTextRunPtr> BuildTextRunsFromWrappedLines(const std::vector<RichLine>& lines,
                                                         std::size_t first, std::size_t count);

// One run of the text in the segment's style, face, size, baseline and links.
// With the tab flag it takes the tab's leader and alignment (and a relative
// tab's position) from the segment's source tab run when it has one; without
// it, the segment's form field. With the footnote-reference flag the run of
// the segment's own text cites the segment's note.
PdfTextRunPtr BuildTextRunFromWrappedSegment(std::u16string_view text, const RichSeg& segment, bool withTab,
                                             bool withFootnoteReference = false);

// The run of the segment's inline element: a box made from a rule gives the
// rule back (so that it takes the width of its new line) in the segment's
// style; any other element a run of its own (a check box with the run that
// sizes it), showing the segment's form field.
PdfTextRunPtr BuildInlineRunFromWrappedSegment(const RichSeg& segment);

// The runs of the segment's leading spaces without its link: its whole
// spaces, then one space spaced to advance exactly the part of the leading
// advance that whole spaces do not cover.
void AppendPreservedSpaceRuns(std::vector<PdfTextRunPtr>& runs, const RichSeg& segment);

}  // namespace marlune::pdf
