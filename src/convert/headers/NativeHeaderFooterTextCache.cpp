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
  return texts_.emplace(story->Root(), GetNativeHeaderFooterText(story, defaults, token)).first->second;
}

}  // namespace marlune::convert
