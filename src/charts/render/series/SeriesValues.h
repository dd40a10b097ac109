#pragma once

#include <cstdint>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"

namespace marlune::charts::render {

// The series' own kind when it has one, else the chart's.
OfficeChartType GetEffectiveSeriesKind(const OfficeChartSnapshot& snapshot,
                                       const OfficeSeries& series) noexcept;

// Whether the series other than radar, pie and doughnut ones differ in kind.
bool HasMixedCartesianSeriesKinds(const OfficeChartSnapshot& snapshot) noexcept;

bool IsFiniteChartValue(double value) noexcept;

// The value at the index (0 when out of range); true only for a finite one.
bool TryGetSeriesValue(const OfficeSeries& series, std::int64_t index, double& value) noexcept;

// Sum of the finite positive values of the category.
double GetPositiveCategoryTotal(const std::vector<const OfficeSeries*>& series, std::size_t category);
// The positive total when above 0, else the sum of the finite magnitudes.
double GetDataLabelCategoryTotal(const std::vector<const OfficeSeries*>& series, std::size_t category);

// The label totals of a chart's categories over all its series, each taken
// once and only when a label asks for it.
class CategoryLabelTotals {
 public:
  explicit CategoryLabelTotals(const OfficeChartSnapshot& snapshot);
  double operator()(std::size_t category);

 private:
  std::vector<const OfficeSeries*> series_;
  std::vector<double> totals_;  // NaN until taken
};

// Per category, the sum of the positive values and of the negative magnitudes.
struct PercentStackedTotals {
  std::vector<double> Positive;
  std::vector<double> Negative;
};
PercentStackedTotals BuildPercentStackedTotals(const std::vector<const OfficeSeries*>& series,
                                               std::size_t categoryCount);
// The value as a share of its sign's total: [0, 1] or [-1, 0); 0 without a total.
double NormalizePercentStackedValue(std::size_t category, double value, const PercentStackedTotals& totals);

// Per category: the largest sum of the non-negative values and the smallest
// sum of the negative ones, with 0 inside the range.
ValueRange GetStackedSeriesRange(const std::vector<const OfficeSeries*>& series, std::size_t categoryCount);

// 0 (or -1 with a negative category) to 1, fixed.
ValueRange GetPercentStackedSeriesRange(const std::vector<const OfficeSeries*>& series,
                                        std::size_t categoryCount);

}  // namespace marlune::charts::render
