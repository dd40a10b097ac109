#pragma once

namespace marlune::word {
class WordHeaderFooter;
class WordSection;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfCreateOptions;
class PdfPageBuilder;
}  // namespace marlune::pdf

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

// A side left to the text zones: each empty part of its present variants
// runs as an empty story that keeps its line and distance; the side's
// running contents keep their distance when empty and may fall back to
// text. Footers without zone text keep a text projection.
void ConfigureNativeImplicitRunningStories(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                           const NativeRunningStoryInputs& inputs,
                                           NativeHeaderFooterTextCache& texts, bool footer);

// The running content of each present story (default, first, even) keeps
// its distance when it renders nothing.
void ReserveNativeEmptyRunningContentDistances(pdf::PdfCreateOptions& options, bool header,
                                               const word::WordHeaderFooter* defaultStory,
                                               const word::WordHeaderFooter* firstStory,
                                               const word::WordHeaderFooter* evenStory);

}  // namespace marlune::convert
