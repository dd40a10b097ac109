#pragma once

#include <atomic>
#include <memory>
#include <pugixml.hpp>

#include "core/ooxml/ElementChanges.h"
#include "word/fields/WordComplexFieldRunVisibility.h"

namespace marlune::word {

// The fields open at the start of each paragraph of one story of a part,
// found as far as they were asked for: a story asked for paragraph by
// paragraph is walked once, not once per paragraph. Any change of the
// part's tree makes the index stale; the next question for the story
// builds a fresh one. Used where no conversion cache is installed.
class WordComplexFieldRunVisibility::StoryIndex final : public core::ooxml::ElementChangeListener {
 public:
  // The story's index; none when the story lies in no part tree.
  static std::shared_ptr<StoryIndex> For(pugi::xml_node root);

  explicit StoryIndex(pugi::xml_node root) noexcept : root_(root) {}
  StoryIndex(const StoryIndex&) = delete;
  StoryIndex& operator=(const StoryIndex&) = delete;
  ~StoryIndex();

  // The field open at the paragraph's start (null: none); false when the
  // story does not hold the paragraph or has changed since.
  bool TryGetPrefix(pugi::xml_node paragraph, FramePtr& prefix);
  // The tree changed: the index stops answering.
  void OnChanged() noexcept override { stale_.store(true, std::memory_order_relaxed); }
  bool IsStale() const noexcept { return stale_.load(std::memory_order_relaxed); }

 private:
  const pugi::xml_node root_;
  // Every paragraph met so far, also those with no field open.
  ParagraphFrames prefixes_;
  // The state after the last paragraph met, and that paragraph.
  WordComplexFieldRunVisibility state_{nullptr};
  pugi::xml_node last_;
  bool exhausted_ = false;
  std::atomic<bool> stale_{false};
};

}  // namespace marlune::word
