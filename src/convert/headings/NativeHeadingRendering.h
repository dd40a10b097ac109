#pragma once

#include <optional>
#include <string_view>

#include "convert/document/INativePdfFlow.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// Writes a heading paragraph as one heading of the level through the flow,
// in the heading style made from its render style; build adds its runs. A
// positive first-line indent comes first as an empty inline spacer of that
// width. A blank heading text writes nothing. The font map may be null.
// Shaded headings are drawn like others, without their fill.
void RenderNativeHeading(INativePdfFlow& flow, int level, std::u16string_view headingText,
                         const INativePdfFlow::ParagraphBuild& build, pdf::PdfAlign alignment,
                         const std::optional<core::OfficeColor>& color, const word::WordParagraph& paragraph,
                         const pdf::PdfParagraphStyle& renderStyle, const NativeDocumentDefaults& defaults,
                         const NativeFontMap* fontMap, const NativeParagraphFontMetrics& metrics);

}  // namespace marlune::convert
