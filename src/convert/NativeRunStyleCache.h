#pragma once

#include <pugixml.hpp>
#include <unordered_map>

#include "convert/NativeRunTextStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The resolved styles of one paragraph's runs, so that the metrics and the
// emission of a paragraph resolve each run once. Keyed by the run element:
// views of one run share its properties and so its style.
class NativeRunStyleCache {
 public:
  NativeRunStyleCache(const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
                      const NativeFontMap* fontMap) noexcept
      : paragraph_(paragraph), defaults_(defaults), fontMap_(fontMap) {}

  const NativeResolvedTextStyle& Get(const word::WordParagraph& run);

 private:
  struct NodeHash {
    std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
  };

  const word::WordParagraph& paragraph_;
  const NativeDocumentDefaults& defaults_;
  const NativeFontMap* fontMap_;
  std::unordered_map<pugi::xml_node, NativeResolvedTextStyle, NodeHash> styles_;
  NativeResolvedTextStyle uncached_;
};

}  // namespace marlune::convert
