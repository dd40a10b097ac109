#pragma once

#include "convert/headers/stories/NativeSectionStories.h"
#include "pdf/model/PdfPageSize.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class WordPdfExportOptions;

// Records the bar tab stops of a section's header and footer paragraphs
// (default, then first page, then even pages; header before footer), once
// per paragraph. A side drawn as text zones draws no rules, so every rule
// there counts as omitted; a running side omits only the rules of
// paragraphs it cannot draw as text. Nothing without options.
void RecordNativeRunningBarTabDiagnostics(const NativeSectionStories& headers,
                                          const NativeSectionStories& footers, WordPdfExportOptions* options,
                                          bool headerRunning, bool footerRunning,
                                          const pdf::PdfPageSize& page);

// Whether a running story's paragraph loses its bar-tab rules: a cell
// paragraph inside a text box, a section mark, a paragraph holding text
// boxes and nothing of its own beside them (on a page of that size), or
// one without text that shows only pictures.
bool NativeBarParagraphProjectionOmitsRule(const word::WordParagraph& paragraph, const pdf::PdfPageSize& page,
                                           const WordPdfExportOptions* options);

}  // namespace marlune::convert
