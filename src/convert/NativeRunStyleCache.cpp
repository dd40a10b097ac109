/*
 * Resolves run styles on first request and keeps them for the paragraph, looked up by the run's
 * XML node.
 */
#include "convert/NativeRunStyleCache.h"

#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

const NativeResolvedTextStyle& NativeRunStyleCache::Get(const word::WordParagraph& run) {
  const pugi::xml_node key = run.Run();
  if (!key) {
    // Hyperlink, field and control facades have no run element of their own.
    uncached_ = ResolveNativeTextRunStyle(run, &paragraph_, defaults_, fontMap_);
    return uncached_;
  }
  auto found = styles_.find(key);
  if (found == styles_.end()) {
    found = styles_.emplace(key, ResolveNativeTextRunStyle(run, &paragraph_, defaults_, fontMap_)).first;
  }
  return found->second;
}

const std::u16string& NativeRunStyleCache::Text(const word::WordParagraph& run) {
  if (!run.Run()) return uncachedTexts_.emplace_back(run.Text());
  const pugi::xml_node source = run.ContentViewRun() ? run.ContentViewRun() : run.Run();
  auto found = texts_.find(source);
  if (found == texts_.end()) found = texts_.emplace(source, run.Text()).first;
  return found->second;
}

}  // namespace marlune::convert
