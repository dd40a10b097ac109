#pragma once

namespace marlune::word {
class WordSection;
}

namespace marlune::pdf {
class PdfPageBuilder;
}

namespace marlune::convert {

class NativeHeaderFooterTextCache;
class NativeRunningStoryDecisions;
struct NativeRunningStoryInputs;

// After the text zones of the page group: each side that goes running gets
// one running story per present variant at Word's header (or footer)
// distance; the text zones stay its fallback when no story of the side
// requires the running way. A side left to the text zones still gets a
// running story for each empty part, so the part keeps its line. Running
// footers without zone text keep a text projection.
void ConfigureNativeRunningHeaderFooter(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                        const NativeRunningStoryInputs& inputs,
                                        NativeRunningStoryDecisions& decisions,
                                        NativeHeaderFooterTextCache& texts);

}  // namespace marlune::convert
