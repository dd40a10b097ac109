#pragma once

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;

// The height of one line of the paragraph (points): its line spacing for
// its layout font size, 0 when that gives no positive finite height.
double ResolveNativeParagraphLineBoxHeight(const word::WordParagraph& paragraph,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeParagraphFontMetrics& metrics);

// A paragraph with nothing to show still takes its line: its spacing
// before, one spacer of its line height and its spacing after (the style's,
// else the document default); with bar tab stops one paragraph holding the
// mark's strut, so that the bars are drawn. A hidden paragraph mark takes
// nothing. The font map may be null.
void RenderNativeEmptyParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                const pdf::PdfParagraphStyle& style, const NativeDocumentDefaults& defaults,
                                const NativeParagraphFontMetrics& metrics, const NativeFontMap* fontMap);

}  // namespace marlune::convert
