/*
 * Reads series values by category and sums them into the totals and ranges that stacking, percent
 * stacking and data labels need. The sums take their values through TryGetSeriesValue, so short
 * series and non-finite values contribute nothing. Positive and negative values are summed apart,
 * which lets stacks grow both ways from zero. CategoryLabelTotals keeps the label totals it has
 * taken; the other functions hold no state. Series pointers are dereferenced unchecked and must
 * not be null.
 */
#include "charts/render/series/SeriesValues.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "charts/render/axes/ValueRanges.h"

namespace marlune::charts::render {

OfficeChartType GetEffectiveSeriesKind(const OfficeChartSnapshot& snapshot,
                                       const OfficeSeries& series) noexcept {
  return snapshot.EffectiveKind(series);
}

bool HasMixedCartesianSeriesKinds(const OfficeChartSnapshot& snapshot) noexcept {
  std::optional<OfficeChartType> first;
  for (const OfficeSeries& series : snapshot.Data().Series()) {
    const OfficeChartType kind = GetEffectiveSeriesKind(snapshot, series);
    if (kind == OfficeChartType::Radar || kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut)
      continue;
    // The first kind that is not skipped becomes the reference for the rest, so a chart with no
    // such series, or with a single kind, is not mixed.
    if (!first) {
      first = kind;
    } else if (*first != kind) {
      return true;
    }
  }
  return false;
}

bool IsFiniteChartValue(double value) noexcept {
  return std::isfinite(value);
}

bool TryGetSeriesValue(const OfficeSeries& series, std::int64_t index, double& value) noexcept {
  // Cleared first so that an out-of-range index leaves 0. A stored NaN or infinity is still
  // written to value along with the false result, so callers must test the result before using it.
  value = 0;
  if (index < 0 || static_cast<std::uint64_t>(index) >= series.Values().size()) return false;
  value = series.Values()[static_cast<std::size_t>(index)];
  return IsFiniteChartValue(value);
}

double GetPositiveCategoryTotal(const std::vector<const OfficeSeries*>& series, std::size_t category) {
  double total = 0;
  for (const OfficeSeries* one : series) {
    double value = 0;
    if (TryGetSeriesValue(*one, static_cast<std::int64_t>(category), value) && value > 0) total += value;
  }
  return total;
}

double GetDataLabelCategoryTotal(const std::vector<const OfficeSeries*>& series, std::size_t category) {
  const double positive = GetPositiveCategoryTotal(series, category);
  // Negatives count only when nothing is positive: 4 and -1 give 4, while -2 and -3 give 5. The
  // result is 0 when no finite value differs from 0.
  if (positive > 0) return positive;
  double magnitudes = 0;
  for (const OfficeSeries* one : series) {
    double value = 0;
    if (TryGetSeriesValue(*one, static_cast<std::int64_t>(category), value)) magnitudes += std::fabs(value);
  }
  return magnitudes;
}

PercentStackedTotals BuildPercentStackedTotals(const std::vector<const OfficeSeries*>& series,
                                               std::size_t categoryCount) {
  PercentStackedTotals totals{std::vector<double>(categoryCount, 0.0),
                              std::vector<double>(categoryCount, 0.0)};
  for (std::size_t category = 0; category < categoryCount; ++category) {
    for (const OfficeSeries* one : series) {
      double value = 0;
      if (!TryGetSeriesValue(*one, static_cast<std::int64_t>(category), value)) continue;
      if (value > 0) totals.Positive[category] += value;
      // Subtracting turns the negatives into a magnitude: 3, -1 and 2 give Positive 5 and Negative
      // 1.
      if (value < 0) totals.Negative[category] -= value;
    }
  }
  return totals;
}

double NormalizePercentStackedValue(std::size_t category, double value, const PercentStackedTotals& totals) {
  if (value == 0) return 0;
  // The category must lie within the totals, as the index is not checked. With Positive 5 and
  // Negative 1, a value of 3 becomes 0.6 and -1 becomes -1.
  const double total = value > 0 ? totals.Positive[category] : totals.Negative[category];
  return total > 0 ? value / total : 0.0;
}

ValueRange GetStackedSeriesRange(const std::vector<const OfficeSeries*>& series, std::size_t categoryCount) {
  // Starting both at 0 keeps zero in the range. Two categories holding 3, -1 and 2, 4 give a
  // maximum of 6 and a minimum of -1.
  double maximum = 0;
  double minimum = 0;
  for (std::size_t category = 0; category < categoryCount; ++category) {
    double positive = 0;
    double negative = 0;
    for (const OfficeSeries* one : series) {
      double value = 0;
      if (!TryGetSeriesValue(*one, static_cast<std::int64_t>(category), value)) continue;
      if (value >= 0) {
        positive += value;
      } else {
        negative += value;
      }
    }
    maximum = std::max(maximum, positive);
    minimum = std::min(minimum, negative);
  }
  return ExpandFlatRange(maximum, minimum);
}

ValueRange GetPercentStackedSeriesRange(const std::vector<const OfficeSeries*>& series,
                                        std::size_t categoryCount) {
  bool anyNegative = false;
  for (std::size_t category = 0; category < categoryCount && !anyNegative; ++category) {
    double negative = 0;
    for (const OfficeSeries* one : series) {
      double value = 0;
      if (TryGetSeriesValue(*one, static_cast<std::int64_t>(category), value) && value < 0) negative -= value;
    }
    // One negative value is enough to end the search. The range then reaches down to -1 because
    // shares are taken per sign: in a category of 9 and -1 the lone negative is its whole negative
    // total.
    anyNegative = negative > 0;
  }
  return ValueRange{anyNegative ? -1.0 : 0.0, 1.0, false, 0.0, false, false}.AsFixed();
}

// Holds pointers to the snapshot's series rather than copies, so the snapshot must outlive this
// object and its series must stay in place.
CategoryLabelTotals::CategoryLabelTotals(const OfficeChartSnapshot& snapshot)
    : totals_(snapshot.Data().Categories().size(), std::nan("")) {
  series_.reserve(snapshot.Data().Series().size());
  for (const OfficeSeries& series : snapshot.Data().Series()) series_.push_back(&series);
}

double CategoryLabelTotals::operator()(std::size_t category) {
  // A category past the chart's own list has no slot, so its total is summed anew on each call.
  if (category >= totals_.size()) return GetDataLabelCategoryTotal(series_, category);
  // NaN can mark an untaken slot because a sum of finite, non-negative numbers never yields NaN.
  if (std::isnan(totals_[category])) totals_[category] = GetDataLabelCategoryTotal(series_, category);
  return totals_[category];
}

}  // namespace marlune::charts::render
