/*
 * Carries the look of a theme's charts as one value that is checked at construction and only read
 * afterwards. Build in the built-in themes fills it from a theme's table, and OfficeTheme hands it
 * out through ChartStyle.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "core/office/themes/OfficeThemeFonts.h"

namespace marlune::core {

// How themed charts look. The two flags and the setting are carried with the
// built-in themes' values until what they govern is settled.
class OfficeThemeChartStyle {
 public:
  // At least one series colour; sizes and widths not negative; a bar gap of
  // 0 to 500 percent.
  OfficeThemeChartStyle(std::vector<OfficeColor> seriesPalette, OfficeThemeFont axisFont,
                        OfficeThemeFont titleFont, OfficeLength axisFontSize, OfficeLength titleFontSize,
                        OfficeColor gridlineColor, OfficeColor axisColor, OfficeColor labelColor,
                        OfficeLength gridlineWidth, OfficeLength lineWidth, std::int32_t barGapPercent,
                        bool firstFlag, bool secondFlag, std::int32_t setting);

  // The entries may be roles instead of RGB values: the built-in themes give Accent1 to Accent6,
  // which need a theme to resolve against.
  const std::vector<OfficeColor>& SeriesPalette() const noexcept { return seriesPalette_; }
  const OfficeThemeFont& AxisFont() const noexcept { return axisFont_; }
  const OfficeThemeFont& TitleFont() const noexcept { return titleFont_; }
  OfficeLength AxisFontSize() const noexcept { return axisFontSize_; }
  OfficeLength TitleFontSize() const noexcept { return titleFontSize_; }
  const OfficeColor& GridlineColor() const noexcept { return gridlineColor_; }
  const OfficeColor& AxisColor() const noexcept { return axisColor_; }
  const OfficeColor& LabelColor() const noexcept { return labelColor_; }
  OfficeLength GridlineWidth() const noexcept { return gridlineWidth_; }
  OfficeLength LineWidth() const noexcept { return lineWidth_; }
  std::int32_t BarGapPercent() const noexcept { return barGapPercent_; }
  // Among the built-in themes this is true only for Boardroom.
  bool FirstFlag() const noexcept { return firstFlag_; }
  // True for each built-in theme, as Build passes it as a constant.
  bool SecondFlag() const noexcept { return secondFlag_; }
  // 1 in Classic and 5 in the other four built-in themes. The constructor does not check its
  // range.
  std::int32_t Setting() const noexcept { return setting_; }

 private:
  // The order of these members is also the order in which the constructor's checks run.
  std::vector<OfficeColor> seriesPalette_;
  OfficeThemeFont axisFont_;
  OfficeThemeFont titleFont_;
  OfficeLength axisFontSize_;
  OfficeLength titleFontSize_;
  OfficeColor gridlineColor_;
  OfficeColor axisColor_;
  OfficeColor labelColor_;
  // Zero is accepted for both widths.
  OfficeLength gridlineWidth_;
  OfficeLength lineWidth_;
  std::int32_t barGapPercent_;
  bool firstFlag_;
  bool secondFlag_;
  std::int32_t setting_;
};

}  // namespace marlune::core
