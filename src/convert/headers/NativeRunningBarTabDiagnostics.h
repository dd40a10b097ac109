#pragma once

#include "convert/headers/NativeSectionStories.h"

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
                                          bool headerRunning, bool footerRunning);

// Whether a running story's paragraph loses its bar-tab rules: a cell
// paragraph inside a text box, a section mark, a paragraph holding a text
// box, or one without text that shows only pictures.
bool NativeBarParagraphProjectionOmitsRule(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
