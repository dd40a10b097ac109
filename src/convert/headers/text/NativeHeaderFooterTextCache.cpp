#include "convert/headers/text/NativeHeaderFooterTextCache.h"

#include "convert/headers/text/NativeHeaderFooterParagraphText.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {

const std::optional<NativeHeaderFooterText>& NativeHeaderFooterTextCache::Get(
    const word::WordHeaderFooter* story, const NativeDocumentDefaults& defaults,
    const core::CancellationToken& token, bool recordWarnings) {
  static const std::optional<NativeHeaderFooterText> kNone;
  if (story == nullptr) return kNone;
  const bool warn = recordWarnings && options_ != nullptr;
  const auto found = texts_.find(story->Root());
  if (found != texts_.end() && (found->second.WarningsRecorded || !warn)) return found->second.Text;
  // A story read first for a running side and then for a text-zone side is
  // read again, so that the zones' warnings are said.
  const NativeHeaderFooterTextSources sources{defaults, fontMap_, listMarkers_, warn ? options_ : nullptr};
  Entry entry{GetNativeHeaderFooterText(story, sources, token), warn};
  if (found != texts_.end()) return (found->second = std::move(entry)).Text;
  return texts_.emplace(story->Root(), std::move(entry)).first->second.Text;
}

bool NativeHeaderFooterTextCache::FirstDiagnosis(const word::WordHeaderFooter& story) {
  // Stories without a root stand for references that reached no part: one
  // per kind and relationship id, however many sections name it.
  if (!story.Root())
    return missingParts_
        .insert((story.IsHeader() ? "header " : "footer ") + story.RelationshipId().value_or(""))
        .second;
  return diagnosed_.insert(story.Root()).second;
}

}  // namespace marlune::convert
