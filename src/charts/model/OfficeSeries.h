/*
 * Carries the data and look of one chart series as a single Settings value behind read-only
 * accessors. Callers fill a Settings, and the constructor checks it before the series exists; a
 * change means taking a checked copy rather than editing in place. The optional fields keep "not
 * stated" apart from a stated value, and the per-point lists run parallel to Values.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/model/OfficeChartEnums.h"
#include "charts/model/OfficeChartPointStyle.h"
#include "charts/model/OfficeChartType.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "core/office/OfficeLength.h"
#include "core/office/OfficeStrokeDashStyle.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::charts {

// One data series with its values and presentation. Immutable: the With...
// operations return checked copies.
class OfficeSeries {
 public:
  // The plain, unchecked input. It can hold mismatched lists until a constructor call tests it.
  struct Settings {
    std::u16string Name;
    // The Y values. Their count sets the length the point lists, X values and bubble sizes must
    // have when present.
    std::vector<double> Values;
    // Parallel to Values: XValues[i] belongs to Values[i]. Optional for an ordinary series,
    // required once BubbleSizes is set.
    std::optional<std::vector<double>> XValues;
    std::optional<std::vector<double>> BubbleSizes;
    std::optional<core::OfficeColor> Color;
    // Two levels of optional: the outer one drops the whole list, the inner one leaves a single
    // point without a colour of its own.
    std::optional<std::vector<std::optional<core::OfficeColor>>> PointColors;
    bool ShowMarkers = false;
    bool ShowInLegend = true;
    bool ShowLine = true;
    std::optional<core::OfficeLength> MarkerSize;
    std::optional<OfficeChartMarkerShape> MarkerShape;
    std::optional<core::OfficeColor> MarkerColor;
    std::optional<core::OfficeLength> MarkerOutlineWidth;
    bool ShowMarkerOutline = true;
    std::optional<core::OfficeLength> StrokeWidth;
    std::optional<core::OfficeStrokeDashStyle> DashStyle;
    // The series line's end caps; none draws them flat.
    std::optional<core::drawing::OfficeStrokeLineCap> LineCap;
    // None lets the series take the chart's kind, as the label maximum check does with value_or.
    std::optional<OfficeChartType> Kind;
    // Picks the axis group whose maximum the series is measured against in the label maximum
    // check.
    OfficeChartAxisGroup AxisGroup = OfficeChartAxisGroup::Primary;
    std::optional<OfficeChartPointStyle> SeriesStyle;
    std::optional<std::vector<std::optional<OfficeChartPointStyle>>> PointStyles;
    // Percentages from 0 to 400, one per value; unlike with colours and styles, a point cannot be
    // left empty.
    std::optional<std::vector<std::int32_t>> PointExplosions;
  };

  // Checks the marker size, the line widths, the X values, the bubble data
  // and the point colours in that order, then the point styles and
  // explosions. Values may hold NaN and infinities (gaps) except in a bubble
  // series.
  explicit OfficeSeries(Settings settings);

  // A bubble series: circle markers, no line, on the primary axis; the
  // marker colour falls back to the series colour.
  static OfficeSeries CreateBubble(std::u16string name, std::vector<double> xValues,
                                   std::vector<double> yValues, std::vector<double> bubbleSizes,
                                   std::optional<core::OfficeColor> color,
                                   std::optional<std::vector<std::optional<core::OfficeColor>>> pointColors,
                                   bool showInLegend, std::optional<core::OfficeColor> markerColor,
                                   std::optional<core::OfficeLength> markerOutlineWidth,
                                   bool showMarkerOutline);

  // None clears the setting in the copy.
  OfficeSeries WithSeriesStyle(std::optional<OfficeChartPointStyle> style) const;
  OfficeSeries WithPointStyles(
      std::optional<std::vector<std::optional<OfficeChartPointStyle>>> pointStyles) const;
  OfficeSeries WithPointExplosions(std::optional<std::vector<std::int32_t>> pointExplosions) const;
  OfficeSeries WithLegendVisibility(bool visible) const;

  // The references returned here point into this series, so one taken from a temporary, such as
  // series.WithLegendVisibility(false).Values(), dangles once the full expression ends.
  const std::u16string& Name() const noexcept { return s_.Name; }
  const std::vector<double>& Values() const noexcept { return s_.Values; }
  const std::optional<std::vector<double>>& XValues() const noexcept { return s_.XValues; }
  const std::optional<std::vector<double>>& BubbleSizes() const noexcept { return s_.BubbleSizes; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return s_.Color; }
  const std::optional<std::vector<std::optional<core::OfficeColor>>>& PointColors() const noexcept {
    return s_.PointColors;
  }
  bool ShowMarkers() const noexcept { return s_.ShowMarkers; }
  bool ShowInLegend() const noexcept { return s_.ShowInLegend; }
  bool ShowLine() const noexcept { return s_.ShowLine; }
  const std::optional<core::OfficeLength>& MarkerSize() const noexcept { return s_.MarkerSize; }
  const std::optional<OfficeChartMarkerShape>& MarkerShape() const noexcept { return s_.MarkerShape; }
  const std::optional<core::OfficeColor>& MarkerColor() const noexcept { return s_.MarkerColor; }
  const std::optional<core::OfficeLength>& MarkerOutlineWidth() const noexcept {
    return s_.MarkerOutlineWidth;
  }
  bool ShowMarkerOutline() const noexcept { return s_.ShowMarkerOutline; }
  const std::optional<core::OfficeLength>& StrokeWidth() const noexcept { return s_.StrokeWidth; }
  const std::optional<core::OfficeStrokeDashStyle>& DashStyle() const noexcept { return s_.DashStyle; }
  const std::optional<core::drawing::OfficeStrokeLineCap>& LineCap() const noexcept { return s_.LineCap; }
  const std::optional<OfficeChartType>& Kind() const noexcept { return s_.Kind; }
  OfficeChartAxisGroup AxisGroup() const noexcept { return s_.AxisGroup; }
  const std::optional<OfficeChartPointStyle>& SeriesStyle() const noexcept { return s_.SeriesStyle; }
  const std::optional<std::vector<std::optional<OfficeChartPointStyle>>>& PointStyles() const noexcept {
    return s_.PointStyles;
  }
  const std::optional<std::vector<std::int32_t>>& PointExplosions() const noexcept {
    return s_.PointExplosions;
  }
  // The starting point for a changed series: copy it, edit the copy and construct from that, which
  // runs the checks again.
  const Settings& AllSettings() const noexcept { return s_; }

 private:
  Settings s_;
};

}  // namespace marlune::charts
