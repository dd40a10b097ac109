#pragma once

#include <optional>
#include <string>

#include "core/office/OfficeLength.h"

namespace marlune::charts {

// The line-width bounds every chart record shares: at least 1 EMU and at most
// 1584 points.
struct OfficeChartStyleBounds {
  static constexpr std::int64_t kMaximumLineWidthEmu = 1584 * core::OfficeLength::kEmuPerPoint;

  // Accepts no width; otherwise an ArgumentOutOfRangeError naming paramName.
  static void ValidateLineWidth(const std::string& paramName, const std::optional<core::OfficeLength>& width);
};

}  // namespace marlune::charts
