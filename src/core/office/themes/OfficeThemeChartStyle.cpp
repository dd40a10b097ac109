/*
 * Checks the values of a chart style while its members are being initialised, so a bad argument
 * throws before the style exists. Each helper returns the value it accepted, which lets check and
 * initialisation share one expression.
 */
#include "core/office/themes/OfficeThemeChartStyle.h"

#include "core/Errors.h"
#include "core/office/themes/OfficeThemeValues.h"

namespace marlune::core {
namespace {

// As unsigned, -1 becomes 4294967295 and is refused, while 0 and 500 themselves pass.
std::int32_t BarGap(std::int32_t percent) {
  // As unsigned, so that negative gaps fail the same test.
  if (static_cast<std::uint32_t>(percent) > 500) {
    throw ArgumentOutOfRangeError("barGapPercent", "The bar gap is 0 to 500 percent.");
  }
  return percent;
}

}  // namespace

using Values = OfficeThemeValues;

// Members are initialised in the order the class declares them, so a bad axis font size is met
// before a bad bar gap. Single colours, fonts, flags and the setting are taken as given.
OfficeThemeChartStyle::OfficeThemeChartStyle(std::vector<OfficeColor> seriesPalette, OfficeThemeFont axisFont,
                                             OfficeThemeFont titleFont, OfficeLength axisFontSize,
                                             OfficeLength titleFontSize, OfficeColor gridlineColor,
                                             OfficeColor axisColor, OfficeColor labelColor,
                                             OfficeLength gridlineWidth, OfficeLength lineWidth,
                                             std::int32_t barGapPercent, bool firstFlag, bool secondFlag,
                                             std::int32_t setting)
    : seriesPalette_(Values::Colors(std::move(seriesPalette), "seriesPalette")),
      axisFont_(std::move(axisFont)),
      titleFont_(std::move(titleFont)),
      axisFontSize_(Values::NonNegative(axisFontSize, "axisFontSize")),
      titleFontSize_(Values::NonNegative(titleFontSize, "titleFontSize")),
      gridlineColor_(gridlineColor),
      axisColor_(axisColor),
      labelColor_(labelColor),
      gridlineWidth_(Values::NonNegative(gridlineWidth, "gridlineWidth")),
      lineWidth_(Values::NonNegative(lineWidth, "lineWidth")),
      barGapPercent_(BarGap(barGapPercent)),
      firstFlag_(firstFlag),
      secondFlag_(secondFlag),
      setting_(setting) {}

}  // namespace marlune::core
