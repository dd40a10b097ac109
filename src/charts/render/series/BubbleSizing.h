#pragma once

#include <vector>

#include "charts/model/OfficeChartSnapshot.h"

namespace marlune::charts::render {

// The largest bubble size of the series that have sizes; 0 without any.
double GetMaximumBubbleSize(const std::vector<OfficeSeries>& series);

// The diameter of the largest bubble in points: 16 % of the smaller plot
// side held within 12 to 42, scaled by the percent, at most 80 % of the side.
double GetMaximumBubbleDiameter(double width, double height, double scalePercent);

// The largest bubble's diameter for the snapshot's plot, 0 without sizes.
double GetBubbleMaximumDiameter(const OfficeChartSnapshot& snapshot, double plotWidth, double plotHeight);

// The widest visible bubble outline in points.
double GetMaximumBubbleOutlineWidth(const std::vector<OfficeSeries>& series);

// How far the plot is inset so that the largest bubble and its outline stay
// inside it, never more than half the plot less a point.
struct BubblePlotPadding {
  double Horizontal = 0;
  double Vertical = 0;
};
BubblePlotPadding GetBubblePlotPadding(const OfficeChartSnapshot& snapshot, double maximumDiameter,
                                       double plotWidth, double plotHeight);

}  // namespace marlune::charts::render
