/*
 * Fits a circle into the room a chart has left beside its legend and between its top band and
 * bottom reserve. The bands are clamped first, top before bottom, so that at least one unit of
 * plot remains each way, or the whole of a smaller chart.
 */
#include "charts/render/RadialPlotGeometry.h"

#include <algorithm>

namespace marlune::charts::render {

RadialPlotGeometry GetRadialPlotGeometry(bool legendLeft, double chartWidth, double chartHeight, double top,
                                         double bottom, double legendWidth, double horizontalReserve,
                                         double verticalReserve) {
  const double side = std::max(0.0, std::min(legendWidth, chartWidth - std::min(1.0, chartWidth)));
  const double clampedTop = std::max(0.0, std::min(top, chartHeight - std::min(1.0, chartHeight)));
  const double clampedBottom =
      std::max(0.0, std::min(bottom, (chartHeight - clampedTop) - std::min(1.0, chartHeight)));
  const double plotWidth = chartWidth - side;
  const double plotHeight = (chartHeight - clampedTop) - clampedBottom;
  const double plotLeft = legendLeft ? side : 0.0;
  // A 200 by 150 plot with reserves of 20 gives min(180, 130) / 2 = 65. A 40 by 40 plot is raised
  // to 28 and then held to 20, so the outer minimum must come last to keep the circle inside.
  const double radius =
      std::min(std::max(28.0, std::min(plotWidth - horizontalReserve, plotHeight - verticalReserve) / 2),
               std::min(plotWidth, plotHeight) / 2);
  return {plotLeft + plotWidth / 2, clampedTop + plotHeight / 2, radius, plotWidth, plotHeight};
}

}  // namespace marlune::charts::render
