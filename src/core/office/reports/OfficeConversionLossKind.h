#pragma once

#include <cstdint>

namespace marlune::core {

// What a conversion diagnostic cost the output: nothing, a simplified form,
// missing content, a failed part, or not assessed.
enum class OfficeConversionLossKind : std::int32_t {
  None = 0,
  Approximation = 1,
  Omission = 2,
  Failure = 3,
  Unassessed = 4,
};

inline constexpr bool IsDefined(OfficeConversionLossKind kind) noexcept {
  return static_cast<std::int32_t>(kind) >= 0 && static_cast<std::int32_t>(kind) <= 4;
}

}  // namespace marlune::core
