#pragma once

#include "convert/headers/NativeSectionStories.h"

namespace marlune::convert {

class WordPdfExportOptions;

// Records the bar tab stops of a section's header and footer paragraphs
// (default, then first page, then even pages; header before footer), once
// per paragraph. A side drawn as text zones draws no rules, so every rule
// there counts as omitted. Nothing without options.
void RecordNativeRunningBarTabDiagnostics(const NativeSectionStories& headers,
                                          const NativeSectionStories& footers, WordPdfExportOptions* options);

}  // namespace marlune::convert
