#pragma once

namespace marlune::convert {

class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// What reading a story's zone text draws on: the document defaults, and the
// conversion's font map, list markers and export options (which receive
// the reading's warnings); each of the last three may be null.
struct NativeHeaderFooterTextSources {
  const NativeDocumentDefaults& Defaults;
  const NativeFontMap* FontMap = nullptr;
  const NativeListMarkerLookup* ListMarkers = nullptr;
  WordPdfExportOptions* Options = nullptr;
};

}  // namespace marlune::convert
