#pragma once

#include <utility>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/render/axes/AxisAppearance.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/series/BarSeries.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// One straight chart line; nothing for two equal ends.
void AddChartLine(core::drawing::OfficeDrawing& drawing, double x1, double y1, double x2, double y2,
                  const ChartLineAppearance& line);

// Value grid lines at the ticks strictly inside the range (the plot border
// stands at its ends): horizontal lines from the last tick to the first,
// vertical lines in tick order.
void AddHorizontalValueGridLines(core::drawing::OfficeDrawing& drawing, const std::vector<double>& ticks,
                                 const ChartLineAppearance& line, const ValueRange& range,
                                 const PlotRectangle& plot);
void AddVerticalValueGridLines(core::drawing::OfficeDrawing& drawing, const std::vector<double>& ticks,
                               const ChartLineAppearance& line, const ValueRange& range,
                               const PlotRectangle& plot);

// Category grid lines: through the slot centres (major) or on the slot
// boundaries (minor), the other way round for lines and areas, whose
// categories sit on points; X value grid lines for scatter and bubbles.
// Horizontal lines when the category axis is vertical.
void AddCategoryGridLines(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                          const ChartLineAppearance& line, bool minor, bool horizontalBars,
                          const PlotRectangle& plot, const OfficeChartLayout& layout);

// Where a tick mark starts and ends across its axis line: 4 points outward
// (the positive side when positiveOutward), inward, or 2 to each side.
std::pair<double, double> GetAxisTickMarkOffsets(OfficeChartAxisTickMark tickMark, bool positiveOutward);

// Tick marks at value ticks along a horizontal or vertical value axis:
// major ones as wide as the axis line, minor ones 0.8 of it (at least 0.5).
// extent and start run along the axis, axisPosition across it.
struct AxisTickPlacement {
  bool PositiveOutward;
  double AxisLineWidth;
  core::OfficeColor Color;
  OfficeChartAxisTickMark TickMark;
  double Extent;
  double AxisPosition;
  double Start;
};
void AddHorizontalValueAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing,
                                          const std::vector<double>& ticks,
                                          const AxisTickPlacement& placement, const ValueRange& range);
void AddHorizontalValueAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing,
                                          const std::vector<double>& ticks,
                                          const AxisTickPlacement& placement, const ValueRange& range);
void AddVerticalValueAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing,
                                        const std::vector<double>& ticks, const AxisTickPlacement& placement,
                                        const ValueRange& range);
void AddVerticalValueAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing,
                                        const std::vector<double>& ticks, const AxisTickPlacement& placement,
                                        const ValueRange& range);

// Category axes are ticked at quarters (major) and odd eighths (minor) of
// their length, whatever the category count; a vertical category axis is
// always ticked to the left.
void AddHorizontalAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing,
                                     const AxisTickPlacement& placement);
void AddHorizontalAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing,
                                     const AxisTickPlacement& placement);
void AddVerticalAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing, const AxisTickPlacement& placement);
void AddVerticalAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing, const AxisTickPlacement& placement);

}  // namespace marlune::charts::render
