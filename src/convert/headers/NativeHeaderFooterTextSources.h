#pragma once

namespace marlune::convert {

class NativeFontMap;
class NativeListMarkerLookup;
struct NativeDocumentDefaults;

// What reading a story's zone text draws on: the document defaults, and the
// conversion's font map and list markers (either may be null).
struct NativeHeaderFooterTextSources {
  const NativeDocumentDefaults& Defaults;
  const NativeFontMap* FontMap = nullptr;
  const NativeListMarkerLookup* ListMarkers = nullptr;
};

}  // namespace marlune::convert
