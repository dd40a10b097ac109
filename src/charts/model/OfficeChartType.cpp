/*
 * Sorts chart kinds into families in two ways: the column, bar, line and area tests compare
 * numeric ranges, the others name their enumerators. The range tests depend on the enum's
 * numbering, so renumbering or inserting a kind below 12 changes their answers.
 */
#include "charts/model/OfficeChartType.h"

namespace marlune::charts {

namespace {
std::int32_t ValueOf(OfficeChartType kind) noexcept {
  return static_cast<std::int32_t>(kind);
}
}  // namespace

bool IsColumnKind(OfficeChartType kind) noexcept {
  return ValueOf(kind) >= 0 && ValueOf(kind) <= 2;
}
bool IsBarKind(OfficeChartType kind) noexcept {
  return ValueOf(kind) >= 3 && ValueOf(kind) <= 5;
}
bool IsColumnOrBarKind(OfficeChartType kind) noexcept {
  // Covers exactly the two ranges above, 0 to 2 and 3 to 5, and must change with them.
  return ValueOf(kind) >= 0 && ValueOf(kind) <= 5;
}
bool IsLineKind(OfficeChartType kind) noexcept {
  return ValueOf(kind) >= 6 && ValueOf(kind) <= 8;
}
bool IsAreaChart(OfficeChartType kind) noexcept {
  return ValueOf(kind) >= 9 && ValueOf(kind) <= 11;
}

// The 100 percent kinds are not included, so code concerned with any stacking must also ask
// IsPercentKind.
bool IsStackedKind(OfficeChartType kind) noexcept {
  return kind == OfficeChartType::ColumnStacked || kind == OfficeChartType::BarStacked ||
         kind == OfficeChartType::LineStacked || kind == OfficeChartType::AreaStacked;
}

bool IsPercentKind(OfficeChartType kind) noexcept {
  return kind == OfficeChartType::ColumnStacked100 || kind == OfficeChartType::BarStacked100 ||
         kind == OfficeChartType::LineStacked100 || kind == OfficeChartType::AreaStacked100;
}

bool IsRadialKind(OfficeChartType kind) noexcept {
  return kind == OfficeChartType::Pie || kind == OfficeChartType::Doughnut;
}

}  // namespace marlune::charts
