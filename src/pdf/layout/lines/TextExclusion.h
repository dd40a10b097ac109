#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

// A picture exclusion as text sees it; kind 1 keeps text off both sides.
// Compared, hashed and written member by member in this order, exactly
// (two NaNs are equal).
struct TextExclusion {
  double Left = 0;
  double Right = 0;
  double Top = 0;
  double Bottom = 0;
  int WrapKind = 0;

  friend bool operator==(const TextExclusion& a, const TextExclusion& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::TextExclusion> : marlune::core::GetHashCodeHasher {};
