#pragma once

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/series/BarSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// The series of one axis group with that group's range: areas, then bars
// and columns, then lines when the kinds are mixed; else the chart kind's
// own renderer (nothing for kinds without a category axis).
void AddAxisGroupSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                        const PlotRectangle& plot, OfficeChartAxisGroup axisGroup, const ValueRange& range);

// A plot of several series kinds or two value axes: the primary group, the
// secondary group over it when in use, then the scatter series of each
// group in the padded plot (none when they are mixed into category axes).
void AddMixedCartesianSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                             const PlotRectangle& plot, const PlotRectangle& padded, bool hasSecondaryAxis,
                             const ValueRange& secondaryRange, const ValueRange& primaryRange,
                             double bubbleDiameter);

}  // namespace marlune::charts::render
