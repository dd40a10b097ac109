#pragma once

#include <cstdint>

#include "core/office/OfficeValueHash.h"

namespace marlune::core {

// A point in drawing units (points, y growing downwards in drawing scenes).
// Never validated: NaN and infinities pass through.
struct OfficePoint {
  double X = 0.0;
  double Y = 0.0;

  std::int32_t GetHashCode() const noexcept { return CombineHash(HashDouble(X), HashDouble(Y)); }

  friend bool operator==(const OfficePoint& a, const OfficePoint& b) noexcept {
    return SameDouble(a.X, b.X) && SameDouble(a.Y, b.Y);
  }
};

}  // namespace marlune::core

template <>
struct std::hash<marlune::core::OfficePoint> : marlune::core::GetHashCodeHasher {};
