/*
 * Checks a series' settings on construction and derives changed copies from them. The constructor
 * is the one place that validates; CreateBubble and the With... operations fill or copy a Settings
 * and pass it through there, so a bad new value throws and leaves the source series untouched.
 * Per-point lists are matched against the length of Values.
 */
#include "charts/model/OfficeSeries.h"

#include <cmath>

#include "charts/model/OfficeChartStyleBounds.h"
#include "core/Errors.h"

namespace marlune::charts {

namespace {

bool AllFinite(const std::vector<double>& values) {
  for (double value : values) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

}  // namespace

OfficeSeries::OfficeSeries(Settings settings) : s_(std::move(settings)) {
  // An unset size passes; a set one needs at least 1 EMU.
  if (s_.MarkerSize && s_.MarkerSize->Emu() < 1) {
    throw core::ArgumentOutOfRangeError("markerSize", "Marker size must be greater than zero.");
  }
  OfficeChartStyleBounds::ValidateLineWidth("markerOutlineWidth", s_.MarkerOutlineWidth);
  OfficeChartStyleBounds::ValidateLineWidth("strokeWidth", s_.StrokeWidth);
  // The list lengths below must equal this count: three values with two X values throw, and an
  // empty list is accepted only when Values is empty too.
  const std::size_t count = s_.Values.size();
  if (s_.XValues && s_.XValues->size() != count) {
    throw core::ArgumentError("Series X-axis values must match the number of series values.", "xValues");
  }
  // The presence of bubble sizes, not Kind, turns on the stricter rules. X values become mandatory
  // here, and their length was already matched above.
  if (s_.BubbleSizes) {
    if (!AllFinite(s_.Values)) {
      throw core::ArgumentOutOfRangeError("values", "Bubble Y-axis values must contain only finite values.");
    }
    if (!s_.XValues || !AllFinite(*s_.XValues)) {
      throw core::ArgumentOutOfRangeError("xValues", "Bubble X-axis values must contain only finite values.");
    }
    if (s_.BubbleSizes->size() != count) {
      throw core::ArgumentError("Series bubble sizes must match the number of series values.", "bubbleSizes");
    }
    for (double size : *s_.BubbleSizes) {
      // Zero is accepted; NaN needs the finiteness test, since NaN < 0 is false.
      if (!std::isfinite(size) || size < 0) {
        throw core::ArgumentOutOfRangeError("bubbleSizes",
                                            "Bubble sizes must contain only finite, non-negative values.");
      }
    }
  }
  if (s_.PointColors && s_.PointColors->size() != count) {
    throw core::ArgumentError("Series point colors must match the number of series values.", "pointColors");
  }
  if (s_.PointStyles && s_.PointStyles->size() != count) {
    throw core::ArgumentError("Point styles must match the number of series values.", "pointStyles");
  }
  if (s_.PointExplosions) {
    if (s_.PointExplosions->size() != count) {
      throw core::ArgumentError("Point explosions must match the number of series values.",
                                "pointExplosions");
    }
    for (std::int32_t explosion : *s_.PointExplosions) {
      // Both ends are allowed: 0 and 400 pass, 401 throws.
      if (explosion < 0 || explosion > 400) {
        throw core::ArgumentOutOfRangeError("pointExplosions",
                                            "Point explosions must be between zero and 400 percent.");
      }
    }
  }
}

// MarkerSize and StrokeWidth stay unset, and the bubble sizes set here make the constructor demand
// finite X and Y values.
OfficeSeries OfficeSeries::CreateBubble(
    std::u16string name, std::vector<double> xValues, std::vector<double> yValues,
    std::vector<double> bubbleSizes, std::optional<core::OfficeColor> color,
    std::optional<std::vector<std::optional<core::OfficeColor>>> pointColors, bool showInLegend,
    std::optional<core::OfficeColor> markerColor, std::optional<core::OfficeLength> markerOutlineWidth,
    bool showMarkerOutline) {
  Settings s;
  s.Name = std::move(name);
  s.Values = std::move(yValues);
  s.XValues = std::move(xValues);
  s.BubbleSizes = std::move(bubbleSizes);
  s.MarkerColor = markerColor ? markerColor : color;
  s.Color = color;
  s.PointColors = std::move(pointColors);
  s.ShowMarkers = true;
  s.ShowInLegend = showInLegend;
  s.ShowLine = false;
  s.MarkerShape = OfficeChartMarkerShape::Circle;
  s.MarkerOutlineWidth = markerOutlineWidth;
  s.ShowMarkerOutline = showMarkerOutline;
  s.Kind = OfficeChartType::Bubble;
  return OfficeSeries(std::move(s));
}

OfficeSeries OfficeSeries::WithSeriesStyle(std::optional<OfficeChartPointStyle> style) const {
  Settings s = s_;
  s.SeriesStyle = std::move(style);
  return OfficeSeries(std::move(s));
}

// None removes the styles; a list must have one entry per value, and an entry may itself be empty.
OfficeSeries OfficeSeries::WithPointStyles(
    std::optional<std::vector<std::optional<OfficeChartPointStyle>>> pointStyles) const {
  Settings s = s_;
  s.PointStyles = std::move(pointStyles);
  return OfficeSeries(std::move(s));
}

OfficeSeries OfficeSeries::WithPointExplosions(
    std::optional<std::vector<std::int32_t>> pointExplosions) const {
  Settings s = s_;
  s.PointExplosions = std::move(pointExplosions);
  return OfficeSeries(std::move(s));
}

// Copies the whole settings, value lists included, even though one flag changes.
OfficeSeries OfficeSeries::WithLegendVisibility(bool visible) const {
  Settings s = s_;
  s.ShowInLegend = visible;
  return OfficeSeries(std::move(s));
}

}  // namespace marlune::charts
