#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueClipping.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/labels/DeferredPointLabels.h"
#include "charts/render/series/BarSeries.h"
#include "charts/render/series/RenderableSeries.h"
#include "charts/render/series/SeriesValues.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// The range area series use when the caller gives none.
ValueRange GetAreaSeriesRenderRange(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout,
                                    std::size_t categoryCount, const std::vector<RenderableSeries>& entries);

// The area series of the chart (of one axis group when given): plain,
// stacked and 100 % stacked, each a filled run between its top edge and its
// base per stretch of categories with values (a missing value splits it),
// outlined; data labels over all areas. Nothing with fewer than two
// categories.
void AddAreaSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                   const PlotRectangle& plot, const std::optional<ValueRange>& valueRange,
                   std::optional<OfficeChartAxisGroup> axisGroup);

// One run: the polygon of the top points and the base points reversed,
// filled with the fill part of the series style, then outlined.
void AddAreaRun(core::drawing::OfficeDrawing& drawing, const std::vector<core::OfficePoint>& topPoints,
                const std::vector<core::OfficePoint>& basePoints, const std::optional<ValueClip>& clip,
                const std::optional<OfficeChartPointStyle>& seriesStyle, bool showLine,
                core::OfficeStrokeDashStyle dashStyle, double strokeWidth, const core::OfficeColor& color);

// The labels of one run's points, queued to be drawn over all areas: each
// point the clip keeps, with its raw value and its category's total.
void AddAreaRunDataLabels(DeferredPointLabels& labels, const OfficeChartLayout& layout,
                          const std::optional<ValueClip>& clip,
                          const std::vector<core::OfficePoint>& topPoints,
                          const std::vector<std::size_t>& categoryIndexes, std::int32_t seriesIndex,
                          const OfficeSeries& series, const std::vector<std::u16string>& categories,
                          CategoryLabelTotals& totals);

}  // namespace marlune::charts::render
