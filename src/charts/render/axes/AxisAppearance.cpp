/*
 * Reads the strokes of axis lines and grid lines out of a chart style. Small getters each resolve
 * one property, and the line functions bundle a colour, a width and a dash from them into one
 * appearance for the drawing code. Nothing is stored here, so a getter and the bundle built on it
 * agree for the same style.
 */
#include "charts/render/axes/AxisAppearance.h"

namespace marlune::charts::render {

namespace {

// These apply only to a width left unset. A width set to 0 in the style is still a set value and
// is passed on as 0.
constexpr double kDefaultAxisLineWidth = 0.75;
constexpr double kDefaultGridLineWidth = 0.5;

}  // namespace

// The style's constructor has already cascaded every setting onto its
// category and value forms (minor grid lines onto the major ones); only the
// widths drawn by default stay unset.
core::OfficeColor GetCategoryAxisColor(const OfficeChartStyle& style) {
  // The colour and dash getters dereference without a test, relying on the style to have filled
  // the setting. A property added here needs the same filling in the style's constructor, or a
  // value_or default like the widths have.
  return *style.Values().CategoryAxisColor;
}

double GetCategoryAxisLineWidth(const OfficeChartStyle& style) {
  return style.Values().CategoryAxisLineWidth.value_or(kDefaultAxisLineWidth);
}

core::OfficeStrokeDashStyle GetCategoryAxisLineDashStyle(const OfficeChartStyle& style) {
  return *style.Values().CategoryAxisLineDashStyle;
}

core::OfficeColor GetValueAxisColor(const OfficeChartStyle& style) {
  return *style.Values().ValueAxisColor;
}

double GetValueAxisLineWidth(const OfficeChartStyle& style) {
  return style.Values().ValueAxisLineWidth.value_or(kDefaultAxisLineWidth);
}

core::OfficeStrokeDashStyle GetValueAxisLineDashStyle(const OfficeChartStyle& style) {
  return *style.Values().ValueAxisLineDashStyle;
}

core::OfficeColor GetCategoryGridLineColor(const OfficeChartStyle& style) {
  return *style.Values().CategoryGridLineColor;
}

double GetCategoryGridLineWidth(const OfficeChartStyle& style) {
  return style.Values().CategoryGridLineWidth.value_or(kDefaultGridLineWidth);
}

core::OfficeStrokeDashStyle GetCategoryGridLineDashStyle(const OfficeChartStyle& style) {
  return *style.Values().CategoryGridLineDashStyle;
}

core::OfficeColor GetCategoryMinorGridLineColor(const OfficeChartStyle& style) {
  return *style.Values().CategoryMinorGridLineColor;
}

// The major grid width is not consulted here: a minor width taken from it has to be in the style's
// values already. If it is still unset, the minor lines get the same 0.5 as the major ones.
double GetCategoryMinorGridLineWidth(const OfficeChartStyle& style) {
  return style.Values().CategoryMinorGridLineWidth.value_or(kDefaultGridLineWidth);
}

core::OfficeStrokeDashStyle GetCategoryMinorGridLineDashStyle(const OfficeChartStyle& style) {
  return *style.Values().CategoryMinorGridLineDashStyle;
}

core::OfficeColor GetValueGridLineColor(const OfficeChartStyle& style) {
  return *style.Values().ValueGridLineColor;
}

double GetValueGridLineWidth(const OfficeChartStyle& style) {
  return style.Values().ValueGridLineWidth.value_or(kDefaultGridLineWidth);
}

core::OfficeStrokeDashStyle GetValueGridLineDashStyle(const OfficeChartStyle& style) {
  return *style.Values().ValueGridLineDashStyle;
}

core::OfficeColor GetValueMinorGridLineColor(const OfficeChartStyle& style) {
  return *style.Values().ValueMinorGridLineColor;
}

double GetValueMinorGridLineWidth(const OfficeChartStyle& style) {
  return style.Values().ValueMinorGridLineWidth.value_or(kDefaultGridLineWidth);
}

core::OfficeStrokeDashStyle GetValueMinorGridLineDashStyle(const OfficeChartStyle& style) {
  return *style.Values().ValueMinorGridLineDashStyle;
}

// The braces fill the appearance by position, so the order colour, width, dash must follow the
// order of the struct's fields. The same holds for the other line functions below.
ChartLineAppearance GetCategoryAxisLine(const OfficeChartStyle& style) {
  return {GetCategoryAxisColor(style), GetCategoryAxisLineWidth(style), GetCategoryAxisLineDashStyle(style)};
}

ChartLineAppearance GetValueAxisLine(const OfficeChartStyle& style) {
  return {GetValueAxisColor(style), GetValueAxisLineWidth(style), GetValueAxisLineDashStyle(style)};
}

ChartLineAppearance GetCategoryGridLine(const OfficeChartStyle& style) {
  return {GetCategoryGridLineColor(style), GetCategoryGridLineWidth(style),
          GetCategoryGridLineDashStyle(style)};
}

ChartLineAppearance GetCategoryMinorGridLine(const OfficeChartStyle& style) {
  return {GetCategoryMinorGridLineColor(style), GetCategoryMinorGridLineWidth(style),
          GetCategoryMinorGridLineDashStyle(style)};
}

ChartLineAppearance GetValueGridLine(const OfficeChartStyle& style) {
  return {GetValueGridLineColor(style), GetValueGridLineWidth(style), GetValueGridLineDashStyle(style)};
}

ChartLineAppearance GetValueMinorGridLine(const OfficeChartStyle& style) {
  return {GetValueMinorGridLineColor(style), GetValueMinorGridLineWidth(style),
          GetValueMinorGridLineDashStyle(style)};
}

// Unlike the strokes above, this goes through the style's own accessor instead of its raw values,
// so whatever fallback the switch has is decided there.
bool GetShowValueGridLines(const OfficeChartStyle& style) {
  return style.ShowValueGridLines();
}

}  // namespace marlune::charts::render
