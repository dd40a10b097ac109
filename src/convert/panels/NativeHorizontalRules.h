#pragma once

#include <string>
#include <vector>

#include "convert/paragraphs/NativeParagraphBorders.h"
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// A paragraph whose only border is the top or the bottom one shows a rule
// above or below its text rather than a box; an empty paragraph with only a
// bottom border is that rule alone.

// No text, no picture, shape or text box, and only a bottom border.
bool IsNativeHorizontalRuleParagraph(const word::WordParagraph& paragraph,
                                     const std::vector<word::WordParagraph>& runs,
                                     const std::u16string& text);
// The rule of the bottom border, with the paragraph's spacing around it;
// none when the bottom side draws nothing.
pdf::PdfHorizontalRuleStylePtr CreateNativeHorizontalRuleStyle(const word::WordParagraph& paragraph,
                                                               const pdf::PdfParagraphStyle& style);
// The rule above a paragraph whose only border is the top one and that does
// not keep it in a panel; it keeps with the paragraph.
pdf::PdfHorizontalRuleStylePtr CreateNativeTopBorderRuleStyle(const word::WordParagraph& paragraph,
                                                              const pdf::PdfParagraphStyle& style);
// As above, with the paragraph's effective borders already read.
pdf::PdfHorizontalRuleStylePtr CreateNativeTopBorderRuleStyle(const word::WordParagraph& paragraph,
                                                              const NativeParagraphBorders& borders,
                                                              const pdf::PdfParagraphStyle& style);
// The rule below a paragraph whose only border is the bottom one and that
// does not keep it in a panel.
pdf::PdfHorizontalRuleStylePtr CreateNativeBottomBorderRuleStyle(const word::WordParagraph& paragraph,
                                                                 const pdf::PdfParagraphStyle& style);
// As above, with the paragraph's effective borders already read.
pdf::PdfHorizontalRuleStylePtr CreateNativeBottomBorderRuleStyle(const word::WordParagraph& paragraph,
                                                                 const NativeParagraphBorders& borders,
                                                                 const pdf::PdfParagraphStyle& style);

}  // namespace marlune::convert
