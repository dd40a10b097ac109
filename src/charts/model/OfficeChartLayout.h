/*
 * Describes how a chart is arranged, as a value that is fixed once built. Callers fill a Settings,
 * the constructor checks and completes it, and the accessors read the completed copy. Options
 * outside Settings, such as bar geometry and the secondary axis, start from defaults and are
 * changed through the With methods, which return a new layout and leave the original as it was.
 * This makes one default layout shareable between charts.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "charts/model/OfficeChartEnums.h"
#include "charts/model/OfficeChartValueAxisLayout.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::charts {

// The arrangement of a chart: legend, axes, labels, titles, data labels,
// explicit scales, number formats and bar geometry.
class OfficeChartLayout {
 public:
  using IndexMap = std::map<std::int32_t, std::vector<std::int32_t>>;

  // Counted in UTF-16 code units; a longer separator is an error and is not cut.
  static constexpr std::size_t kMaximumDataLabelSeparatorLength = 64;

  // Raw input of the constructor. An unset optional means "not given": some are then filled with a
  // default, while others, such as the axis scales, stay none in Values().
  struct Settings {
    // Both width ratios must be above 0 and at most 0.75; unset they become 0.34 for series and
    // 0.38 for categories.
    std::optional<double> SeriesLegendWidthRatio;
    std::optional<double> CategoryLegendWidthRatio;
    std::optional<double> LegendRowHeight;
    std::optional<double> LegendSwatchSize;
    std::optional<double> LegendTextGap;
    // Falls back to the axis font size of the default theme, as do the axis label and data label
    // sizes.
    std::optional<double> LegendFontSize;
    std::optional<std::string> LegendFontFamily;
    // The style numbers are stored as given, without a range check.
    std::optional<std::int32_t> LegendFontStyle;
    bool ShowLegend = true;
    OfficeChartLegendPosition LegendPosition = OfficeChartLegendPosition::Right;
    bool OverlayLegend = false;
    // Kept as a plain list, with its order and duplicates, unlike the data label indexes, which
    // are also turned into sets.
    std::optional<std::vector<std::int32_t>> HiddenLegendEntryIndexes;
    std::optional<double> AxisLabelFontSize;
    std::optional<std::string> AxisLabelFontFamily;
    std::optional<std::int32_t> AxisLabelFontStyle;
    // Has no default, so readers must handle none.
    std::optional<double> AxisTitleFontSize;
    std::optional<std::string> AxisTitleFontFamily;
    // Takes the axis label style when not given.
    std::optional<std::int32_t> AxisTitleFontStyle;
    std::optional<double> CategoryAxisLabelWidth;
    std::optional<double> RadarCategoryLabelWidth;
    // The three label limits must be at least 1 and default to 6, 7 and 8 in this order.
    std::optional<std::int32_t> MaximumCategoryAxisLabels;
    std::optional<std::int32_t> MaximumHorizontalCategoryAxisLabels;
    std::optional<std::int32_t> MaximumRadarCategoryLabels;
    bool AvoidLabelOverlap = true;
    // Switching an axis off also forces its line and label flags below to false, whatever the
    // caller set; switching it on leaves those flags as given.
    bool ShowCategoryAxis = true;
    bool ShowValueAxis = true;
    bool ShowCategoryAxisLine = true;
    bool ShowValueAxisLine = true;
    bool ShowCategoryAxisLabels = true;
    bool ShowValueAxisLabels = true;
    OfficeChartAxisTickMark HorizontalAxisMajorTickMark = OfficeChartAxisTickMark::None;
    OfficeChartAxisTickMark VerticalAxisMajorTickMark = OfficeChartAxisTickMark::None;
    OfficeChartAxisTickMark HorizontalAxisMinorTickMark = OfficeChartAxisTickMark::None;
    OfficeChartAxisTickMark VerticalAxisMinorTickMark = OfficeChartAxisTickMark::None;
    OfficeChartAxisTickLabelPosition HorizontalAxisTickLabelPosition =
        OfficeChartAxisTickLabelPosition::NextTo;
    OfficeChartAxisTickLabelPosition VerticalAxisTickLabelPosition = OfficeChartAxisTickLabelPosition::NextTo;
    OfficeChartAxisCrossingPosition HorizontalAxisCrossing = OfficeChartAxisCrossingPosition::AutoZero;
    OfficeChartAxisCrossingPosition VerticalAxisCrossing = OfficeChartAxisCrossingPosition::AutoZero;
    bool ReverseCategoryAxis = false;
    bool HasExplicitCategoryOrientation = false;
    // Stands in for the horizontal or vertical format when that one is absent, blank or too long.
    std::optional<std::u16string> AxisNumberFormat;
    std::optional<std::u16string> HorizontalAxisNumberFormat;
    std::optional<std::u16string> VerticalAxisNumberFormat;
    std::optional<std::u16string> CategoryAxisNumberFormat;
    std::optional<std::u16string> CategoryAxisTitle;
    std::optional<std::u16string> ValueAxisTitle;
    // Must be finite and above 0, so a value can be divided by it; unset means no divisor was
    // given.
    std::optional<double> HorizontalAxisDisplayUnitDivisor;
    std::optional<double> VerticalAxisDisplayUnitDivisor;
    std::optional<std::u16string> HorizontalAxisDisplayUnitLabel;
    std::optional<std::u16string> VerticalAxisDisplayUnitLabel;
    // The bounds may be any finite number, while the major and minor units must be above 0.
    std::optional<double> HorizontalAxisMinimum;
    std::optional<double> HorizontalAxisMaximum;
    std::optional<double> HorizontalAxisMajorUnit;
    std::optional<double> HorizontalAxisMinorUnit;
    std::optional<double> VerticalAxisMinimum;
    std::optional<double> VerticalAxisMaximum;
    std::optional<double> VerticalAxisMajorUnit;
    std::optional<double> VerticalAxisMinorUnit;
    bool ShowMarkers = true;
    bool ShowLines = true;
    bool FilledRadar = true;
    bool ShowDataLabels = false;
    bool ShowValue = false;
    bool ShowPercent = false;
    bool ShowCategoryName = false;
    bool ShowSeriesName = false;
    OfficeChartDataLabelPosition DataLabelPosition = OfficeChartDataLabelPosition::Default;
    std::optional<std::u16string> DataLabelNumberFormat;
    // Absent or empty becomes a semicolon and a space.
    std::optional<std::u16string> DataLabelSeparator;
    std::optional<double> DataLabelFontSize;
    std::optional<std::string> DataLabelFontFamily;
    std::optional<std::int32_t> DataLabelFontStyle;
    // None selects every series, but an empty list selects no series.
    std::optional<std::vector<std::int32_t>> DataLabelSeriesIndexes;
    // Keyed by series index, with the point indexes as values. This map and the one for hidden
    // points are looked up separately, so a point named in both answers true to both queries.
    std::optional<IndexMap> DataLabelPointIndexesBySeries;
    std::optional<IndexMap> HiddenDataLabelPointIndexesBySeries;
    // Zero is allowed here, unlike the other sizes, and the default is 5.
    std::optional<double> TitleTopPadding;
    bool OverlayTitle = false;
  };

  // Checks in a fixed order (ArgumentOutOfRangeError on the lower-camel-case
  // setting name), then fills the defaults and normalises the texts.
  explicit OfficeChartLayout(const Settings& settings);

  // The layout built from no settings at all, made once.
  static const std::shared_ptr<const OfficeChartLayout>& SharedDefault();

  // Gap 0 to 500 percent, overlap -100 to 100.
  OfficeChartLayout WithBarGeometry(std::int32_t gapWidthPercent, std::int32_t overlapPercent) const;
  // Returns a changed copy, so the result must be used; the call has no effect on this layout.
  OfficeChartLayout WithCategoryPointsOnTickMarks(bool onTickMarks) const;
  // A given width must be greater than zero and at most 1584 points.
  OfficeChartLayout WithHighLowLines(bool show, std::optional<double> width,
                                     std::optional<core::OfficeColor> color) const;
  OfficeChartLayout WithDataLabelLeaderLines(bool show) const;
  // The layout shares ownership of the axis, and copies made from it later point to the same
  // object.
  OfficeChartLayout WithSecondaryValueAxis(std::shared_ptr<const OfficeChartValueAxisLayout> axis) const;

  // Whether the series' point list names (or hides) the point; false when
  // the series has no list.
  bool IncludesDataLabelPoint(std::int32_t seriesIndex, std::int32_t pointIndex) const;
  bool HidesDataLabelPoint(std::int32_t seriesIndex, std::int32_t pointIndex) const;
  // Whether the series shows data labels: every series when no list is given.
  bool IncludesDataLabelSeries(std::int32_t seriesIndex) const;

  // Every setting with defaults applied: the optional numbers of the first
  // checks are always set here.
  const Settings& Values() const noexcept { return values_; }

  // These accessors dereference without a test, which is sound only because the constructor fills
  // each of these optionals. A new one needs a matching Default call there.
  double SeriesLegendWidthRatio() const noexcept { return *values_.SeriesLegendWidthRatio; }
  double CategoryLegendWidthRatio() const noexcept { return *values_.CategoryLegendWidthRatio; }
  double LegendRowHeight() const noexcept { return *values_.LegendRowHeight; }
  double LegendSwatchSize() const noexcept { return *values_.LegendSwatchSize; }
  double LegendTextGap() const noexcept { return *values_.LegendTextGap; }
  double LegendFontSize() const noexcept { return *values_.LegendFontSize; }
  double AxisLabelFontSize() const noexcept { return *values_.AxisLabelFontSize; }
  double CategoryAxisLabelWidth() const noexcept { return *values_.CategoryAxisLabelWidth; }
  std::int32_t MaximumCategoryAxisLabels() const noexcept { return *values_.MaximumCategoryAxisLabels; }
  std::int32_t MaximumHorizontalCategoryAxisLabels() const noexcept {
    return *values_.MaximumHorizontalCategoryAxisLabels;
  }
  bool ShowCategoryAxisLine() const noexcept { return values_.ShowCategoryAxisLine; }
  bool ShowValueAxisLine() const noexcept { return values_.ShowValueAxisLine; }
  bool ShowCategoryAxisLabels() const noexcept { return values_.ShowCategoryAxisLabels; }
  bool ShowValueAxisLabels() const noexcept { return values_.ShowValueAxisLabels; }
  const std::u16string& DataLabelSeparator() const noexcept { return *values_.DataLabelSeparator; }
  double DataLabelFontSize() const noexcept { return *values_.DataLabelFontSize; }
  double TitleTopPadding() const noexcept { return *values_.TitleTopPadding; }
  bool CategoryPointsOnTickMarks() const noexcept { return categoryPointsOnTickMarks_; }
  // Null until WithSecondaryValueAxis has supplied an axis, so test it before use.
  const std::shared_ptr<const OfficeChartValueAxisLayout>& SecondaryValueAxis() const noexcept {
    return secondaryValueAxis_;
  }
  std::int32_t GapWidthPercent() const noexcept { return gapWidthPercent_; }
  std::int32_t OverlapPercent() const noexcept { return overlapPercent_; }
  bool ShowHighLowLines() const noexcept { return showHighLowLines_; }
  const std::optional<core::OfficeColor>& HighLowLineColor() const noexcept { return highLowLineColor_; }
  // None means that no width was given, not a width of zero.
  const std::optional<double>& HighLowLineWidth() const noexcept { return highLowLineWidth_; }
  bool ShowLeaderLines() const noexcept { return showLeaderLines_; }

 private:
  Settings values_;
  // Unset and empty differ: unset lets every series show labels, empty lets none.
  std::optional<std::set<std::int32_t>> dataLabelSeries_;
  // Lookup copies of the two point maps in values_, built once in the constructor. Since values_
  // has no setter, they cannot drift apart from it.
  std::map<std::int32_t, std::set<std::int32_t>> includedPoints_;
  std::map<std::int32_t, std::set<std::int32_t>> hiddenPoints_;
  bool categoryPointsOnTickMarks_ = false;
  std::shared_ptr<const OfficeChartValueAxisLayout> secondaryValueAxis_;
  // Has no initialiser, so the constructor must set it; it takes the bar gap of the default theme.
  std::int32_t gapWidthPercent_;
  std::int32_t overlapPercent_ = 0;
  bool showHighLowLines_ = false;
  std::optional<core::OfficeColor> highLowLineColor_;
  std::optional<double> highLowLineWidth_;
  bool showLeaderLines_ = true;
};

}  // namespace marlune::charts
