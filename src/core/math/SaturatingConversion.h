#pragma once

#include <cmath>
#include <cstdint>

namespace marlune::core::math {

// A double turned into a 64-bit integer without undefined behaviour: values
// beyond the range give its ends, NaN gives nanValue. Fractions are cut
// towards zero, so callers floor or ceil first.
inline std::int64_t SaturatingToInt64(double value, std::int64_t nanValue = 0) noexcept {
  if (std::isnan(value)) return nanValue;
  if (value >= 9223372036854775808.0) return INT64_MAX;
  if (value <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

inline std::int32_t SaturatingToInt32(double value, std::int32_t nanValue = 0) noexcept {
  if (std::isnan(value)) return nanValue;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

}  // namespace marlune::core::math
