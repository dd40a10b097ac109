#pragma once

#include <cstdint>

namespace marlune::charts {

// Pie and doughnut geometry: the first slice angle (0 to 360 degrees) and the
// doughnut hole (10 to 90 percent).
class OfficeChartRadialLayout {
 public:
  OfficeChartRadialLayout(std::int32_t firstSliceAngleDegrees, std::int32_t doughnutHolePercent);

  std::int32_t FirstSliceAngleDegrees() const noexcept { return firstSliceAngleDegrees_; }
  std::int32_t DoughnutHolePercent() const noexcept { return doughnutHolePercent_; }

 private:
  std::int32_t firstSliceAngleDegrees_;
  std::int32_t doughnutHolePercent_;
};

}  // namespace marlune::charts
