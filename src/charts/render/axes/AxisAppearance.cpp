#include "charts/render/axes/AxisAppearance.h"

namespace marlune::charts::render {

namespace {

constexpr double kDefaultAxisLineWidth = 0.75;
constexpr double kDefaultGridLineWidth = 0.5;

}  // namespace

// The style's constructor has already cascaded every setting onto its
// category and value forms; only the widths drawn by default stay unset.
ChartLineAppearance GetCategoryAxisLine(const OfficeChartStyle& style) {
  const auto& v = style.Values();
  return {*v.CategoryAxisColor, v.CategoryAxisLineWidth.value_or(kDefaultAxisLineWidth),
          *v.CategoryAxisLineDashStyle};
}

ChartLineAppearance GetValueAxisLine(const OfficeChartStyle& style) {
  const auto& v = style.Values();
  return {*v.ValueAxisColor, v.ValueAxisLineWidth.value_or(kDefaultAxisLineWidth), *v.ValueAxisLineDashStyle};
}

ChartLineAppearance GetCategoryGridLine(const OfficeChartStyle& style) {
  const auto& v = style.Values();
  return {*v.CategoryGridLineColor, v.CategoryGridLineWidth.value_or(kDefaultGridLineWidth),
          *v.CategoryGridLineDashStyle};
}

ChartLineAppearance GetValueGridLine(const OfficeChartStyle& style) {
  const auto& v = style.Values();
  return {*v.ValueGridLineColor, v.ValueGridLineWidth.value_or(kDefaultGridLineWidth),
          *v.ValueGridLineDashStyle};
}

ChartLineAppearance GetCategoryMinorGridLine(const OfficeChartStyle& style) {
  const auto& v = style.Values();
  return {*v.CategoryMinorGridLineColor, v.CategoryMinorGridLineWidth.value_or(kDefaultGridLineWidth),
          *v.CategoryMinorGridLineDashStyle};
}

ChartLineAppearance GetValueMinorGridLine(const OfficeChartStyle& style) {
  const auto& v = style.Values();
  return {*v.ValueMinorGridLineColor, v.ValueMinorGridLineWidth.value_or(kDefaultGridLineWidth),
          *v.ValueMinorGridLineDashStyle};
}

bool GetShowValueGridLines(const OfficeChartStyle& style) {
  return style.ShowValueGridLines();
}

}  // namespace marlune::charts::render
