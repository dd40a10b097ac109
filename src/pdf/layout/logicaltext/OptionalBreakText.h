#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::pdf {

// Where the invisible anchors of an optional-break span stand: the origin
// of their baseline, and the width and size they are spread over (a width
// or size that is not positive writes one space at size 1).
struct OptionalBreakAnchor {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Size = 0;
};

// Whether a paragraph of these runs is one word broken only at zero-width
// spaces (U+200B): some run holds one, and no run holds white space or an
// inline element. It reads the whole paragraph, so a caller that paints a
// paragraph slice by slice asks once.
bool BreaksOnlyAtZeroWidthSpaces(const PdfRunList& runs);

// Such a paragraph reads back without the breaks: when no span is open and
// the lines' text without the breaks is not empty, this writes an
// ActualText span start with that text and an anchor in the regular face of
// the options' default font, and returns the text for the span's end.
// Nothing is written otherwise.
std::optional<std::u16string> TryBeginOptionalBreakText(std::string& content,
                                                        bool breaksOnlyAtZeroWidthSpaces,
                                                        const std::vector<RichLine>& lines, bool alreadyOpen,
                                                        PdfCreateOptions& options,
                                                        const OptionalBreakAnchor& anchor);

// Ends the span the text was opened with: a second anchor, then the span's
// end inside the anchor's saved graphics state, which it restores.
void EndOptionalBreakText(std::string& content, std::u16string_view actualText, PdfCreateOptions& options,
                          const OptionalBreakAnchor& anchor);

}  // namespace marlune::pdf
