#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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
struct std::hash<marlune::pdf::TextExclusion> {
  std::size_t operator()(const marlune::pdf::TextExclusion& value) const noexcept {
    return static_cast<std::size_t>(value.GetHashCode());
  }
};
