#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/drawing/effects/OfficeDrawingEffectGroup.h"

namespace marlune::pdf::PdfWriter {

// One graphics state a page's content selects by name: its opacities and
// blend mode, written as one ExtGState object.
struct PageGraphicsState {
  double FillOpacity = 1;
  double StrokeOpacity = 1;
  std::string Name;
  core::drawing::OfficeBlendMode BlendMode = core::drawing::OfficeBlendMode::Normal;
};

// The graphics states of one page, named "GS1", "GS2", ... in order of first
// use. Equal opacities (two NaNs count as equal) and blend mode share one
// state; a hash index keeps the lookup constant however many a page holds.
class PageGraphicsStates {
 public:
  // None when the paint is opaque and normal, so no state is needed.
  std::optional<std::string> Ensure(core::drawing::OfficeBlendMode blendMode, double fillOpacity,
                                    double strokeOpacity);
  const std::vector<PageGraphicsState>& Entries() const noexcept { return entries_; }
  bool Empty() const noexcept { return entries_.empty(); }

 private:
  struct Key {
    std::uint64_t Fill;
    std::uint64_t Stroke;
    std::int32_t BlendMode;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };

  std::vector<PageGraphicsState> entries_;
  std::unordered_map<Key, std::size_t, KeyHash> index_;
};

}  // namespace marlune::pdf::PdfWriter
