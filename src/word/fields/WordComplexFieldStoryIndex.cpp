#include "word/fields/WordComplexFieldStoryIndex.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "word/fields/WordFieldStories.h"

namespace marlune::word {
namespace {
constexpr std::size_t kFirstSweep = 64;
}  // namespace

auto WordComplexFieldRunVisibility::StoryIndex::For(pugi::xml_node root) -> std::shared_ptr<StoryIndex> {
  // The indexes of every story asked for, across documents. An index whose
  // tree changed or went away is stale: it is replaced when its story is
  // asked for again, and stale ones are dropped whenever the table has
  // doubled, so that documents long closed hold no memory here. Never
  // destroyed: trees may go away while other statics are destroyed.
  struct StoryIndexes {
    std::mutex mutex;
    std::unordered_map<pugi::xml_node, std::shared_ptr<StoryIndex>, NodeHash> byRoot;
    std::size_t sweepAt = kFirstSweep;
  };
  static StoryIndexes& indexes = *new StoryIndexes;
  const std::lock_guard lock(indexes.mutex);
  const auto found = indexes.byRoot.find(root);
  if (found != indexes.byRoot.end() && !found->second->IsStale()) return found->second;
  auto index = std::make_shared<StoryIndex>(root);
  if (!core::ooxml::ElementChanges::Subscribe(root, *index)) {
    if (found != indexes.byRoot.end()) indexes.byRoot.erase(found);
    return nullptr;
  }
  if (found != indexes.byRoot.end()) {
    found->second = index;
    return index;
  }
  indexes.byRoot.emplace(root, index);
  if (indexes.byRoot.size() >= indexes.sweepAt) {
    std::erase_if(indexes.byRoot, [](const auto& entry) { return entry.second->IsStale(); });
    indexes.sweepAt = std::max(kFirstSweep, 2 * indexes.byRoot.size());
  }
  return index;
}

WordComplexFieldRunVisibility::StoryIndex::~StoryIndex() {
  core::ooxml::ElementChanges::Unsubscribe(*this);
}

bool WordComplexFieldRunVisibility::StoryIndex::TryGetPrefix(pugi::xml_node paragraph, FramePtr& prefix) {
  if (IsStale()) return false;
  if (const auto recorded = prefixes_.find(paragraph); recorded != prefixes_.end()) {
    prefix = recorded->second;
    return true;
  }
  while (!exhausted_) {
    const pugi::xml_node next = NextFieldStoryParagraph(root_, last_);
    if (!next) {
      exhausted_ = true;
      break;
    }
    last_ = next;
    prefixes_.emplace(next, state_.current_);
    if (next == paragraph) {
      prefix = state_.current_;
      state_.ObserveParagraphMarkers(next);
      return true;
    }
    state_.ObserveParagraphMarkers(next);
  }
  return false;
}

}  // namespace marlune::word
