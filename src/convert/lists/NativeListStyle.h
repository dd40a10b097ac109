#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "pdf/model/blocks/PdfListStyle.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "word/lists/WordListInfo.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// The PDF list style of a list paragraph: the marker hangs at the marker
// start (left indent less the hanging indent) in a column as wide as the
// hanging indent, in the level's marker font, size, colour, weight and
// alignment; sizes, line spacing, spacing and keep flags are those of the
// paragraph's own PDF style. undeclaredSpacingAfter says that its spacing
// after is the undeclared document default (the item spacing is then left to
// the layout unless there is spacing before).
pdf::PdfListStylePtr CreateNativeListStyle(const word::WordParagraph& paragraph, std::u16string_view marker,
                                           const word::ListInfo& info, const NativeDocumentDefaults& defaults,
                                           const NativeResolvedTextStyle& textStyle,
                                           const NativeFontMap* fontMap,
                                           const pdf::PdfParagraphStyle& paragraphStyle,
                                           bool undeclaredSpacingAfter);

// Whether two items can share one list block: equal sizes, indents, marker
// settings, spacing, colours and keep flags (lengths within 0.001 pt, family
// names ignoring case).
bool NativeListStylesEquivalent(const pdf::PdfListStyle* a, const pdf::PdfListStyle* b);
bool NativeLineSpacingsEquivalent(const pdf::PdfLineSpacing* a, const pdf::PdfLineSpacing* b);
// Both absent, or both present and less than 0.001 apart.
bool NullableDoubleEquals(std::optional<double> a, std::optional<double> b);

// A copy with item spacing 0 when every pair of consecutive paragraphs drops
// its spacing through contextual spacing; the style itself otherwise.
pdf::PdfListStylePtr ApplyNativeListContextualItemSpacing(
    const pdf::PdfListStylePtr& style, const std::vector<const word::WordParagraph*>& paragraphs);
// Both paragraphs without contextual spacing, or both with it and one style.
bool NativeListContextualSpacingEquivalent(const word::WordParagraph& a, const word::WordParagraph& b);

}  // namespace marlune::convert
