#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeStrokeDashStyle.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::charts {

// The look of a chart: palette, fonts, colours, line widths and dashes of
// every chart element. Settings left unset take the default theme's chart
// values; widths and styles whose default applies only when drawing (0.75
// point outlines, a bold title) stay unset so that they read back as given.
class OfficeChartStyle {
 public:
  using Color = core::OfficeColor;
  using Dash = core::OfficeStrokeDashStyle;

  struct Settings {
    std::vector<Color> Palette;
    std::optional<std::string> FontFamily;
    std::optional<std::string> TitleFontFamily;
    std::optional<bool> ShowGridLines;
    std::optional<bool> ShowBackground;
    std::optional<Color> BackgroundColor;
    std::optional<bool> ShowBorder;
    std::optional<Color> BorderColor;
    std::optional<double> ChartBorderWidth;
    std::optional<Dash> BorderDashStyle;
    std::optional<Color> PlotAreaBackgroundColor;
    std::optional<Color> PlotAreaBorderColor;
    std::optional<double> PlotAreaBorderWidth;
    std::optional<Dash> PlotAreaBorderDashStyle;
    std::optional<Color> AxisColor;
    std::optional<Color> CategoryAxisColor;
    std::optional<Color> ValueAxisColor;
    std::optional<double> AxisLineWidth;
    std::optional<double> CategoryAxisLineWidth;
    std::optional<double> ValueAxisLineWidth;
    std::optional<Dash> AxisLineDashStyle;
    std::optional<Dash> CategoryAxisLineDashStyle;
    std::optional<Dash> ValueAxisLineDashStyle;
    std::optional<Color> GridLineColor;
    std::optional<Color> CategoryGridLineColor;
    std::optional<Color> ValueGridLineColor;
    std::optional<Color> CategoryMinorGridLineColor;
    std::optional<Color> ValueMinorGridLineColor;
    std::optional<double> GridLineWidth;
    std::optional<double> CategoryGridLineWidth;
    std::optional<double> ValueGridLineWidth;
    std::optional<double> CategoryMinorGridLineWidth;
    std::optional<double> ValueMinorGridLineWidth;
    std::optional<Dash> GridLineDashStyle;
    std::optional<Dash> CategoryGridLineDashStyle;
    std::optional<Dash> ValueGridLineDashStyle;
    std::optional<Dash> CategoryMinorGridLineDashStyle;
    std::optional<Dash> ValueMinorGridLineDashStyle;
    std::optional<bool> ShowCategoryGridLines;
    std::optional<bool> ShowValueGridLines;
    std::optional<bool> ShowCategoryMinorGridLines;
    std::optional<bool> ShowValueMinorGridLines;
    std::optional<Color> TextColor;
    std::optional<Color> TitleColor;
    std::optional<double> TitleFontSize;
    std::optional<std::int32_t> TitleFontStyle;
    std::optional<Color> AxisTextColor;
    std::optional<Color> AxisTitleTextColor;
    std::optional<Color> LegendTextColor;
    std::optional<Color> LegendBackgroundColor;
    std::optional<Color> LegendBorderColor;
    std::optional<double> LegendBorderWidth;
    std::optional<Color> DataLabelTextColor;
    std::optional<Color> DataLabelFillColor;
    std::optional<Color> DataLabelBorderColor;
    std::optional<double> DataLabelBorderWidth;
    std::optional<Dash> DataLabelBorderDashStyle;
  };

  // Checks the given widths and the title size (ArgumentOutOfRangeError on
  // the lower-camel-case setting name), then fills the defaults.
  explicit OfficeChartStyle(const Settings& settings);

  // The style built from no settings at all, made once.
  static const std::shared_ptr<const OfficeChartStyle>& SharedDefault();

  // The palette entry at |index| modulo the palette size.
  Color GetSeriesColor(std::int64_t index) const;

  // Every setting with its default applied; the optional ones are those the
  // drawing fills in itself.
  const Settings& Values() const noexcept { return values_; }

  const std::vector<Color>& Palette() const noexcept { return values_.Palette; }
  const std::string& FontFamily() const noexcept { return *values_.FontFamily; }
  const std::optional<std::string>& TitleFontFamily() const noexcept { return values_.TitleFontFamily; }
  bool ShowBackground() const noexcept { return *values_.ShowBackground; }
  const Color& BackgroundColor() const noexcept { return *values_.BackgroundColor; }
  bool ShowBorder() const noexcept { return *values_.ShowBorder; }
  const Color& BorderColor() const noexcept { return *values_.BorderColor; }
  const Color& CategoryAxisColor() const noexcept { return *values_.CategoryAxisColor; }
  const Color& ValueAxisColor() const noexcept { return *values_.ValueAxisColor; }
  const Color& CategoryGridLineColor() const noexcept { return *values_.CategoryGridLineColor; }
  const Color& ValueGridLineColor() const noexcept { return *values_.ValueGridLineColor; }
  double ValueGridLineWidth() const noexcept { return *values_.ValueGridLineWidth; }
  double CategoryGridLineWidth() const noexcept { return *values_.CategoryGridLineWidth; }
  bool ShowCategoryGridLines() const noexcept { return *values_.ShowCategoryGridLines; }
  bool ShowValueGridLines() const noexcept { return *values_.ShowValueGridLines; }
  const Color& TextColor() const noexcept { return *values_.TextColor; }
  const Color& TitleColor() const noexcept { return *values_.TitleColor; }
  double TitleFontSize() const noexcept { return *values_.TitleFontSize; }
  const Color& AxisTextColor() const noexcept { return *values_.AxisTextColor; }
  const Color& AxisTitleTextColor() const noexcept { return *values_.AxisTitleTextColor; }
  const Color& LegendTextColor() const noexcept { return *values_.LegendTextColor; }

 private:
  Settings values_;
};

}  // namespace marlune::charts
