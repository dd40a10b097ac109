/*
 * Draws the series of a cartesian plot one axis group at a time, scaling each group by its own
 * value range. The order of the calls is the painting order, so moving a call changes which series
 * covers another.
 */
#include "charts/render/series/MixedSeries.h"

#include "charts/render/series/AreaSeries.h"
#include "charts/render/series/LineSeries.h"
#include "charts/render/series/RenderableSeries.h"
#include "charts/render/series/ScatterSeries.h"
#include "charts/render/series/SeriesValues.h"

namespace marlune::charts::render {

void AddAxisGroupSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                        const PlotRectangle& plot, OfficeChartAxisGroup axisGroup, const ValueRange& range) {
  const OfficeChartType type = snapshot.Type();
  // This test must come before the ones on the chart type, which would pick a single renderer for
  // a mixed chart. The three renderers receive the same snapshot, and the axis group tells them
  // which part is meant.
  if (HasMixedCartesianSeriesKinds(snapshot)) {
    AddAreaSeries(drawing, snapshot, plot, range, axisGroup);
    AddBarSeries(drawing, snapshot, plot, range, axisGroup);
    AddLineSeries(drawing, snapshot, plot, range, axisGroup);
  } else if (IsAreaChart(type)) {
    AddAreaSeries(drawing, snapshot, plot, range, axisGroup);
  } else if (IsColumnOrBarKind(type)) {
    AddBarSeries(drawing, snapshot, plot, range, axisGroup);
  } else if (IsLineKind(type)) {
    AddLineSeries(drawing, snapshot, plot, range, axisGroup);
  }
}

// The secondary range stands before the primary one and both have the same type, so swapped
// arguments would still compile. The same holds for plot and padded, which AddScatterSeries takes
// in the opposite order.
void AddMixedCartesianSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                             const PlotRectangle& plot, const PlotRectangle& padded, bool hasSecondaryAxis,
                             const ValueRange& secondaryRange, const ValueRange& primaryRange,
                             double bubbleDiameter) {
  AddAxisGroupSeries(drawing, snapshot, plot, OfficeChartAxisGroup::Primary, primaryRange);
  if (hasSecondaryAxis) {
    AddAxisGroupSeries(drawing, snapshot, plot, OfficeChartAxisGroup::Secondary, secondaryRange);
  }
  // Returning here skips the scatter pass of both axis groups.
  if (HasMixedScatterSeriesOnCategoryAxes(snapshot)) return;
  AddScatterSeries(drawing, snapshot, padded, plot, primaryRange, OfficeChartAxisGroup::Primary,
                   bubbleDiameter);
  if (hasSecondaryAxis) {
    AddScatterSeries(drawing, snapshot, padded, plot, secondaryRange, OfficeChartAxisGroup::Secondary,
                     bubbleDiameter);
  }
}

}  // namespace marlune::charts::render
