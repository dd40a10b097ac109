/*
 * Turns a partly filled set of chart style settings into one that can be read directly. The
 * constructor copies the settings, validates those given, resolves colours against the default
 * theme, and then fills gaps from general to specific, so a later default can copy an earlier one.
 * That order matters: moving a specific setting above its general one would copy a value not yet
 * filled. Some settings stay empty on purpose, so only those given a certain default may be read
 * without a test.
 */
#include "charts/model/OfficeChartStyle.h"

#include <cmath>

#include "core/Errors.h"
#include "core/office/themes/OfficeTheme.h"

namespace marlune::charts {

namespace {

using core::OfficeColor;

// NaN, zero and negative values fail; positive infinity passes.
void RequireAboveZero(const char* name, const std::optional<double>& value, const char* message) {
  // Written as a negated comparison because NaN > 0 is false; testing for <= 0 would let NaN
  // through.
  if (value && !(*value > 0)) throw core::ArgumentOutOfRangeError(name, message);
}

// Unset values pass. When several are wrong, the first in this order is the one reported.
void Validate(const OfficeChartStyle::Settings& s) {
  RequireAboveZero("chartBorderWidth", s.ChartBorderWidth, "Chart border width must be greater than zero.");
  RequireAboveZero("plotAreaBorderWidth", s.PlotAreaBorderWidth,
                   "Plot area border width must be greater than zero.");
  RequireAboveZero("axisLineWidth", s.AxisLineWidth, "Axis line width must be greater than zero.");
  RequireAboveZero("categoryAxisLineWidth", s.CategoryAxisLineWidth,
                   "Category axis line width must be greater than zero.");
  RequireAboveZero("valueAxisLineWidth", s.ValueAxisLineWidth,
                   "Value axis line width must be greater than zero.");
  RequireAboveZero("gridLineWidth", s.GridLineWidth, "Grid line width must be greater than zero.");
  RequireAboveZero("categoryGridLineWidth", s.CategoryGridLineWidth,
                   "Category gridline width must be greater than zero.");
  RequireAboveZero("valueGridLineWidth", s.ValueGridLineWidth,
                   "Value gridline width must be greater than zero.");
  RequireAboveZero("categoryMinorGridLineWidth", s.CategoryMinorGridLineWidth,
                   "Category minor gridline width must be greater than zero.");
  RequireAboveZero("valueMinorGridLineWidth", s.ValueMinorGridLineWidth,
                   "Value minor gridline width must be greater than zero.");
  RequireAboveZero("titleFontSize", s.TitleFontSize, "Chart title font size must be greater than zero.");
  RequireAboveZero("dataLabelBorderWidth", s.DataLabelBorderWidth,
                   "Data label border width must be greater than zero.");
  // Stricter than the checks above: infinity is rejected here too.
  if (s.LegendBorderWidth && !(std::isfinite(*s.LegendBorderWidth) && *s.LegendBorderWidth > 0)) {
    throw core::ArgumentOutOfRangeError("legendBorderWidth",
                                        "Legend border width must be finite and greater than zero.");
  }
}

// Chosen when the fallback is itself a setting. An empty fallback leaves the value empty.
template <typename T>
void Default(std::optional<T>& value, const std::optional<T>& fallback) {
  if (!value) value = fallback;
}

// Chosen for a plain fallback; the value is always set afterwards.
template <typename T>
void Default(std::optional<T>& value, const T& fallback) {
  if (!value) value = fallback;
}

}  // namespace

// Validation sees only the caller's settings, before defaults are added, so theme values do not
// pass through it.
OfficeChartStyle::OfficeChartStyle(const Settings& settings) : values_(settings) {
  Validate(settings);
  const core::OfficeTheme& theme = *core::OfficeTheme::Default();
  const core::OfficeThemeChartStyle& chart = theme.ChartStyle();
  Settings& v = values_;
  // Colours that name theme roles become the default theme's literal colours.
  auto resolve = [&theme](std::optional<Color>& color) {
    // An unset colour stays unset here, leaving the defaults below to decide.
    if (color) color = color->Resolve(theme);
  };
  // Pointers let the loop rewrite the members in place. This runs before the defaults so that a
  // given AxisColor, for instance, is already literal when the category and value axes copy it. A
  // new colour setting must be added to this list to be resolved.
  for (std::optional<Color>* color : {&v.BackgroundColor,
                                      &v.BorderColor,
                                      &v.PlotAreaBackgroundColor,
                                      &v.PlotAreaBorderColor,
                                      &v.AxisColor,
                                      &v.CategoryAxisColor,
                                      &v.ValueAxisColor,
                                      &v.GridLineColor,
                                      &v.CategoryGridLineColor,
                                      &v.ValueGridLineColor,
                                      &v.CategoryMinorGridLineColor,
                                      &v.ValueMinorGridLineColor,
                                      &v.TextColor,
                                      &v.TitleColor,
                                      &v.AxisTextColor,
                                      &v.AxisTitleTextColor,
                                      &v.LegendTextColor,
                                      &v.LegendBackgroundColor,
                                      &v.LegendBorderColor,
                                      &v.DataLabelTextColor,
                                      &v.DataLabelFillColor,
                                      &v.DataLabelBorderColor}) {
    resolve(*color);
  }
  for (Color& color : v.Palette) color = color.Resolve(theme);
  // The theme palette replaces an empty one only; a palette of even one colour is kept as it is
  // and not topped up.
  if (v.Palette.empty()) {
    for (const Color& color : chart.SeriesPalette()) v.Palette.push_back(color.Resolve(theme));
  }

  // Must come before the FontFamily default, after which the condition could never hold. With
  // neither family given, the title takes the theme's title font; with only FontFamily given,
  // TitleFontFamily stays empty.
  if (!v.FontFamily && !v.TitleFontFamily) v.TitleFontFamily = chart.TitleFont().Family();
  Default(v.FontFamily, chart.AxisFont().Family());
  Default(v.ShowGridLines, true);
  Default(v.ShowBackground, true);
  Default(v.BackgroundColor, Color(255, 255, 255));
  Default(v.ShowBorder, true);
  Default(v.BorderColor, theme.Surfaces().Border().Resolve(theme));

  Default(v.AxisColor, chart.AxisColor().Resolve(theme));
  // With AxisColor red and ValueAxisColor blue given, the category axis becomes red and the value
  // axis stays blue.
  Default(v.CategoryAxisColor, v.AxisColor);
  Default(v.ValueAxisColor, v.AxisColor);
  // AxisLineWidth has no default of its own, so without a given width all three axis widths can
  // remain empty.
  Default(v.CategoryAxisLineWidth, v.AxisLineWidth);
  Default(v.ValueAxisLineWidth, v.AxisLineWidth);
  Default(v.AxisLineDashStyle, Dash::Solid);
  Default(v.CategoryAxisLineDashStyle, v.AxisLineDashStyle);
  Default(v.ValueAxisLineDashStyle, v.AxisLineDashStyle);

  Default(v.GridLineColor, chart.GridlineColor().Resolve(theme));
  Default(v.CategoryGridLineColor, v.GridLineColor);
  Default(v.ValueGridLineColor, v.GridLineColor);
  Default(v.CategoryMinorGridLineColor, v.CategoryGridLineColor);
  Default(v.ValueMinorGridLineColor, v.ValueGridLineColor);
  Default(v.GridLineWidth, chart.GridlineWidth().ToPoints());
  Default(v.CategoryGridLineWidth, v.GridLineWidth);
  Default(v.ValueGridLineWidth, v.GridLineWidth);
  Default(v.CategoryMinorGridLineWidth, v.CategoryGridLineWidth);
  Default(v.ValueMinorGridLineWidth, v.ValueGridLineWidth);
  Default(v.GridLineDashStyle, Dash::Solid);
  Default(v.CategoryGridLineDashStyle, v.GridLineDashStyle);
  Default(v.ValueGridLineDashStyle, v.GridLineDashStyle);
  Default(v.CategoryMinorGridLineDashStyle, v.CategoryGridLineDashStyle);
  Default(v.ValueMinorGridLineDashStyle, v.ValueGridLineDashStyle);
  // Category gridlines stay off unless asked for by name; ShowGridLines governs only the value
  // gridlines.
  Default(v.ShowCategoryGridLines, false);
  Default(v.ShowValueGridLines, v.ShowGridLines);
  Default(v.ShowCategoryMinorGridLines, false);
  Default(v.ShowValueMinorGridLines, false);

  Default(v.TextColor, theme.Palette().Text().Resolve(theme));
  Default(v.TitleColor, v.TextColor);
  Default(v.TitleFontSize, chart.TitleFontSize().ToPoints());
  // Axis text does not follow TextColor: a given green TextColor reaches the title and legend,
  // while axis labels keep the theme's label colour and axis titles follow the labels.
  Default(v.AxisTextColor, chart.LabelColor().Resolve(theme));
  Default(v.AxisTitleTextColor, v.AxisTextColor);
  Default(v.LegendTextColor, v.TextColor);
  // The width is filled only beside a border colour; without one it stays as given, possibly
  // empty.
  if (v.LegendBorderColor) Default(v.LegendBorderWidth, 0.75);
  if (v.DataLabelBorderColor) Default(v.DataLabelBorderWidth, 0.75);
  Default(v.DataLabelBorderDashStyle, Dash::Solid);
}

const std::shared_ptr<const OfficeChartStyle>& OfficeChartStyle::SharedDefault() {
  // Built on the first call; C++ guarantees that concurrent first calls construct it once.
  static const std::shared_ptr<const OfficeChartStyle> shared =
      std::make_shared<const OfficeChartStyle>(Settings{});
  return shared;
}

// The sign is dropped in unsigned arithmetic, because negating the lowest 64-bit value as signed
// would overflow.
OfficeChartStyle::Color OfficeChartStyle::GetSeriesColor(std::int64_t index) const {
  // Never empty: an empty palette given takes the theme's series colours.
  const std::uint64_t magnitude =
      index < 0 ? 0 - static_cast<std::uint64_t>(index) : static_cast<std::uint64_t>(index);
  // With six colours, index 8 gives entry 2, and -1 gives entry 1, not the last entry.
  return values_.Palette[magnitude % values_.Palette.size()];
}

}  // namespace marlune::charts
