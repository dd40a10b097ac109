#pragma once

#include "convert/NativeDocumentDefaults.h"
#include "convert/NativeParagraphStyle.h"
#include "pdf/model/PdfParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;

// A paragraph with nothing to show still takes its line: its spacing
// before, one spacer of its line height and its spacing after (the style's,
// else the document default); with bar tab stops one paragraph holding the
// mark's strut, so that the bars are drawn. A hidden paragraph mark takes
// nothing. The font map may be null.
void RenderNativeEmptyParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                const pdf::PdfParagraphStyle& style, const NativeDocumentDefaults& defaults,
                                const NativeParagraphFontMetrics& metrics, const NativeFontMap* fontMap);

}  // namespace marlune::convert
