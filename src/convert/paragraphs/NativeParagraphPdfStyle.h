#pragma once

#include <memory>
#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

class NativeFontMap;

// A paragraph's PDF style as its rendering builds it, with the font metrics
// of its runs that the style was made from.
struct NativeParagraphPdfStyle {
  std::shared_ptr<pdf::PdfParagraphStyle> Style;
  NativeParagraphFontMetrics Metrics;
};

// From the paragraph's visible runs: its font metrics, the style and its
// tab stops. The font map may be null.
NativeParagraphPdfStyle CreateNativeParagraphPdfStyle(const word::WordParagraph& paragraph,
                                                      const std::vector<word::WordParagraph>& runs,
                                                      const NativeDocumentDefaults& defaults,
                                                      const NativeFontMap* fontMap);
// The same over the paragraph's own content runs.
NativeParagraphPdfStyle CreateNativeParagraphPdfStyle(const word::WordParagraph& paragraph,
                                                      const NativeDocumentDefaults& defaults,
                                                      const NativeFontMap* fontMap);

}  // namespace marlune::convert
