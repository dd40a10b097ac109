#pragma once

#include "charts/render/axes/ValueRange.h"
#include "charts/render/series/BarSeries.h"
#include "core/office/OfficePoint.h"

namespace marlune::charts::render {

// Cuts a segment between two data points (X, Y) to the window of the two
// scales and maps the kept part into the plot; start belongs to the previous
// point's end. False when the segment misses the window. Differences too
// large for doubles go to the crossing method below.
bool TryClipScatterSegment(core::OfficePoint& start, core::OfficePoint& end, core::OfficePoint previous,
                           core::OfficePoint current, const ValueRange& xScale, const ValueRange& yScale,
                           const PlotRectangle& plot);

// The farthest pair of crossings of the line through both points with the
// window's edges, computed on scaled coordinates so that nothing overflows.
bool TryClipScatterOverflowSegment(core::OfficePoint& start, core::OfficePoint& end,
                                   core::OfficePoint previous, core::OfficePoint current,
                                   const ValueRange& xScale, const ValueRange& yScale,
                                   const PlotRectangle& plot);

}  // namespace marlune::charts::render
