/*
 * Resolves the colours, widths and styles for drawing series, points and data labels, falling from
 * the most specific setting to the most general. Lookups in the per-point lists go through
 * EntryAt, so a missing list, an index outside it and an empty entry lead alike to the next
 * fallback. GetPointStyle merges point and series settings, and the series form of GetPointColor
 * starts from that merged style. Label text colours build on both: the fill is flattened onto the
 * chart background, the label's own fill goes over it, and the luminance of the result decides
 * between white and black.
 */
#include "charts/render/series/SeriesColors.h"

#include <algorithm>

#include "charts/render/series/SeriesValues.h"
#include "core/math/Rounding.h"

namespace marlune::charts::render {

namespace {

constexpr double kEmuPerPoint = static_cast<double>(core::OfficeLength::kEmuPerPoint);

// Null means no list or an index outside it. A non-null result can still point to an empty
// optional, so callers test both levels before reading the value. The pointer aims into the list
// itself and is good only while that list lives.
template <typename T>
const std::optional<T>* EntryAt(const std::optional<std::vector<std::optional<T>>>& list,
                                std::int64_t index) {
  if (!list || index < 0 || static_cast<std::uint64_t>(index) >= list->size()) return nullptr;
  return &(*list)[static_cast<std::size_t>(index)];
}

// The optional settings count by presence, not by value: an explicit ShowOutline of false is a
// setting too.
bool SetsAnything(const OfficeChartPointStyle& style) {
  return style.NoFill() || style.FillColor() || style.Hatch() || style.OutlineColor() ||
         style.OutlineWidth() || style.ShowOutline() || style.OutlineJoin();
}

// Mixes one channel: background 200, foreground 100 and alpha 0.2 give 160 + 20 = 180. The clamp
// keeps the cast in range, since converting an out-of-range double to an 8-bit integer is
// undefined.
std::uint8_t Blend(std::uint8_t background, std::uint8_t foreground, double alpha) {
  const double mixed = core::math::RoundHalfToEven(background * (1 - alpha) + foreground * alpha);
  return static_cast<std::uint8_t>(std::clamp(mixed, 0.0, 255.0));
}

}  // namespace

core::OfficeColor GetSeriesColor(const OfficeChartStyle& style, std::int64_t seriesIndex,
                                 const std::vector<OfficeSeries>& series) {
  if (seriesIndex >= 0 && static_cast<std::uint64_t>(seriesIndex) < series.size()) {
    const auto& color = series[static_cast<std::size_t>(seriesIndex)].Color();
    if (color) return *color;
  }
  return style.GetSeriesColor(seriesIndex);
}

core::OfficeColor GetPointColor(const OfficeChartStyle& style, std::int64_t pointIndex,
                                const PointColorList& pointColors) {
  const auto* entry = EntryAt(pointColors, pointIndex);
  return entry && *entry ? **entry : style.GetSeriesColor(pointIndex);
}

core::OfficeColor GetPointColor(const PointColorList& pointColors, const core::OfficeColor& fallback,
                                std::int64_t pointIndex) {
  const auto* entry = EntryAt(pointColors, pointIndex);
  return entry && *entry ? **entry : fallback;
}

core::OfficeColor GetPointColor(const OfficeChartStyle& style, std::int64_t pointIndex,
                                const OfficeSeries& series) {
  const auto pointStyle = GetPointStyle(series, pointIndex);
  if (pointStyle && pointStyle->FillColor()) return *pointStyle->FillColor();
  // GetPointStyle has already merged the point colour in, so this lookup matters only when the
  // merged style carries no fill colour.
  const auto* entry = EntryAt(series.PointColors(), pointIndex);
  if (entry && *entry) return **entry;
  if (series.Color()) return *series.Color();
  return style.GetSeriesColor(pointIndex);
}

std::vector<core::OfficeColor> GetCategoryPointColors(const OfficeChartStyle& style,
                                                      const OfficeSeries& series, std::size_t count) {
  std::vector<core::OfficeColor> colors;
  colors.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    colors.push_back(GetPointColor(style, static_cast<std::int64_t>(i), series));
  return colors;
}

double GetSeriesStrokeWidth(const OfficeSeries& series, double defaultWidth) {
  // The style's outline width is returned as it stands, even 0; the 0.1 minimum applies only to
  // the series' stroke width below.
  if (series.SeriesStyle() && series.SeriesStyle()->OutlineWidth()) {
    return static_cast<double>(series.SeriesStyle()->OutlineWidth()->Emu()) / kEmuPerPoint;
  }
  if (series.StrokeWidth())
    return std::max(0.1, static_cast<double>(series.StrokeWidth()->Emu()) / kEmuPerPoint);
  return defaultWidth;
}

double GetMarkerDiameter(const OfficeSeries& series, double defaultDiameter) {
  if (series.MarkerSize())
    return std::max(1.0, static_cast<double>(series.MarkerSize()->Emu()) / kEmuPerPoint);
  return defaultDiameter;
}

std::optional<OfficeChartPointStyle> GetPointStyle(
    const std::optional<std::vector<std::optional<OfficeChartPointStyle>>>& pointStyles, std::int64_t index) {
  const auto* entry = EntryAt(pointStyles, index);
  return entry ? *entry : std::nullopt;
}

std::optional<OfficeChartPointStyle> GetPointStyle(const OfficeSeries& series, std::int64_t pointIndex) {
  std::optional<OfficeChartPointStyle> style = GetPointStyle(series.PointStyles(), pointIndex);
  const auto* pointColor = EntryAt(series.PointColors(), pointIndex);
  // The point colour becomes a style that sets only a fill, so it can take its place between the
  // point's own style and the series style. The order of the two Inherit calls sets that
  // precedence.
  if (pointColor && *pointColor) {
    OfficeChartPointStyle::Settings fill;
    fill.FillColor = **pointColor;
    style = OfficeChartPointStyle::Inherit(style, OfficeChartPointStyle(fill));
  }
  return OfficeChartPointStyle::Inherit(style, series.SeriesStyle());
}

bool HasUnsupportedAreaPointStyles(const OfficeChartSnapshot& snapshot) {
  for (const OfficeSeries& series : snapshot.Data().Series()) {
    if (!IsAreaChart(GetEffectiveSeriesKind(snapshot, series)) || !series.PointStyles()) continue;
    for (const auto& entry : *series.PointStyles()) {
      // An entry that sets nothing does not count, and the first one that does ends the search.
      if (entry && SetsAnything(*entry)) return true;
    }
  }
  return false;
}

core::OfficeColor CompositeLabelFill(const core::OfficeColor& background,
                                     const core::OfficeColor& foreground) {
  // Only the foreground's alpha counts; the background is taken as opaque whatever its own alpha.
  const double alpha = foreground.A() / 255.0;
  return core::OfficeColor(Blend(background.R(), foreground.R(), alpha),
                           Blend(background.G(), foreground.G(), alpha),
                           Blend(background.B(), foreground.B(), alpha), 255);
}

core::OfficeColor GetReadableDataLabelColor(const core::OfficeColor& background) {
  // Green weighs most: pure green gives 0.7152 and black text, pure red 0.2126 and white text.
  // Grey 132 (0.518) still gets white, grey 133 (0.522) black.
  const double luminance =
      0.2126 * background.R() / 255.0 + 0.7152 * background.G() / 255.0 + 0.0722 * background.B() / 255.0;
  return luminance < 0.52 ? core::OfficeColor(255, 255, 255) : core::OfficeColor(0, 0, 0);
}

core::OfficeColor GetPointDataLabelColor(const OfficeChartStyle& style, std::int64_t pointIndex,
                                         const OfficeSeries& series) {
  const core::OfficeColor& background = style.BackgroundColor();
  const auto pointStyle = GetPointStyle(series, pointIndex);
  // GetPointColor does not look at NoFill, so the no-fill case must be settled here first.
  return GetFillDataLabelColor(
      style, pointStyle && pointStyle->NoFill() ? background : GetPointColor(style, pointIndex, series));
}

core::OfficeColor GetFillDataLabelColor(const OfficeChartStyle& style, const core::OfficeColor& fill) {
  const core::OfficeColor underLabel = CompositeLabelFill(style.BackgroundColor(), fill);
  // Without a label fill, underLabel stands in for it; being opaque, it comes through the second
  // compositing unchanged. A translucent label fill lets the point's fill show through and so
  // affects the text colour.
  const core::OfficeColor labelFill = style.Values().DataLabelFillColor.value_or(underLabel);
  return GetReadableDataLabelColor(CompositeLabelFill(underLabel, labelFill));
}

}  // namespace marlune::charts::render
