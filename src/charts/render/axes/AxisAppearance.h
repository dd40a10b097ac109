#pragma once

#include "charts/model/OfficeChartStyle.h"

namespace marlune::charts::render {

// The stroke of an axis line, a grid line or a tick mark.
struct ChartLineAppearance {
  core::OfficeColor Color;
  double Width;
  core::OfficeStrokeDashStyle Dash;
};

// The category and value axis lines and grid lines of a style: the axis's
// own setting, else the shared one, else 0.75 (axes) or 0.5 (grid lines).
// Minor grid lines fall back to the major ones.
ChartLineAppearance GetCategoryAxisLine(const OfficeChartStyle& style);
ChartLineAppearance GetValueAxisLine(const OfficeChartStyle& style);
ChartLineAppearance GetCategoryGridLine(const OfficeChartStyle& style);
ChartLineAppearance GetValueGridLine(const OfficeChartStyle& style);
ChartLineAppearance GetCategoryMinorGridLine(const OfficeChartStyle& style);
ChartLineAppearance GetValueMinorGridLine(const OfficeChartStyle& style);

// The value grid lines' switch, else the chart's grid switch.
bool GetShowValueGridLines(const OfficeChartStyle& style);

}  // namespace marlune::charts::render
