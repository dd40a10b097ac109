#pragma once

namespace marlune::charts::render {

// The circular plot of a pie, doughnut or radar chart.
struct RadialPlotGeometry {
  double CenterX;
  double CenterY;
  double Radius;
  double PlotWidth;
  double PlotHeight;
};

// The plot left of the side legend (or right of it, when it is on the left)
// between the top band and the bottom reserve, each clamped to the chart;
// the radius leaves the reserves free where the plot allows, and never
// drops below 28 unless the plot itself is smaller.
RadialPlotGeometry GetRadialPlotGeometry(bool legendLeft, double chartWidth, double chartHeight, double top,
                                         double bottom, double legendWidth, double horizontalReserve,
                                         double verticalReserve);

}  // namespace marlune::charts::render
