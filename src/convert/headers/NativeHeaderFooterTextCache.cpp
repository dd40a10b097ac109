/*
 * Finds a story's zone text by the story's root node, reading it on the first request and
 * returning the stored result afterwards, even when that result is none.
 */
#include "convert/headers/NativeHeaderFooterTextCache.h"

#include "convert/headers/NativeHeaderFooterParagraphText.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {

const std::optional<NativeHeaderFooterText>& NativeHeaderFooterTextCache::Get(
    const word::WordHeaderFooter* story, const NativeDocumentDefaults& defaults,
    const core::CancellationToken& token) {
  static const std::optional<NativeHeaderFooterText> kNone;
  if (story == nullptr) return kNone;
  const auto found = texts_.find(story->Root());
  if (found != texts_.end()) return found->second;
  const NativeHeaderFooterTextSources sources{defaults, fontMap_, listMarkers_, options_};
  // References to unordered_map elements survive later inserts, so the returned one stays valid
  // while the entry exists.
  return texts_.emplace(story->Root(), GetNativeHeaderFooterText(story, sources, token)).first->second;
}

bool NativeHeaderFooterTextCache::FirstDiagnosis(const word::WordHeaderFooter& story) {
  return diagnosed_.insert(story.Root()).second;
}

}  // namespace marlune::convert
