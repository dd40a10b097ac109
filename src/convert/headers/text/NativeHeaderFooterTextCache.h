#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "convert/headers/text/NativeHeaderFooterText.h"
#include "core/CancellationToken.h"

namespace marlune::word {
class WordHeaderFooter;
}

namespace marlune::convert {

class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// The zone text of each story of one conversion, read once: the margin
// expansion and the configuration of every section that shows the story
// ask for it. It also remembers which stories had their diagnostics
// recorded, so a story shown by several sections warns once.
class NativeHeaderFooterTextCache {
 public:
  // The font map, list markers and export options (each may be null) serve
  // every story. A story's reading warnings are recorded when it is first
  // read with warnings: a side drawn as running stories reads without them,
  // since its stories record their own.
  NativeHeaderFooterTextCache(const NativeFontMap* fontMap, const NativeListMarkerLookup* listMarkers,
                              WordPdfExportOptions* options)
      : fontMap_(fontMap), listMarkers_(listMarkers), options_(options) {}

  const std::optional<NativeHeaderFooterText>& Get(const word::WordHeaderFooter* story,
                                                   const NativeDocumentDefaults& defaults,
                                                   const core::CancellationToken& token, bool recordWarnings);
  // True the first time it is asked for a story (for a story without a
  // root: for its relationship id), false after.
  bool FirstDiagnosis(const word::WordHeaderFooter& story);

 private:
  struct RootHash {
    std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
  };
  const NativeFontMap* fontMap_;
  const NativeListMarkerLookup* listMarkers_;
  WordPdfExportOptions* options_;
  struct Entry {
    std::optional<NativeHeaderFooterText> Text;
    bool WarningsRecorded = false;
  };
  std::unordered_map<pugi::xml_node, Entry, RootHash> texts_;
  std::unordered_set<pugi::xml_node, RootHash> diagnosed_;
  std::unordered_set<std::string> missingParts_;  // "header " or "footer " and the relationship id
};

}  // namespace marlune::convert
