#pragma once

#include <string_view>

#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// A cell list item's marker runs, written in front of its text, and how far
// its first line starts earlier (points, never negative) so that a centred
// marker centres on the first-line position and a right-aligned one ends
// there.
struct NativeCellListMarker {
  double AnchorShift = 0;
  pdf::PdfRunList Runs;
};

// The marker in the paragraph's text style over the cell's table style
// (defaults are the cell's), then its suffix: a space, nothing, or for a tab
// an invisible spacer up to the next tab stop, the hanging indent or the
// next default tab position. leftIndent and firstLineIndent are the cell
// paragraph's (points) before the shift. Without list information the
// marker and one space, unshifted.
NativeCellListMarker CreateNativeCellListMarkerRuns(std::u16string_view marker,
                                                    const word::WordParagraph& paragraph,
                                                    const NativeDocumentDefaults& defaults, double leftIndent,
                                                    double firstLineIndent, const NativeFontMap* fontMap);

// Appends an empty text spacer of the width (points); nothing for 0.01 pt
// or less.
void AddNativeCellListSpacer(pdf::PdfRunList& runs, double width);

}  // namespace marlune::convert
