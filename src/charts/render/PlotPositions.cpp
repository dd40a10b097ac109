/*
 * Turns data values and category indexes into places on the plot: ratios from 0 to 1 along a value
 * range, and x coordinates along a category axis. The cartesian lookup first decides between tick
 * marks and slots, and both paths mirror the index through one helper, so a reversed axis is
 * handled in a single place.
 */
#include "charts/render/PlotPositions.h"

#include <algorithm>
#include <cmath>

#include "charts/render/series/SeriesValues.h"

namespace marlune::charts::render {

namespace {

double PositionIndex(std::int64_t index, std::int64_t count, const OfficeChartLayout& layout) {
  return static_cast<double>(layout.Values().ReverseCategoryAxis ? count - 1 - index : index);
}

}  // namespace

double GetPlotRatio(double value, double minimum, double maximum) {
  const double difference = maximum - minimum;
  if (difference <= 0) return 0.5;
  // Two finite ends can overflow to an infinite difference, as -1e308 and 1e308 do; halving each
  // term first keeps the ratio finite, so the value 0 still gives 0.5.
  const double ratio = std::isinf(difference)
                           ? (0.5 * value - 0.5 * minimum) / (0.5 * maximum - 0.5 * minimum)
                           : (value - minimum) / difference;
  return std::clamp(ratio, 0.0, 1.0);
}

double ToRadarRadiusRatio(double value, double minimum, double maximum) {
  if (maximum - minimum <= 0) return 0.5;
  return std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
}

bool UsesTickMarkCategoryPoints(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout) {
  if (!layout.CategoryPointsOnTickMarks()) return false;
  for (const OfficeSeries& series : snapshot.Data().Series()) {
    // One column series is enough to put the whole chart back on slots.
    if (IsColumnKind(GetEffectiveSeriesKind(snapshot, series))) return false;
  }
  return true;
}

double GetCategorySlotCenterX(std::int64_t index, std::int64_t count, const OfficeChartLayout& layout,
                              double slotWidth, double left) {
  return left + PositionIndex(index, count, layout) * slotWidth + slotWidth / 2;
}

double GetCartesianCategoryPointX(const OfficeChartSnapshot& snapshot, std::int64_t index,
                                  const OfficeChartLayout& layout, std::int64_t count, double plotWidth,
                                  double left) {
  if (UsesTickMarkCategoryPoints(snapshot, layout)) {
    // Five categories on a width of 400 lie 100 apart with the last at left + 400, while slots of
    // 80 would centre it at left + 360. A lone category sits at left, which also avoids dividing
    // by zero.
    const double spacing = count < 2 ? 0.0 : plotWidth / static_cast<double>(count - 1);
    return left + PositionIndex(index, count, layout) * spacing;
  }
  return GetCategorySlotCenterX(index, count, layout, plotWidth / static_cast<double>(count), left);
}

}  // namespace marlune::charts::render
