#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "charts/model/OfficeChartEnums.h"

namespace marlune::charts::read {

// A c:symbol val: a marker name in any letter case ("circle", "Star") or
// its number; none for anything else.
std::optional<OfficeChartMarkerShape> ParseMarkerSymbol(std::string_view text);

// The marker a series shows when its chart picks one: Diamond, Square,
// Triangle, X, Star, Dot, Dash, Circle, Plus by series index, repeating.
OfficeChartMarkerShape AutomaticMarker(std::uint64_t seriesIndex) noexcept;

}  // namespace marlune::charts::read
