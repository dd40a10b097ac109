/*
 * Keeps the stacking arithmetic for series on a category axis. The range function sorts the
 * entries into unstacked, stacked and 100 % groups and unites their ranges. CategoryStacks then
 * serves the drawing pass: a value is first turned into its plotted form, then placed on the
 * baseline for its sign, which the caller advances itself once the series is done.
 */
#include "charts/render/series/CategoryStacks.h"

#include <algorithm>

#include "charts/render/axes/ValueRanges.h"

namespace marlune::charts::render {

ValueRange GetCategorySeriesRenderRange(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout,
                                        std::size_t categoryCount,
                                        const std::vector<RenderableSeries>& entries,
                                        OfficeChartType stackedKind, OfficeChartType percentKind) {
  std::vector<ValueRange> ranges;
  // Parallel to stacks: kinds[g] is the kind of the series collected in stacks[g].
  std::vector<OfficeChartType> kinds;
  std::vector<std::vector<const OfficeSeries*>> stacks;
  bool plainAdded = false;
  for (const RenderableSeries& entry : entries) {
    if (entry.Kind != stackedKind && entry.Kind != percentKind) {
      // This range comes from the whole snapshot, not from the entry, so adding it once covers
      // every unstacked entry.
      if (!plainAdded) ranges.push_back(ApplyValueAxisScale(GetCartesianValueRange(snapshot), layout, false));
      plainAdded = true;
      continue;
    }
    const auto found = std::find(kinds.begin(), kinds.end(), entry.Kind);
    if (found == kinds.end()) {
      kinds.push_back(entry.Kind);
      stacks.push_back({entry.Series});
    } else {
      stacks[static_cast<std::size_t>(found - kinds.begin())].push_back(entry.Series);
    }
  }
  // Stack ranges are united without the axis scale; a caller that wants it applies it to the
  // result, as AddLineSeries does.
  for (std::size_t g = 0; g < stacks.size(); ++g) {
    ranges.push_back(kinds[g] == percentKind ? GetPercentStackedSeriesRange(stacks[g], categoryCount)
                                             : GetStackedSeriesRange(stacks[g], categoryCount));
  }
  if (ranges.empty()) return ApplyValueAxisScale(GetCartesianValueRange(snapshot), layout, false);
  return UnionRanges(ranges);
}

CategoryStacks::CategoryStacks(const std::vector<RenderableSeries>& entries, std::size_t categoryCount,
                               OfficeChartType stackedKind, OfficeChartType percentKind)
    : stacked_(stackedKind), percent_(percentKind), categoryCount_(categoryCount) {
  std::vector<const OfficeSeries*> percentSeries;
  for (const RenderableSeries& entry : entries) {
    // Only 100 % series may enter the totals, or the other kinds would shrink their shares.
    if (entry.Kind == percentKind) percentSeries.push_back(entry.Series);
  }
  if (!percentSeries.empty()) totals_ = BuildPercentStackedTotals(percentSeries, categoryCount);
}

double CategoryStacks::Plotted(OfficeChartType kind, std::size_t category, double value) const {
  return kind == percent_ ? NormalizePercentStackedValue(category, value, totals_) : value;
}

// Returns a reference so that the caller can both read the baseline and add to it. Pass the same
// plotted value for both, since its sign picks the side and zero counts as positive. Values 3, -2
// and 4 stand on 0, 0 and 3. The category is not checked against the count.
double& CategoryStacks::Baseline(OfficeChartType kind, std::size_t category, double plotted) {
  Stack& stack = kind == percent_ ? percentBaselines_ : stackedBaselines_;
  // Baselines are sized on the first use of their kind, so a kind that is not drawn allocates
  // nothing.
  if (stack.Positive.empty()) {
    stack.Positive.assign(categoryCount_, 0.0);
    stack.Negative.assign(categoryCount_, 0.0);
  }
  return plotted >= 0 ? stack.Positive[category] : stack.Negative[category];
}

}  // namespace marlune::charts::render
