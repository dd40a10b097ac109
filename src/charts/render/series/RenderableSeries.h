#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/ValueRange.h"

namespace marlune::charts::render {

// A series the renderer draws, with its place in the snapshot and its kind.
struct RenderableSeries {
  const OfficeSeries* Series;
  std::size_t Index;
  OfficeChartType Kind;
};

// All series when the kinds are not mixed, else those of line kinds 6 to 8.
std::vector<RenderableSeries> GetRenderableLineSeries(const OfficeChartSnapshot& snapshot);
// The same with area kinds 9 to 11.
std::vector<RenderableSeries> GetRenderableAreaSeries(const OfficeChartSnapshot& snapshot);

// Scatter or bubble series mixed into a chart with category axes: they are
// neither drawn nor listed in the legend.
bool HasMixedScatterSeriesOnCategoryAxes(const OfficeChartSnapshot& snapshot);
std::vector<RenderableSeries> GetRenderableScatterSeries(const OfficeChartSnapshot& snapshot);
std::vector<const OfficeSeries*> GetRenderableLegendSeries(const OfficeChartSnapshot& snapshot);

// Each category text read as a number, or its position from 1 when it is not
// a finite one.
std::vector<double> GetScatterXValues(const std::vector<std::u16string>& categories);

// The finite range of the series' X values, the default X values standing in
// for series that have none.
ValueRange GetScatterXRange(const std::vector<const OfficeSeries*>& series,
                            const std::vector<double>& defaultXValues);

// The X and Y ranges of the points that have both a finite X and a value;
// without any such point, the X range above and the series' value range.
struct ScatterPointRanges {
  ValueRange X;
  ValueRange Y;
};
ScatterPointRanges GetScatterPointRanges(const std::vector<const OfficeSeries*>& series,
                                         const std::vector<double>& defaultXValues);

}  // namespace marlune::charts::render
