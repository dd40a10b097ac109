#pragma once

#include <cstddef>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/series/RenderableSeries.h"
#include "charts/render/series/SeriesValues.h"

namespace marlune::charts::render {

// The value range of line or area series on a category axis: the chart's
// scaled data range for series that do not stack, each stack kind's own
// range (in order of first appearance), united.
ValueRange GetCategorySeriesRenderRange(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout,
                                        std::size_t categoryCount,
                                        const std::vector<RenderableSeries>& entries,
                                        OfficeChartType stackedKind, OfficeChartType percentKind);

// The running tops of the stacks of one drawing call: per stack kind the
// positive and the negative baseline of every category, from 0, and the
// 100 % totals of its series.
class CategoryStacks {
 public:
  CategoryStacks(const std::vector<RenderableSeries>& entries, std::size_t categoryCount,
                 OfficeChartType stackedKind, OfficeChartType percentKind);

  bool IsStacked(OfficeChartType kind) const noexcept { return kind == stacked_ || kind == percent_; }
  // The value as it stacks: a 100 % kind's share of its category total.
  double Plotted(OfficeChartType kind, std::size_t category, double value) const;
  // The baseline a plotted value of that sign stands on.
  double& Baseline(OfficeChartType kind, std::size_t category, double plotted);

 private:
  struct Stack {
    std::vector<double> Positive;
    std::vector<double> Negative;
  };
  OfficeChartType stacked_;
  OfficeChartType percent_;
  std::size_t categoryCount_;
  Stack stackedBaselines_;
  Stack percentBaselines_;
  PercentStackedTotals totals_;
};

}  // namespace marlune::charts::render
