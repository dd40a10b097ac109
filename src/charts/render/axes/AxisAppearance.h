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

// Each property of those lines alone, with the same fallbacks.
core::OfficeColor GetCategoryAxisColor(const OfficeChartStyle& style);
core::OfficeColor GetValueAxisColor(const OfficeChartStyle& style);
double GetCategoryAxisLineWidth(const OfficeChartStyle& style);
double GetValueAxisLineWidth(const OfficeChartStyle& style);
core::OfficeStrokeDashStyle GetCategoryAxisLineDashStyle(const OfficeChartStyle& style);
core::OfficeStrokeDashStyle GetValueAxisLineDashStyle(const OfficeChartStyle& style);
core::OfficeColor GetCategoryGridLineColor(const OfficeChartStyle& style);
core::OfficeColor GetValueGridLineColor(const OfficeChartStyle& style);
core::OfficeColor GetCategoryMinorGridLineColor(const OfficeChartStyle& style);
core::OfficeColor GetValueMinorGridLineColor(const OfficeChartStyle& style);
double GetCategoryGridLineWidth(const OfficeChartStyle& style);
double GetValueGridLineWidth(const OfficeChartStyle& style);
double GetCategoryMinorGridLineWidth(const OfficeChartStyle& style);
double GetValueMinorGridLineWidth(const OfficeChartStyle& style);
core::OfficeStrokeDashStyle GetCategoryGridLineDashStyle(const OfficeChartStyle& style);
core::OfficeStrokeDashStyle GetValueGridLineDashStyle(const OfficeChartStyle& style);
core::OfficeStrokeDashStyle GetCategoryMinorGridLineDashStyle(const OfficeChartStyle& style);
core::OfficeStrokeDashStyle GetValueMinorGridLineDashStyle(const OfficeChartStyle& style);
// The value grid lines' switch, else the chart's grid switch.
bool GetShowValueGridLines(const OfficeChartStyle& style);

}  // namespace marlune::charts::render
