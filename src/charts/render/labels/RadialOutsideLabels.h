#pragma once

#include <string>
#include <vector>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeSeries.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficePoint.h"

namespace marlune::charts::render {

// A pie or doughnut label placed in a column beside the plot.
struct RadialOutsideLabel {
  double Width;
  double Height;
  double AnchorX;  // the point on the slice's outer edge it belongs to
  double AnchorY;
  double X = 0;  // top-left corner, once laid out
  double Y = 0;
  std::u16string Text;
  bool RightSide;
  bool Leader;  // drawn slices get a leader line, empty points none
};

// Where the label columns may lie.
struct RadialLabelBand {
  double Top;
  double Bottom;
  double Left;
  double Right;
};

// Measures the label of a slice and appends it to the queue; a blank text
// queues nothing. A label wider than the gutter refuses the chart.
void QueueRadialOutsideLabel(std::vector<RadialOutsideLabel>& queue, const OfficeChartLayout& layout,
                             const OfficeChartStyle& style, double percentage, bool leader, double angle,
                             double radius, core::OfficePoint sliceCenter, double total, double value,
                             const OfficeSeries& series, const std::u16string& categoryName);

// Lays the queued labels out in a left and a right column clear of the
// outer radius, each column within the band (a column that cannot fit
// refuses the chart), then draws the leader lines and over them the labels.
void AddRadialOutsideLabels(core::drawing::OfficeDrawing& drawing, std::vector<RadialOutsideLabel>& queue,
                            double outerRadius, double centerX, RadialLabelBand band,
                            const OfficeChartStyle& style, const OfficeChartLayout& layout);

}  // namespace marlune::charts::render
