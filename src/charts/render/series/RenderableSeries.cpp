/*
 * Decides which series of a snapshot each kind of renderer gets, and works out the X values and
 * ranges for scatter points. The selections rest on the effective kind of a series, which can
 * differ from the chart's own type. Results point into the snapshot's series, so the snapshot must
 * outlive them.
 */
#include "charts/render/series/RenderableSeries.h"

#include <algorithm>
#include <cmath>

#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/ChartNumberParsing.h"
#include "charts/render/series/SeriesValues.h"

namespace marlune::charts::render {

namespace {

bool IsScatterOrBubble(OfficeChartType kind) {
  return kind == OfficeChartType::Scatter || kind == OfficeChartType::Bubble;
}

// The predicate counts only when mixed is true. Otherwise every series is returned whatever its
// kind, so a caller that needs one kind must filter by Kind itself. Index is the place in the full
// list, not in the result: lines at places 1 and 3 keep 1 and 3.
template <typename Predicate>
std::vector<RenderableSeries> Select(const OfficeChartSnapshot& snapshot, bool mixed, Predicate whenMixed) {
  std::vector<RenderableSeries> entries;
  const auto& all = snapshot.Data().Series();
  for (std::size_t index = 0; index < all.size(); ++index) {
    const OfficeChartType kind = GetEffectiveSeriesKind(snapshot, all[index]);
    if (!mixed || whenMixed(kind)) entries.push_back({&all[index], index, kind});
  }
  return entries;
}

}  // namespace

std::vector<RenderableSeries> GetRenderableLineSeries(const OfficeChartSnapshot& snapshot) {
  return Select(snapshot, HasMixedCartesianSeriesKinds(snapshot), IsLineKind);
}

std::vector<RenderableSeries> GetRenderableAreaSeries(const OfficeChartSnapshot& snapshot) {
  return Select(snapshot, HasMixedCartesianSeriesKinds(snapshot), IsAreaChart);
}

bool HasMixedScatterSeriesOnCategoryAxes(const OfficeChartSnapshot& snapshot) {
  // A chart that is itself scatter or bubble has value axes, so its points have a place and the
  // answer is false. A column chart with one scatter series among its columns gives true.
  if (IsScatterOrBubble(snapshot.Type()) || !HasMixedCartesianSeriesKinds(snapshot)) return false;
  for (const OfficeSeries& series : snapshot.Data().Series()) {
    if (IsScatterOrBubble(GetEffectiveSeriesKind(snapshot, series))) return true;
  }
  return false;
}

std::vector<RenderableSeries> GetRenderableScatterSeries(const OfficeChartSnapshot& snapshot) {
  // Uses the same test as GetRenderableLegendSeries, so a series left undrawn here is left out of
  // the legend too.
  if (HasMixedScatterSeriesOnCategoryAxes(snapshot)) return {};
  return Select(snapshot, HasMixedCartesianSeriesKinds(snapshot), IsScatterOrBubble);
}

std::vector<const OfficeSeries*> GetRenderableLegendSeries(const OfficeChartSnapshot& snapshot) {
  const bool leaveOutScatter = HasMixedScatterSeriesOnCategoryAxes(snapshot);
  std::vector<const OfficeSeries*> series;
  for (const OfficeSeries& one : snapshot.Data().Series()) {
    if (!leaveOutScatter || !IsScatterOrBubble(GetEffectiveSeriesKind(snapshot, one))) series.push_back(&one);
  }
  return series;
}

std::vector<double> GetScatterXValues(const std::vector<std::u16string>& categories) {
  std::vector<double> values;
  values.reserve(categories.size());
  for (std::size_t index = 0; index < categories.size(); ++index) {
    // The texts "Jan", "5" and "x" give 1, 5 and 3. One value per category keeps the indexes
    // aligned.
    values.push_back(ParseChartNumber(categories[index]).value_or(static_cast<double>(index + 1)));
  }
  return values;
}

ValueRange GetScatterXRange(const std::vector<const OfficeSeries*>& series,
                            const std::vector<double>& defaultXValues) {
  std::vector<double> pool;
  bool anyWith = false;
  bool anyWithout = false;
  for (const OfficeSeries* one : series) {
    if (one->XValues()) {
      anyWith = true;
      pool.insert(pool.end(), one->XValues()->begin(), one->XValues()->end());
    } else {
      anyWithout = true;
    }
  }
  // Without any series that has its own X values, which includes an empty list, the defaults alone
  // set the range.
  if (!anyWith) return GetFiniteRange(defaultXValues);
  // The defaults join once, however many series lack X values: own values 10 and 20 with defaults
  // 1 to 3 make a pool from 1 to 20.
  if (anyWithout) pool.insert(pool.end(), defaultXValues.begin(), defaultXValues.end());
  return GetFiniteRange(pool);
}

ScatterPointRanges GetScatterPointRanges(const std::vector<const OfficeSeries*>& series,
                                         const std::vector<double>& defaultXValues) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (const OfficeSeries* one : series) {
    const std::vector<double>& xList = one->XValues() ? *one->XValues() : defaultXValues;
    // Points are pairs, so the shorter list sets the count: 3 X values and 5 values make 3 points.
    const std::size_t count = std::min(xList.size(), one->Values().size());
    for (std::size_t i = 0; i < count; ++i) {
      double y = 0;
      // Both coordinates are dropped together, so an X of 1000 without a value can't stretch the X
      // axis for a point that isn't drawn.
      if (!TryGetSeriesValue(*one, static_cast<std::int64_t>(i), y) || !std::isfinite(xList[i])) continue;
      xs.push_back(xList[i]);
      ys.push_back(y);
    }
  }
  // xs and ys grow in step, so testing one covers both.
  if (xs.empty()) return {GetScatterXRange(series, defaultXValues), GetFiniteSeriesRange(series)};
  return {GetFiniteRange(xs), GetFiniteRange(ys)};
}

}  // namespace marlune::charts::render
