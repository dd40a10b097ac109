#pragma once

#include <string_view>
#include <vector>

#include "convert/styles/NativeRunTextStyle.h"
#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

struct NativeHyperLinkDecision;

// Appends one piece of run text in its style: identifier joiners become
// break opportunities, and capitals and small capitals cut the text into
// pieces that each get their own size. Each piece is applied to the target's
// run defaults before its text is added; the caller resets them. Text of
// a hyperlink carries its link.
void AddNativeCasedText(pdf::PdfParagraph& target, std::u16string_view text,
                        const NativeResolvedTextStyle& style, const std::vector<word::WordTabStop>& tabStops,
                        int& tabCounter, const NativeHyperLinkDecision* link = nullptr);

}  // namespace marlune::convert
