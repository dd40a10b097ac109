#pragma once

#include <memory>
#include <optional>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "pdf/model/text/PdfHeadingStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// The size a heading paragraph declares (points): its paragraph mark's own
// positive size, else its style chain's positive size; none otherwise.
std::optional<double> ResolveNativeHeadingDeclaredFontSize(const word::WordParagraph& paragraph,
                                                           const NativeParagraphStyleDefaults& styleDefaults);

// The heading style of a Word heading paragraph of the level, from the
// paragraph's render style. Without declared sizes or line spacing the
// heading takes the level's base size (16, 13, then 12 pt), 1.18 lines and
// 24 / 5 pt spacing at level 1 (10 / 4 pt below); spacing that the
// paragraph or its style states is the render style's. A hanging first line
// pulls the left indent in; only bar tab stops are kept. Runs carry their
// own weight, so the heading adds none. The font is the first family of the
// style chain the font map knows; the font map may be null.
std::shared_ptr<pdf::PdfHeadingStyle> CreateNativeWordHeadingStyle(int level,
                                                                   const word::WordParagraph& paragraph,
                                                                   const pdf::PdfParagraphStyle& renderStyle,
                                                                   const NativeDocumentDefaults& defaults,
                                                                   const NativeFontMap* fontMap,
                                                                   const NativeParagraphFontMetrics& metrics);

}  // namespace marlune::convert
