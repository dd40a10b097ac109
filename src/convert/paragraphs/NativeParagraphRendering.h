#pragma once

#include <optional>

#include "convert/lists/NativeListMarkerLookup.h"
#include "convert/styles/NativeDocumentDefaults.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;

// Writes one Word paragraph into the flow: a section mark alone writes
// nothing, page and column breaks inside cut it into parts, an empty one
// takes its line as spacers, and any other becomes one paragraph block with
// its PDF style (tab stops included), alignment and default colour, filled
// run by run. A paragraph of a built-in heading style with visible text
// becomes a heading of its level instead. A list paragraph takes its level's
// indents and writes its marker (when not empty) in front of its text, in
// the column up to the body; it is never a heading. A body paragraph with
// text boxes writes them as panels between the pieces of its text (the
// lookup gives the markers of the boxes' own paragraphs). Options, font map
// and lookup may be null; next is the following element when it is a
// paragraph.
void RenderNativeParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                           WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const word::WordParagraph* next,
                           const std::optional<NativeListMarker>& listMarker = std::nullopt,
                           const NativeListMarkerLookup* listMarkers = nullptr);

}  // namespace marlune::convert
