#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "word/lists/WordListInfo.h"
#include "word/lists/WordListStories.h"
#include "word/lists/WordParagraphReference.h"

namespace marlune::word {

class WordDocument;

// The marker a list paragraph carries, with what it was built from.
struct ResolvedListMarker {
  // After symbol-font normalisation; empty for a level without a marker.
  std::u16string Text;
  std::int32_t Level = 0;
  // The number the paragraph got at its level.
  std::int32_t Index = 0;
  bool SymbolRemapped = false;
  ListInfo Info;
};

using ResolvedListMarkers = ParagraphReferenceMap<ResolvedListMarker>;

namespace WordDocumentTraversal {

inline constexpr std::size_t kMaxListMarkerBudget = 4'194'304;

// The markers of every list paragraph of the stories: "•" for picture
// bullets and bullet levels without level text, the level text for bullet
// levels, the level text with its counters for numbered levels, nothing for
// levels without a marker; each normalised for its marker font. A marker
// above 4,096 characters, or more than 4,194,304 characters in all, is an
// InvalidDataError; no partial result is kept.
ResolvedListMarkers BuildResolvedListMarkers(WordDocument& document,
                                             const std::vector<WordListStory>& stories,
                                             const core::CancellationToken& token);

// The distinct picture bullet ids of the markers, in first-seen order.
template <typename Markers>
std::vector<std::int32_t> GetPictureBulletFallbackIds(const Markers& markers) {
  std::vector<std::int32_t> ids;
  for (const ResolvedListMarker* marker : markers) {
    const auto& id = marker->Info.PictureBulletId;
    if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
  }
  return ids;
}

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
