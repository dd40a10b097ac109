#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/series/RenderableSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

struct PlotRectangle {
  double Left, Top, Width, Height;
};

// One bar of a bar or column series, in drawing points.
struct PlacedBar {
  std::size_t SeriesIndex;
  std::size_t CategoryIndex;
  double Value;  // as in the data, before any 100 % share
  double X, Y, Width, Height;
};

// The bar and column series of the chart (of one axis group when given):
// clusters, stacks and 100 % stacks in category order, each bar clamped to
// the value range and at least 1 point long and 2 points thick. Missing
// values get no bar, zeros only when their data label shows.
std::vector<PlacedBar> PlaceBarSeries(const OfficeChartSnapshot& snapshot, const PlotRectangle& plot,
                                      const std::optional<ValueRange>& valueRange,
                                      std::optional<OfficeChartAxisGroup> axisGroup);

// Draws the placed bars with their point styles (zeros get no rectangle),
// each followed by its data label.
void AddBarSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                  const PlotRectangle& plot, const std::optional<ValueRange>& valueRange,
                  std::optional<OfficeChartAxisGroup> axisGroup);

// The range bars use when the caller gives none.
ValueRange GetBarSeriesRenderRange(const OfficeChartSnapshot& snapshot, std::size_t categoryCount,
                                   const std::vector<const OfficeSeries*>& barSeries);
ValueRange ResolveRenderedBarRange(const OfficeChartLayout& layout, bool horizontal, const ValueRange& range);

}  // namespace marlune::charts::render
