#pragma once

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

// Visible runs collected before the paragraph's content is converted (the
// font registration walks every paragraph's runs before any content is
// converted; a table reads its cells' runs for their alignment, then
// converts the cells): while this collection is open on the thread, the
// next CollectNativeContentRuns of such a paragraph starts from the runs
// kept here instead of walking the paragraph again. Collections nest; the
// innermost is current. A conversion opens one of its own, and collections
// opened inside it reach no further out, so no runs cross a conversion.
class NativeRunsCollectedAhead {
 public:
  struct ForConversion {};

  NativeRunsCollectedAhead();
  explicit NativeRunsCollectedAhead(ForConversion);
  ~NativeRunsCollectedAhead();
  NativeRunsCollectedAhead(const NativeRunsCollectedAhead&) = delete;
  NativeRunsCollectedAhead& operator=(const NativeRunsCollectedAhead&) = delete;

  // GetNativeRuns(paragraph, false). Kept for the paragraph when the walk
  // meets no content control: projecting controls is all that tells those
  // runs from the ones its content is converted from. Runs an enclosing
  // collection keeps for the paragraph move here instead of a new walk.
  const std::vector<word::WordParagraph>& Collect(const word::WordParagraph& paragraph);

  // Hands the current collection the runs GetNativeRuns gave for the
  // paragraph, when a collection is open, keeps none for it yet, and the
  // walk met no content control; otherwise the runs are dropped.
  static void Offer(const word::WordParagraph& paragraph, std::vector<word::WordParagraph>&& runs,
                    bool visitedControl);

  // The runs an open collection keeps for the paragraph element, taken out
  // of it; none when no open collection keeps any.
  static std::optional<std::vector<word::WordParagraph>> Take(pugi::xml_node paragraph);
  // The same runs left where they are, for a look ahead of the paragraph's
  // conversion; null when no open collection keeps any.
  static const std::vector<word::WordParagraph>* Find(pugi::xml_node paragraph);

 private:
  // The runs the first collection from `collection` outwards keeps for the
  // paragraph element, taken out of it.
  static std::optional<std::vector<word::WordParagraph>> TakeFrom(NativeRunsCollectedAhead* collection,
                                                                  pugi::xml_node paragraph);

  struct NodeHash {
    std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
  };

  NativeRunsCollectedAhead* previous_;
  // The previous collection, unless this one belongs to a conversion.
  NativeRunsCollectedAhead* enclosing_;
  std::unordered_map<pugi::xml_node, std::vector<word::WordParagraph>, NodeHash> kept_;
  std::vector<word::WordParagraph> unkept_;
};

}  // namespace marlune::convert
