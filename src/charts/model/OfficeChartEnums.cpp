/*
 * Range tests for enum values cast from raw integers; they rely on members numbered without gaps
 * from 0, so each upper bound must follow its enum.
 */
#include "charts/model/OfficeChartEnums.h"

namespace marlune::charts {

bool IsDefined(OfficeChartHatchPattern value) noexcept {
  const auto raw = static_cast<std::int32_t>(value);
  return raw >= 0 && raw <= 6;
}

bool IsDefined(OfficeChartAxisTickMark value) noexcept {
  const auto raw = static_cast<std::int32_t>(value);
  return raw >= 0 && raw <= 3;
}

bool IsDefined(OfficeChartBubbleSizeMode value) noexcept {
  const auto raw = static_cast<std::int32_t>(value);
  return raw == 0 || raw == 1;
}

}  // namespace marlune::charts
