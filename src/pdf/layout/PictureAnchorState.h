#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace marlune::pdf {

// Identifies one anchored picture across passes.
struct PictureAnchorKey {
  const void* Source = nullptr;
  std::u16string Story;
  std::int32_t StoryPage = 0;
  std::int32_t Occurrence = 0;
  bool operator==(const PictureAnchorKey&) const = default;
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
  double X = 0, Top = 0, Width = 0, Height = 0;
  double Exclusion = 0;
};

using PictureAnchorPlacements =
    std::unordered_map<PictureAnchorKey, PictureAnchorPlacement, PictureAnchorKeyHash>;

// The placements a pass starts from (the previous pass's) and the ones it
// records. Anchored pictures are laid out by a later stage; until then no
// pass records any.
class PictureAnchorState {
 public:
  explicit PictureAnchorState(PictureAnchorPlacements previous = {}) : previous_(std::move(previous)) {}
  const PictureAnchorPlacements& Previous() const noexcept { return previous_; }
  const PictureAnchorPlacements& Current() const noexcept { return current_; }
  void Record(const PictureAnchorPlacement& placement) { current_[placement.Key] = placement; }

 private:
  PictureAnchorPlacements previous_;
  PictureAnchorPlacements current_;
};

}  // namespace marlune::pdf
