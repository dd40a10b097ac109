#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "pdf/model/images/PdfImageTextExclusion.h"

namespace marlune::pdf {

// Identifies one anchored picture across passes. Its text form lists the
// members in this order, the source by its address.
struct PictureAnchorKey {
  const void* Source = nullptr;
  std::u16string Story;
  std::int32_t StoryPage = 0;
  std::int32_t Occurrence = 0;
  bool operator==(const PictureAnchorKey&) const = default;
  std::string ToString() const;
};

struct PictureAnchorKeyHash {
  std::size_t operator()(const PictureAnchorKey& key) const noexcept {
    std::size_t hash = std::hash<const void*>()(key.Source);
    hash = hash * 31 + std::hash<std::u16string>()(key.Story);
    hash = hash * 31 + static_cast<std::size_t>(key.StoryPage);
    return hash * 31 + static_cast<std::size_t>(key.Occurrence);
  }
};

// Where an anchored picture ended up in one pass (points).
struct PictureAnchorPlacement {
  PictureAnchorKey Key;
  std::int32_t Page = 0;
  double StoryOrigin = 0;
  bool ParagraphY = false;
  // Top is a PDF y (from the page's bottom).
  double X = 0, Top = 0, Width = 0, Height = 0;
  std::optional<PdfImageTextExclusion> Exclusion;
};

using PictureAnchorPlacements =
    std::unordered_map<PictureAnchorKey, PictureAnchorPlacement, PictureAnchorKeyHash>;
using PictureAnchorKeys = std::unordered_set<PictureAnchorKey, PictureAnchorKeyHash>;

// The placements a pass starts from (the previous pass's), the ones it
// rendered, and the known ones text wraps around: the previous pass's,
// replaced by what this pass registered or rendered, so that text before a
// picture on its page wraps around where the previous pass put it.
class PictureAnchorState {
 public:
  explicit PictureAnchorState(PictureAnchorPlacements previous = {}, PictureAnchorKeys swinging = {})
      : previous_(std::move(previous)), known_(previous_), swinging_(std::move(swinging)) {}
  const PictureAnchorPlacements& Previous() const noexcept { return previous_; }
  // Whether content laid out before the picture makes room for it: always
  // once this pass placed it, and for where the previous pass put it unless
  // the earlier passes swung it between two pages. Making room for it is
  // then what sends its paragraph to the next page, and the passes would
  // go on swinging.
  bool MakesRoom(const PictureAnchorKey& key) const {
    return placed_.contains(key) || !swinging_.contains(key);
  }
  const PictureAnchorPlacements& Current() const noexcept { return current_; }
  const PictureAnchorPlacements& Known() const noexcept { return known_; }
  // A picture about to be rendered, known before its paragraph is wrapped;
  // it stays reserved on its page until that page is flushed.
  void Register(const PictureAnchorPlacement& placement) {
    known_[placement.Key] = placement;
    placed_.insert(placement.Key);
    reservations_[placement.Key] = placement.Page;
  }
  // The pictures registered for pages not flushed yet, with their page.
  const std::unordered_map<PictureAnchorKey, std::int32_t, PictureAnchorKeyHash>& Reservations()
      const noexcept {
    return reservations_;
  }
  // Drops the reservations of a flushed page.
  void ReleaseReservations(std::int32_t page) {
    std::erase_if(reservations_, [page](const auto& entry) { return entry.second == page; });
  }
  // A rendered picture.
  void Record(const PictureAnchorPlacement& placement) {
    known_[placement.Key] = placement;
    current_[placement.Key] = placement;
    placed_.insert(placement.Key);
  }
  // The key of a canvas item: the same item keeps its key for the pass in
  // its story and story page (running content shows the same items on
  // every page), and each further item of one source counts one occurrence
  // more.
  const PictureAnchorKey& KeyOf(const void* item, const void* source, const std::u16string& story,
                                std::int32_t storyPage) {
    PictureAnchorKey place{item, story, storyPage, 0};
    const auto found = keys_.find(place);
    if (found != keys_.end()) return found->second;
    PictureAnchorKey key{source, story, storyPage, occurrences_[source]++};
    return keys_.emplace(std::move(place), std::move(key)).first->second;
  }

 private:
  // By the item in its story and story page, held in a key's members.
  std::unordered_map<PictureAnchorKey, PictureAnchorKey, PictureAnchorKeyHash> keys_;
  std::unordered_map<const void*, std::int32_t> occurrences_;
  PictureAnchorPlacements previous_;
  PictureAnchorPlacements known_;
  PictureAnchorPlacements current_;
  PictureAnchorKeys placed_;
  std::unordered_map<PictureAnchorKey, std::int32_t, PictureAnchorKeyHash> reservations_;
  PictureAnchorKeys swinging_;
};

}  // namespace marlune::pdf
