/*
 * Keeps visible runs per paragraph element in collections chained through a thread-local pointer
 * to the innermost one. Constructing a collection makes it current, and destroying it puts back
 * the one before. Collect fills a collection by walking a paragraph or by drawing runs from
 * further out, and Offer adds runs walked elsewhere. Take and Find search from the current
 * collection outwards along enclosing_.
 */
#include "convert/runs/NativeRunsCollectedAhead.h"

#include <utility>

#include "convert/runs/NativeVisibleRuns.h"

namespace marlune::convert {

namespace {

thread_local NativeRunsCollectedAhead* currentCollection = nullptr;

}  // namespace

NativeRunsCollectedAhead::NativeRunsCollectedAhead()
    : previous_(std::exchange(currentCollection, this)), enclosing_(previous_) {}

// previous_ is still recorded, since the destructor restores from it; the null enclosing_ is what
// stops lookups at this collection.
NativeRunsCollectedAhead::NativeRunsCollectedAhead(ForConversion)
    : previous_(std::exchange(currentCollection, this)), enclosing_(nullptr) {}

// Restores without checking that this collection is the current one, so collections must close in
// reverse order of opening, on the thread that opened them, as scoped locals do.
NativeRunsCollectedAhead::~NativeRunsCollectedAhead() {
  currentCollection = previous_;
}

const std::vector<word::WordParagraph>& NativeRunsCollectedAhead::Collect(
    const word::WordParagraph& paragraph) {
  const pugi::xml_node element = paragraph.Paragraph();
  if (const auto kept = kept_.find(element); kept != kept_.end()) return kept->second;
  if (element) {
    if (std::optional<std::vector<word::WordParagraph>> runs = TakeFrom(enclosing_, element))
      return kept_.emplace(element, std::move(*runs)).first->second;
  }
  bool visitedControl = false;
  std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false, visitedControl);
  // unkept_ is overwritten by the next walk that cannot be kept, so a reference to it lasts no
  // longer than that; an entry of kept_ stays put until it is taken out or the collection closes.
  if (visitedControl || !element) {
    unkept_ = std::move(runs);
    return unkept_;
  }
  return kept_.emplace(element, std::move(runs)).first->second;
}

void NativeRunsCollectedAhead::Offer(const word::WordParagraph& paragraph,
                                     std::vector<word::WordParagraph>&& runs, bool visitedControl) {
  const pugi::xml_node element = paragraph.Paragraph();
  if (currentCollection == nullptr || visitedControl || !element) return;
  currentCollection->kept_.try_emplace(element, std::move(runs));
}

std::optional<std::vector<word::WordParagraph>> NativeRunsCollectedAhead::Take(pugi::xml_node paragraph) {
  return TakeFrom(currentCollection, paragraph);
}

const std::vector<word::WordParagraph>* NativeRunsCollectedAhead::Find(pugi::xml_node paragraph) {
  for (NativeRunsCollectedAhead* collection = currentCollection; collection != nullptr;
       collection = collection->enclosing_) {
    if (const auto kept = collection->kept_.find(paragraph); kept != collection->kept_.end())
      return &kept->second;
  }
  return nullptr;
}

std::optional<std::vector<word::WordParagraph>> NativeRunsCollectedAhead::TakeFrom(
    NativeRunsCollectedAhead* collection, pugi::xml_node paragraph) {
  for (; collection != nullptr; collection = collection->enclosing_) {
    const auto kept = collection->kept_.find(paragraph);
    if (kept == collection->kept_.end()) continue;
    std::vector<word::WordParagraph> runs = std::move(kept->second);
    collection->kept_.erase(kept);
    return runs;
  }
  return std::nullopt;
}

}  // namespace marlune::convert
