#pragma once

#include <cstdint>

#include "charts/model/OfficeChartSnapshot.h"

namespace marlune::charts::render {

// Where a value lies between the ends, clamped to [0, 1]; 0.5 on a flat range.
double GetPlotRatio(double value, double minimum, double maximum);
double ToRadarRadiusRatio(double value, double minimum, double maximum);

// Categories sit on the tick marks (not in slots) when the layout asks for it
// and no series is a column series.
bool UsesTickMarkCategoryPoints(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout);

// The centre of category index's slot, counted from the right on a reversed axis.
double GetCategorySlotCenterX(std::int64_t index, std::int64_t count, const OfficeChartLayout& layout,
                              double slotWidth, double left);
double GetCartesianCategoryPointX(const OfficeChartSnapshot& snapshot, std::int64_t index,
                                  const OfficeChartLayout& layout, std::int64_t count, double plotWidth,
                                  double left);

}  // namespace marlune::charts::render
