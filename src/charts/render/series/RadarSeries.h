#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "charts/model/OfficeChartSnapshot.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/office/OfficePoint.h"

namespace marlune::charts::render {

// Category index of count on the circle: category 0 straight above the
// centre, the others following clockwise.
core::OfficePoint CreateRadarPoint(std::int64_t index, std::int64_t count, double centerX, double centerY,
                                   double radius);
std::vector<core::OfficePoint> CreateRadarPoints(std::int64_t count, double centerX, double centerY,
                                                 double radius);

// The category labels 13 points outside the outer ring on their spokes,
// every stride-th one.
void AddRadarCategoryLabels(core::drawing::OfficeDrawing& drawing, const std::vector<std::u16string>& categories,
                            double centerX, double centerY, double radius, const OfficeChartStyle& style,
                            const OfficeChartLayout& layout);

// Draws a whole radar chart between the top band and the bottom reserve:
// value rings and labels, spokes, series, markers, data labels, category
// labels and the series legend. Fewer than three categories draw nothing.
void AddRadarSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                    double chartWidth, double chartHeight, double top, double bottom);

}  // namespace marlune::charts::render
