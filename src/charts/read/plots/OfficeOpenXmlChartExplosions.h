#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace marlune::charts::read {

// Slice explosions of a pie or doughnut series, in whole percentages of
// the radius (0 to 400).
class OfficeOpenXmlChartExplosions {
 public:
  // False for an explosion without a value or above 400, a point
  // explosion without index, or two point explosions of one index.
  static bool TryRead(pugi::xml_node series, const std::vector<pugi::xml_node>& points,
                      std::optional<std::vector<std::int32_t>>& explosions, std::int32_t valueCount);
  // An absent element is 0.
  static bool TryValue(pugi::xml_node explosion, std::int32_t& value);
};

}  // namespace marlune::charts::read
