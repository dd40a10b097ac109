#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/series/BarSeries.h"
#include "charts/render/series/RenderableSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// The range line series use when the caller gives none.
ValueRange GetLineSeriesRenderRange(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout,
                                    std::size_t categoryCount, const std::vector<RenderableSeries>& entries);

// The line series of the chart (of one axis group when given): plain,
// stacked and 100 % stacked, straight segments between the category points
// with a gap at each missing value, then markers and data labels. Against an
// explicit axis bound the lines are cut at the bound and clipped to the
// plot, and points beyond it get no marker or label. High-low lines, when
// the layout shows them, lie under the series.
void AddLineSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                   const PlotRectangle& plot, const std::optional<ValueRange>& valueRange,
                   std::optional<OfficeChartAxisGroup> axisGroup);

// A vertical line per category from the lowest to the highest value of the
// entries (as stored, not stacked), clamped to the range; none where fewer
// than two values differ.
void AddHighLowLines(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                     const ValueRange& range, const PlotRectangle& plot,
                     const std::vector<RenderableSeries>& entries);

}  // namespace marlune::charts::render
