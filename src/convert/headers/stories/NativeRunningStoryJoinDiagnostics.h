#pragma once

#include <cstdint>

#include "convert/document/NativeElementWalk.h"

namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// A running story is drawn again on every page and layout pass, so it says
// once, when it is made, which of its paragraphs keep their hidden marks as
// paragraph boundaries: one "native-hidden-paragraph-join-unsupported" per
// refused chain, source "header/footer", and per refused chain of a table
// cell (nested tables included), source "table cell". Nothing without
// options; the markers and the font map may be null.
void RecordNativeRunningStoryJoinDiagnostics(const NativeElementList& elements,
                                             const NativeListMarkerLookup* listMarkers,
                                             const NativeDocumentDefaults& defaults,
                                             const NativeFontMap* fontMap, WordPdfExportOptions* options);

// The cell chains of one table of a running story at the nesting depth
// (0 for a table of the story itself); a depth of 128 or more is the
// table nesting error.
void RecordNativeRunningTableJoinDiagnostics(word::WordTable& table,
                                             const NativeListMarkerLookup* listMarkers,
                                             const NativeDocumentDefaults& defaults,
                                             const NativeFontMap* fontMap, WordPdfExportOptions* options,
                                             std::int32_t depth);

}  // namespace marlune::convert
