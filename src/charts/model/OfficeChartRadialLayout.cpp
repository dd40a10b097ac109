/*
 * Holds the two radial settings only once both lie in range, checking the angle first, so a bad
 * angle is the error reported when both are wrong.
 */
#include "charts/model/OfficeChartRadialLayout.h"

#include "core/Errors.h"

namespace marlune::charts {

OfficeChartRadialLayout::OfficeChartRadialLayout(std::int32_t firstSliceAngleDegrees,
                                                 std::int32_t doughnutHolePercent)
    : firstSliceAngleDegrees_(firstSliceAngleDegrees), doughnutHolePercent_(doughnutHolePercent) {
  if (firstSliceAngleDegrees < 0) throw core::NegativeValueError("firstSliceAngleDegrees");
  // Both ends pass, and 360 is stored as given, not folded to 0.
  if (firstSliceAngleDegrees > 360) throw core::AboveLimitError("firstSliceAngleDegrees", 360);
  if (doughnutHolePercent < 10 || doughnutHolePercent > 90) {
    throw core::ArgumentOutOfRangeError("doughnutHolePercent",
                                        "The doughnut hole must be from 10 through 90 percent.");
  }
}

}  // namespace marlune::charts
