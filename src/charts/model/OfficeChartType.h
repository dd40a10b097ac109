#pragma once

#include <cstdint>

namespace marlune::charts {

// The chart kinds. Readers produce 0 to 16; a higher value is drawn as bars.
enum class OfficeChartType : std::int32_t {
  ColumnClustered = 0,
  Column = 0,
  ColumnStacked = 1,
  ColumnStacked100 = 2,
  BarClustered = 3,
  Bar = 3,
  BarStacked = 4,
  BarStacked100 = 5,
  Line = 6,
  LineStacked = 7,
  LineStacked100 = 8,
  Area = 9,
  AreaStacked = 10,
  AreaStacked100 = 11,
  Scatter = 12,
  Radar = 13,
  Pie = 14,
  Doughnut = 15,
  Bubble = 16,
  Column3DClustered = 17,
  Column3DStacked = 18,
  Column3DStacked100 = 19,
  Bar3DClustered = 20,
  Bar3DStacked = 21,
  Bar3DStacked100 = 22,
  Line3D = 23,
  Area3D = 24,
  Area3DStacked = 25,
  Area3DStacked100 = 26,
  Pie3D = 27,
  PieOfPie = 28,
  BarOfPie = 29,
  Stock = 30,
  Surface = 31,
  SurfaceWireframe = 32,
  SurfaceContour = 33,
  Funnel = 34,
  Waterfall = 35,
  BoxWhisker = 36,
  Treemap = 37,
  SurfaceContourWireframe = 38,
  Sunburst = 39,
};

// The kind groups every chart stage shares.
bool IsColumnKind(OfficeChartType kind) noexcept;       // 0 to 2
bool IsBarKind(OfficeChartType kind) noexcept;          // 3 to 5, the horizontal bars
bool IsColumnOrBarKind(OfficeChartType kind) noexcept;  // 0 to 5
bool IsLineKind(OfficeChartType kind) noexcept;         // 6 to 8
bool IsAreaChart(OfficeChartType kind) noexcept;        // 9 to 11
bool IsStackedKind(OfficeChartType kind) noexcept;      // 1, 4, 7, 10
bool IsPercentKind(OfficeChartType kind) noexcept;      // 2, 5, 8, 11
bool IsRadialKind(OfficeChartType kind) noexcept;       // 14, 15

}  // namespace marlune::charts
