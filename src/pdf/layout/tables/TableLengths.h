#pragma once

#include <optional>
#include <vector>

#include "core/office/OfficeLength.h"

namespace marlune::pdf {

// A style's list of optional lengths in points, entry by entry.
inline std::vector<std::optional<double>> ToOptionalPoints(
    const std::vector<std::optional<core::OfficeLength>>& lengths) {
  std::vector<std::optional<double>> points;
  points.reserve(lengths.size());
  for (const auto& length : lengths)
    points.push_back(length ? std::optional<double>(length->ToPoints()) : std::nullopt);
  return points;
}

}  // namespace marlune::pdf
