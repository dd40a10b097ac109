#pragma once

#include <optional>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"

namespace marlune::charts::render {

// At most this many intervals of an explicit major, resp. minor, unit.
inline constexpr int kMajorAxisUnitBudget = 32;
inline constexpr int kMinorAxisUnitBudget = 96;

// Whether a given positive unit splits the range into fewer than one or at
// least budget intervals (or into a count that is not finite).
bool ExceedsAxisUnitBudget(int budget, std::optional<double> unit, const ValueRange& range);
// The same for the minor unit, which automatic minor ticks derive from the
// major unit (or a quarter of the range) divided by five.
bool ExceedsMinorAxisUnitBudget(bool automaticMinor, std::optional<double> minorUnit,
                                std::optional<double> majorUnit, const ValueRange& range);

// Whether an explicit unit of the snapshot would exceed a tick budget once
// rendered: such a chart is refused before rendering.
bool HasUnsupportedAxisUnitBudget(const OfficeChartSnapshot& snapshot);

// Ascending major tick values; an explicit unit over the budget is a
// NotSupportedError.
std::vector<double> GetValueAxisMajorTicks(std::optional<double> majorUnit, const ValueRange& range);
// The minor ticks strictly inside the range that are not major ticks.
std::vector<double> GetValueAxisMinorTicks(const std::vector<double>& majorTicks, bool automaticMinor,
                                           std::optional<double> minorUnit, const ValueRange& range);
bool IsMajorTick(const std::vector<double>& majorTicks, double value);

}  // namespace marlune::charts::render
