#pragma once

#include <optional>
#include <pugixml.hpp>
#include <unordered_map>

#include "convert/headers/NativeHeaderFooterText.h"
#include "core/CancellationToken.h"

namespace marlune::word {
class WordHeaderFooter;
}

namespace marlune::convert {

struct NativeDocumentDefaults;

// The zone text of each story of one conversion, read once: the margin
// expansion and the configuration of every section that shows the story
// ask for it.
class NativeHeaderFooterTextCache {
 public:
  const std::optional<NativeHeaderFooterText>& Get(const word::WordHeaderFooter* story,
                                                   const NativeDocumentDefaults& defaults,
                                                   const core::CancellationToken& token);

 private:
  struct RootHash {
    std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
  };
  std::unordered_map<pugi::xml_node, std::optional<NativeHeaderFooterText>, RootHash> texts_;
};

}  // namespace marlune::convert
