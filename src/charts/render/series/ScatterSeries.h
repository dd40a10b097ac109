#pragma once

#include <optional>
#include <span>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/series/BarSeries.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficePoint.h"

namespace marlune::charts::render {

// The scaled X range of the chart's scatter and bubble series, which the
// horizontal axis shows.
ValueRange GetScatterXAxisRange(const OfficeChartSnapshot& snapshot);

// The scatter and bubble series of the chart (of one axis group when given)
// on two value axes: lines between the points, broken at gaps, then per
// point its marker or bubble and its data label. Points sit in the padded
// plot rectangle; against an explicit bound of either axis the lines are cut
// exactly at the window, points outside it are dropped, and the marker layer
// is clipped to the whole plot. Without a range the Y scale comes from the
// series; without a diameter the largest bubble's from the padded plot.
void AddScatterSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                      const PlotRectangle& padded, const PlotRectangle& plot,
                      const std::optional<ValueRange>& valueRange,
                      std::optional<OfficeChartAxisGroup> axisGroup, std::optional<double> bubbleDiameter);

// One line run: drawing points, or data values cut to the scales' window
// when clipped; with a join it is one joined outline.
void AddScatterPlotLine(core::drawing::OfficeDrawing& drawing, std::span<const core::OfficePoint> points,
                        const core::OfficeColor& color, double strokeWidth,
                        core::OfficeStrokeDashStyle dashStyle, bool clipped, const ValueRange& xScale,
                        const ValueRange& yScale, const PlotRectangle& plot,
                        std::optional<core::drawing::OfficeStrokeLineJoin> lineJoin);

// The bubble of a point: its area (or, by the size mode, its diameter)
// proportional to its size, the largest getting the maximum diameter;
// nothing for a size of 0 or less.
void AddBubbleMarker(core::drawing::OfficeDrawing& drawing, const OfficeSeries& series,
                     std::size_t pointIndex, core::OfficePoint center, double maximumBubbleSize,
                     double maximumDiameter, OfficeChartBubbleSizeMode sizeMode,
                     const core::OfficeColor& fillColor);

}  // namespace marlune::charts::render
