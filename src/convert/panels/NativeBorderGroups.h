#pragma once

#include "convert/paragraphs/NativeParagraphBorders.h"
#include "pdf/model/blocks/PdfPanelStyle.h"

namespace marlune::word {
class WordParagraph;
class WordDocument;
}  // namespace marlune::word

namespace marlune::convert {

struct NativeParagraphStyleDefaults;

// Consecutive sibling paragraphs with matching borders are one box: the top
// border above the first, the between border between them and the bottom
// border below the last.

enum class NativeBorderNeighbor { Previous, Next };

// The paragraph's element holds a page or column break.
bool HasNativeParagraphBorderFlowBreak(const word::WordParagraph& paragraph);
// The element holds a w:t with text.
bool HasNativeBorderGroupText(pugi::xml_node paragraph);
// A paragraph with text that is neither a table-of-contents heading, nor a
// list item, nor a holder of a text box.
bool CanJoinNativeParagraphBorderGroup(const word::WordParagraph& paragraph);
// The group's left edge: the left indent pulled in by a hanging first line
// (points); the right edge is the right indent.
double ResolveNativeParagraphBorderGroupLeft(const word::WordParagraph& paragraph,
                                             const NativeParagraphStyleDefaults& styleDefaults);
// Two sides look the same: both draw nothing, or they agree in style,
// shadow, frame, size, capped space and colour (ignoring case).
bool NativeParagraphBordersMatch(const NativeParagraphBorderSide& a, const NativeParagraphBorderSide& b);
// Whether the sibling paragraph on that side continues the paragraph's box.
bool HasNativeMatchingBorderNeighbor(const word::WordParagraph& paragraph, NativeBorderNeighbor side,
                                     const NativeParagraphBorders& borders);
// Turns the panel of a grouped paragraph into its piece of the box.
void JoinNativeParagraphBorderGroup(const word::WordParagraph& paragraph, pdf::PdfPanelStyle& panel,
                                    const NativeParagraphBorders& borders);

}  // namespace marlune::convert
