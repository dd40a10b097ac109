#pragma once

#include <optional>

namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// A body table written into the flow as one PDF table; a table without
// rows writes nothing. The options, the font map and the list markers may
// be null; the content width is the room the flow gives the table, in points.
void RenderNativeTable(INativePdfFlow& flow, word::WordTable& table, WordPdfExportOptions* options,
                       std::optional<double> contentWidth, const NativeDocumentDefaults& defaults,
                       const NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers);

}  // namespace marlune::convert
