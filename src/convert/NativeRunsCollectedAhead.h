#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

// Visible runs collected before the paragraph's content is converted (a
// table reads its cells' runs for their alignment, then converts the
// cells): while this collection is open on the thread, the next
// CollectNativeContentRuns of such a paragraph starts from the runs kept
// here instead of walking the paragraph again. Collections nest; the
// innermost is current.
class NativeRunsCollectedAhead {
 public:
  NativeRunsCollectedAhead();
  ~NativeRunsCollectedAhead();
  NativeRunsCollectedAhead(const NativeRunsCollectedAhead&) = delete;
  NativeRunsCollectedAhead& operator=(const NativeRunsCollectedAhead&) = delete;

  // GetNativeRuns(paragraph, false). Kept for the paragraph when the walk
  // meets no content control: projecting controls is all that tells those
  // runs from the ones its content is converted from.
  const std::vector<word::WordParagraph>& Collect(const word::WordParagraph& paragraph);

  // The runs an open collection keeps for the paragraph element, taken out
  // of it; none when no open collection keeps any.
  static std::optional<std::vector<word::WordParagraph>> Take(pugi::xml_node paragraph);

 private:
  struct NodeHash {
    std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
  };

  NativeRunsCollectedAhead* previous_;
  std::unordered_map<pugi::xml_node, std::vector<word::WordParagraph>, NodeHash> kept_;
  std::vector<word::WordParagraph> unkept_;
};

}  // namespace marlune::convert
