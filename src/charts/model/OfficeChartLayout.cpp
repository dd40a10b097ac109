/*
 * Builds a chart layout in two passes: the raw settings are validated, then a private copy is
 * given defaults and normalised texts. Index lists are turned into sets along the way, which the
 * label queries at the end look up. The With methods copy a finished layout and change only their
 * own fields, so calls can be chained and the constructor is not run again. Validation errors are
 * thrown before a changed copy is made.
 */
#include "charts/model/OfficeChartLayout.h"

#include <cmath>

#include "charts/model/ChartTextSettings.h"
#include "core/Errors.h"
#include "core/office/themes/OfficeTheme.h"

namespace marlune::charts {

namespace {

// An absent value passes, here and in the helpers below, because defaults are filled only after
// validation. Infinity needs the explicit finite test, as it would pass a plain comparison with 0.
void RequirePositive(const char* name, const std::optional<double>& value) {
  if (value && !(std::isfinite(*value) && *value > 0)) {
    throw core::ArgumentOutOfRangeError(name, "Chart layout values must be finite positive numbers.");
  }
}

// Runs the positive check first, so 0 or NaN is reported with that message and only a finite value
// above the limit reaches the ratio message. 0.75 itself is accepted, 0.8 is not.
void RequireRatio(const char* name, const std::optional<double>& value) {
  RequirePositive(name, value);
  if (value && *value > 0.75) {
    throw core::ArgumentOutOfRangeError(name,
                                        "Chart legend width ratios must be less than or equal to 0.75.");
  }
}

// Negative numbers and 0 are allowed, since axis bounds may lie on either side of zero.
void RequireFinite(const char* name, const std::optional<double>& value) {
  if (value && !std::isfinite(*value)) {
    throw core::ArgumentOutOfRangeError(name, "Chart layout values must be finite numbers.");
  }
}

void RequireNonNegative(const char* name, const std::optional<double>& value) {
  if (value && !(std::isfinite(*value) && *value >= 0)) {
    throw core::ArgumentOutOfRangeError(name, "Chart layout values must be finite non-negative numbers.");
  }
}

// Zero is refused too: a limit is either absent, and then defaulted, or at least 1.
void RequireCount(const char* name, const std::optional<std::int32_t>& value) {
  if (value && *value <= 0)
    throw core::ArgumentOutOfRangeError(name, "Chart layout counts must be positive.");
}

// The order decides which error a caller sees when several settings are bad, as the first failure
// throws. Number formats are not checked here: an overlong one is dropped later instead of raising
// an error.
void Validate(const OfficeChartLayout::Settings& s) {
  RequireRatio("seriesLegendWidthRatio", s.SeriesLegendWidthRatio);
  RequireRatio("categoryLegendWidthRatio", s.CategoryLegendWidthRatio);
  RequirePositive("legendRowHeight", s.LegendRowHeight);
  RequirePositive("legendSwatchSize", s.LegendSwatchSize);
  RequirePositive("legendTextGap", s.LegendTextGap);
  RequirePositive("legendFontSize", s.LegendFontSize);
  RequirePositive("axisLabelFontSize", s.AxisLabelFontSize);
  RequirePositive("axisTitleFontSize", s.AxisTitleFontSize);
  RequirePositive("categoryAxisLabelWidth", s.CategoryAxisLabelWidth);
  RequirePositive("radarCategoryLabelWidth", s.RadarCategoryLabelWidth);
  RequireCount("maximumCategoryAxisLabels", s.MaximumCategoryAxisLabels);
  RequireCount("maximumHorizontalCategoryAxisLabels", s.MaximumHorizontalCategoryAxisLabels);
  RequireCount("maximumRadarCategoryLabels", s.MaximumRadarCategoryLabels);
  // The length is counted in UTF-16 code units, so a character outside the basic plane counts as
  // two. 64 units pass and 65 throw.
  if (s.DataLabelSeparator &&
      s.DataLabelSeparator->size() > OfficeChartLayout::kMaximumDataLabelSeparatorLength) {
    throw core::ArgumentOutOfRangeError(
        "dataLabelSeparator", "Data label separators cannot exceed " +
                                  std::to_string(OfficeChartLayout::kMaximumDataLabelSeparatorLength) +
                                  " characters.");
  }
  RequirePositive("dataLabelFontSize", s.DataLabelFontSize);
  RequirePositive("horizontalAxisDisplayUnitDivisor", s.HorizontalAxisDisplayUnitDivisor);
  RequirePositive("verticalAxisDisplayUnitDivisor", s.VerticalAxisDisplayUnitDivisor);
  RequireFinite("horizontalAxisMinimum", s.HorizontalAxisMinimum);
  RequireFinite("horizontalAxisMaximum", s.HorizontalAxisMaximum);
  RequirePositive("horizontalAxisMajorUnit", s.HorizontalAxisMajorUnit);
  RequirePositive("horizontalAxisMinorUnit", s.HorizontalAxisMinorUnit);
  RequireFinite("verticalAxisMinimum", s.VerticalAxisMinimum);
  RequireFinite("verticalAxisMaximum", s.VerticalAxisMaximum);
  RequirePositive("verticalAxisMajorUnit", s.VerticalAxisMajorUnit);
  RequirePositive("verticalAxisMinorUnit", s.VerticalAxisMinorUnit);
  RequireNonNegative("titleTopPadding", s.TitleTopPadding);
}

// T is deduced from both arguments and must agree, so a double setting needs a literal such as
// 12.0; a plain 12 would not compile.
template <typename T>
void Default(std::optional<T>& value, const T& fallback) {
  if (!value) value = fallback;
}

// Duplicates and order in a point list are lost: series 2 with points 3, 1, 1 becomes 2 -> {1, 3}.
// A series with an empty list keeps an empty set, which answers lookups just as a missing series
// does.
std::map<std::int32_t, std::set<std::int32_t>> ToSets(const std::optional<OfficeChartLayout::IndexMap>& map) {
  std::map<std::int32_t, std::set<std::int32_t>> sets;
  if (map) {
    for (const auto& [series, points] : *map)
      sets.emplace(series, std::set<std::int32_t>(points.begin(), points.end()));
  }
  return sets;
}

bool Contains(const std::map<std::int32_t, std::set<std::int32_t>>& sets, std::int32_t series,
              std::int32_t point) {
  // Uses find because indexing is not possible on a const map and would add an entry for every
  // series asked about.
  const auto found = sets.find(series);
  return found != sets.end() && found->second.count(point) != 0;
}

}  // namespace

// The settings are copied before they are checked, but a failed check throws out of the
// constructor, so no layout with bad values comes to exist.
OfficeChartLayout::OfficeChartLayout(const Settings& settings) : values_(settings) {
  Validate(settings);
  const core::OfficeThemeChartStyle& chart = core::OfficeTheme::Default()->ChartStyle();
  // One theme size serves as the default for the legend, axis label and data label fonts. The axis
  // title size is not defaulted and stays none when not given.
  const double themeFontSize = chart.AxisFontSize().ToPoints();
  Settings& v = values_;
  Default(v.SeriesLegendWidthRatio, 0.34);
  Default(v.CategoryLegendWidthRatio, 0.38);
  Default(v.LegendRowHeight, 12.0);
  Default(v.LegendSwatchSize, 6.0);
  Default(v.LegendTextGap, 4.0);
  Default(v.LegendFontSize, themeFontSize);
  Default(v.AxisLabelFontSize, themeFontSize);
  Default(v.CategoryAxisLabelWidth, 54.0);
  Default(v.RadarCategoryLabelWidth, 42.0);
  Default(v.MaximumCategoryAxisLabels, 6);
  Default(v.MaximumHorizontalCategoryAxisLabels, 7);
  Default(v.MaximumRadarCategoryLabels, 8);
  Default(v.DataLabelFontSize, themeFontSize);
  Default(v.TitleTopPadding, 5.0);
  // Only an absent or empty separator is replaced; one made of spaces is kept, as it can be a
  // deliberate choice.
  if (!v.DataLabelSeparator || v.DataLabelSeparator->empty()) v.DataLabelSeparator = u"; ";

  // A hidden axis hides its line and labels too.
  v.ShowCategoryAxisLine = v.ShowCategoryAxisLine && v.ShowCategoryAxis;
  v.ShowValueAxisLine = v.ShowValueAxisLine && v.ShowValueAxis;
  v.ShowCategoryAxisLabels = v.ShowCategoryAxisLabels && v.ShowCategoryAxis;
  v.ShowValueAxisLabels = v.ShowValueAxisLabels && v.ShowValueAxis;

  // The shared format must be normalised before it serves as the fallback below, and the two axis
  // formats as well: a horizontal format of blanks first becomes none and then takes the shared
  // one. Category axis and data label formats have no such fallback.
  v.AxisNumberFormat = NormalizeNumberFormat(v.AxisNumberFormat);
  v.HorizontalAxisNumberFormat = NormalizeNumberFormat(v.HorizontalAxisNumberFormat);
  v.VerticalAxisNumberFormat = NormalizeNumberFormat(v.VerticalAxisNumberFormat);
  if (!v.HorizontalAxisNumberFormat) v.HorizontalAxisNumberFormat = v.AxisNumberFormat;
  if (!v.VerticalAxisNumberFormat) v.VerticalAxisNumberFormat = v.AxisNumberFormat;
  v.CategoryAxisNumberFormat = NormalizeNumberFormat(v.CategoryAxisNumberFormat);
  v.DataLabelNumberFormat = NormalizeNumberFormat(v.DataLabelNumberFormat);
  v.CategoryAxisTitle = NormalizeTextSetting(v.CategoryAxisTitle);
  v.ValueAxisTitle = NormalizeTextSetting(v.ValueAxisTitle);
  v.HorizontalAxisDisplayUnitLabel = NormalizeTextSetting(v.HorizontalAxisDisplayUnitLabel);
  v.VerticalAxisDisplayUnitLabel = NormalizeTextSetting(v.VerticalAxisDisplayUnitLabel);
  // A family name of only spaces, tabs or line breaks counts as not given. Other names keep any
  // surrounding space.
  for (std::optional<std::string>* family :
       {&v.LegendFontFamily, &v.AxisLabelFontFamily, &v.AxisTitleFontFamily, &v.DataLabelFontFamily}) {
    if (*family && family->value().find_first_not_of(" \t\r\n") == std::string::npos) family->reset();
  }
  // The title style follows the label style, which may itself be none.
  if (!v.AxisTitleFontStyle) v.AxisTitleFontStyle = v.AxisLabelFontStyle;

  // An empty list still creates a set, and that set matches no series, whereas an absent list
  // leaves the set unset and lets every series through.
  if (v.DataLabelSeriesIndexes) {
    dataLabelSeries_.emplace(v.DataLabelSeriesIndexes->begin(), v.DataLabelSeriesIndexes->end());
  }
  includedPoints_ = ToSets(v.DataLabelPointIndexesBySeries);
  hiddenPoints_ = ToSets(v.HiddenDataLabelPointIndexesBySeries);
  // The gap comes from the theme here and is not put through the 0 to 500 check of
  // WithBarGeometry.
  gapWidthPercent_ = chart.BarGapPercent();
}

const std::shared_ptr<const OfficeChartLayout>& OfficeChartLayout::SharedDefault() {
  // A function-local static is initialised on the first call, even when threads race for it, so
  // the default theme is read then and not at program start.
  static const std::shared_ptr<const OfficeChartLayout> shared =
      std::make_shared<const OfficeChartLayout>(Settings{});
  return shared;
}

OfficeChartLayout OfficeChartLayout::WithBarGeometry(std::int32_t gapWidthPercent,
                                                     std::int32_t overlapPercent) const {
  // Both ends are allowed: a gap of 0 or 500 and an overlap of -100 or 100 pass.
  if (gapWidthPercent < 0) throw core::NegativeValueError("gapWidthPercent");
  if (gapWidthPercent > 500) throw core::AboveLimitError("gapWidthPercent", 500);
  if (overlapPercent < -100 || overlapPercent > 100) {
    throw core::ArgumentOutOfRangeError("overlapPercent",
                                        "Bar overlap must be from -100 through 100 percent.");
  }
  OfficeChartLayout copy = *this;
  copy.gapWidthPercent_ = gapWidthPercent;
  copy.overlapPercent_ = overlapPercent;
  return copy;
}

OfficeChartLayout OfficeChartLayout::WithCategoryPointsOnTickMarks(bool onTickMarks) const {
  OfficeChartLayout copy = *this;
  copy.categoryPointsOnTickMarks_ = onTickMarks;
  return copy;
}

OfficeChartLayout OfficeChartLayout::WithHighLowLines(bool show, std::optional<double> width,
                                                      std::optional<core::OfficeColor> color) const {
  // The test is written as a negated range so that NaN, for which every comparison is false, is
  // refused as well. No width is valid and is stored as none.
  if (width && !(*width > 0 && *width <= 1584)) {
    throw core::ArgumentOutOfRangeError(
        "width", "High-low line width must be greater than zero and at most 1584 points.");
  }
  // All three values are replaced together, so a call without a width or colour clears one set by
  // an earlier call.
  OfficeChartLayout copy = *this;
  copy.showHighLowLines_ = show;
  copy.highLowLineWidth_ = width;
  copy.highLowLineColor_ = color;
  return copy;
}

OfficeChartLayout OfficeChartLayout::WithDataLabelLeaderLines(bool show) const {
  OfficeChartLayout copy = *this;
  copy.showLeaderLines_ = show;
  return copy;
}

OfficeChartLayout OfficeChartLayout::WithSecondaryValueAxis(
    std::shared_ptr<const OfficeChartValueAxisLayout> axis) const {
  OfficeChartLayout copy = *this;
  // The axis object is shared with the caller and not copied; a null pointer returns the layout to
  // having no secondary axis.
  copy.secondaryValueAxis_ = std::move(axis);
  return copy;
}

bool OfficeChartLayout::IncludesDataLabelPoint(std::int32_t seriesIndex, std::int32_t pointIndex) const {
  return Contains(includedPoints_, seriesIndex, pointIndex);
}

bool OfficeChartLayout::HidesDataLabelPoint(std::int32_t seriesIndex, std::int32_t pointIndex) const {
  return Contains(hiddenPoints_, seriesIndex, pointIndex);
}

bool OfficeChartLayout::IncludesDataLabelSeries(std::int32_t seriesIndex) const {
  return !dataLabelSeries_ || dataLabelSeries_->count(seriesIndex) != 0;
}

}  // namespace marlune::charts
