#pragma once

#include "convert/headers/stories/NativeSectionStories.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class WordPdfExportOptions;

// Tells how the wrapped pictures of a section's headers and footers are
// treated (default, then first page, then even pages; header before
// footer): on a running side a qualified picture is only checked against
// the page ("native-anchored-image-clipped", once per drawing); every other
// one is reported once per drawing as "native-anchored-image-wrap-approximated"
// for the bounded header/footer projection, with the reason it does not
// qualify. A running side leaves out paragraphs of merged-away cells.
// Nothing without options.
void RecordNativeRunningImageWrapDiagnostics(const word::WordSection& section,
                                             const NativeSectionStories& headers,
                                             const NativeSectionStories& footers,
                                             WordPdfExportOptions* options, bool headerRunning,
                                             bool footerRunning);

}  // namespace marlune::convert
