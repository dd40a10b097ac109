#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

// A free stretch of a row, relative to the line origin. Equal member by
// member, NaN equal to NaN.
struct RichTextInterval {
  double X = 0;
  double Width = 0;

  friend bool operator==(const RichTextInterval& a, const RichTextInterval& b) noexcept {
    return core::SameDouble(a.X, b.X) && core::SameDouble(a.Width, b.Width);
  }
  std::int32_t GetHashCode() const noexcept;
  // "RichTextInterval { X = 10, Width = 200 }".
  std::string ToString() const;
};

// The free intervals of one row, left to right, and the clearance above it.
// Frames are equal when they share one interval list and their gaps agree.
struct RichTextRowFrame {
  std::shared_ptr<const std::vector<RichTextInterval>> Intervals;
  double Gap = 0;

  friend bool operator==(const RichTextRowFrame& a, const RichTextRowFrame& b) noexcept {
    return a.Intervals == b.Intervals && core::SameDouble(a.Gap, b.Gap);
  }
  std::int32_t GetHashCode() const noexcept;
  // "RichTextRowFrame { Intervals = [RichTextInterval { ... }], Gap = 0 }".
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::RichTextInterval>
    : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::pdf::RichTextRowFrame>
    : marlune::core::GetHashCodeHasher {};
