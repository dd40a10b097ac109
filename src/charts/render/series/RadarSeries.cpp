/*
 * Draws a radar chart by turning categories into evenly spaced angles and values into distances
 * from a centre. AddRadarSeries fixes one geometry and one value range first, then hands both to
 * the grid, to the series in turn and, in part, to the category labels, so they all line up.
 * Positions on the circle come from AngleOf, mostly through CreateRadarPoint. The calls run from
 * back to front: grid, series, category labels, legend.
 */
#include "charts/render/series/RadarSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/render/Legends.h"
#include "charts/render/PlotGeometry.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/RadialPlotGeometry.h"
#include "charts/render/axes/AxisAppearance.h"
#include "charts/render/axes/AxisLabels.h"
#include "charts/render/axes/ValueClipping.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/ChartNumberFormats.h"
#include "charts/render/labels/ChartText.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/series/Markers.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/SeriesValues.h"
#include "core/drawing/OfficeShape.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

using core::OfficePoint;
using core::drawing::OfficeDeterministicTrig;
using core::drawing::OfficeDrawing;

constexpr double kPi = 3.14159265358979323846;
// The rings split the range evenly and the centre gets no label: a range of 0 to 100 labels 25,
// 50, 75 and 100.
constexpr int kValueRings = 4;
constexpr double kValueLabelWidth = 42;
constexpr double kCategoryLabelOffset = 13;
constexpr double kFillOpacity = 0.18;
constexpr double kDefaultMarkerSize = 4;

// Y grows downward in the drawing, so the quarter turn taken off puts index 0 at the top and
// rising indexes run clockwise. With a count of 4, index 0 gives -pi/2 (up), 1 gives 0 (right) and
// 2 gives pi/2 (down). The count must not be 0, as the division would then yield no usable angle.
double AngleOf(std::int64_t index, std::int64_t count) {
  return static_cast<double>(index) * 2 * kPi / static_cast<double>(count) - kPi / 2;
}

// Rounds up and keeps the result castable: converting a double beyond the integer range is
// undefined, so large and infinite quotients end at the 32-bit maximum. 2.5 gives 3, and NaN gives
// 0, which the caller has to raise to a usable stride.
std::int64_t CeilingCount(double quotient) {
  const double up = std::ceil(quotient);
  if (std::isnan(up)) return 0;
  return up >= 2147483648.0 ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int64_t>(up);
}

// Value rings, their labels and the category spokes.
void AddRadarGrid(OfficeDrawing& drawing, std::int64_t count, const RadialPlotGeometry& geometry,
                  const ValueRange& range, const OfficeChartStyle& style, const OfficeChartLayout& layout) {
  const double cx = geometry.CenterX;
  const double cy = geometry.CenterY;
  const double radius = geometry.Radius;
  if (GetShowValueGridLines(style)) {
    const ChartLineAppearance grid = GetValueGridLine(style);
    for (int ring = 1; ring <= kValueRings; ++ring) {
      // Rings are polygons with one corner per category, not circles, so their corners fall on the
      // spokes. With a radius of 100, ring 2 has its corners 50 from the centre.
      AddPolygonShape(drawing, CreateRadarPoints(count, cx, cy, ring * radius / kValueRings), std::nullopt,
                      grid.Color, grid.Width, std::nullopt, core::OfficeStrokeDashStyle::Solid, std::nullopt);
    }
  }
  const auto& l = layout.Values();
  if (l.ShowValueAxisLabels) {
    const double height = GetAxisLabelBoxHeight(layout);
    for (int ring = 1; ring <= kValueRings; ++ring) {
      // Uses the same fraction as the ring radius, so label and ring agree: a range of 10 to 50
      // gives 20, 30, 40 and 50.
      const double value = range.Minimum + (range.Maximum - range.Minimum) * ring / kValueRings;
      // The box starts just right of the vertical spoke and is centred on the height where the
      // ring crosses it.
      AddChartText(drawing, FormatAxisValue(layout, false, std::nullopt, l.VerticalAxisNumberFormat, value),
                   cx + 4, cy - ring * radius / kValueRings - height * 0.5, kValueLabelWidth, height,
                   layout.AxisLabelFontSize(), style.AxisTextColor(), OfficeTextAlignment::Left, style,
                   l.AxisLabelFontFamily, l.AxisLabelFontStyle);
    }
  }
  // An unset option counts as off, so spokes need an explicit true.
  if (style.Values().ShowCategoryGridLines.value_or(false)) {
    const ChartLineAppearance spoke = GetCategoryGridLine(style);
    for (const OfficePoint& point : CreateRadarPoints(count, cx, cy, radius)) {
      const OfficePoint line[] = {point, {cx, cy}};
      AddPointLine(drawing, line, core::OfficeStrokeDashStyle::Solid, spoke.Width, spoke.Color);
    }
  }
}

// One series: its polygon (filled on a filled radar), or the segments
// between valid neighbours when a value is missing; then markers and labels.
void AddOneRadarSeries(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, std::size_t seriesIndex,
                       const std::vector<const OfficeSeries*>& all, const RadialPlotGeometry& geometry,
                       const ValueRange& range, CategoryLabelTotals& totals) {
  const OfficeChartStyle& style = snapshot.Style();
  const OfficeChartLayout& layout = snapshot.Layout();
  const auto& categories = snapshot.Data().Categories();
  const auto n = static_cast<std::int64_t>(categories.size());
  const OfficeSeries& series = *all[seriesIndex];
  // seriesIndex is also the position in the snapshot, because the caller's list holds every series
  // in order; colours and data labels depend on that.
  const core::OfficeColor color =
      GetSeriesColor(style, static_cast<std::int64_t>(seriesIndex), snapshot.Data().Series());
  const double strokeWidth = GetSeriesStrokeWidth(series, 1);
  const core::OfficeStrokeDashStyle dash = series.DashStyle().value_or(core::OfficeStrokeDashStyle::Solid);

  // A missing value leaves a default point in its slot, so valid has to be checked before a slot
  // is used. The slots stay in place to keep index k equal to the category index.
  std::vector<OfficePoint> points(static_cast<std::size_t>(n));
  std::vector<bool> valid(static_cast<std::size_t>(n), false);
  bool allValid = true;
  for (std::int64_t k = 0; k < n; ++k) {
    double value = 0;
    if (TryGetSeriesValue(series, k, value)) {
      points[k] = CreateRadarPoint(k, n, geometry.CenterX, geometry.CenterY,
                                   ToRadarRadiusRatio(value, range.Minimum, range.Maximum) * geometry.Radius);
      valid[k] = true;
    } else {
      allValid = false;
    }
  }

  const auto& seriesStyle = series.SeriesStyle();
  // A series without its own style keeps its outline; only a ShowOutline equal to false hides it.
  const bool outlineShown = !(seriesStyle && seriesStyle->ShowOutline() == false);
  const core::OfficeColor outlineColor =
      seriesStyle && seriesStyle->OutlineColor() ? *seriesStyle->OutlineColor() : color;
  const auto join = seriesStyle ? seriesStyle->OutlineJoin() : std::nullopt;
  // The closed polygon needs every corner. One missing value therefore also costs a filled radar
  // its fill, since the branch below draws lines only.
  if (series.ShowLine() && allValid) {
    std::optional<core::OfficeColor> fill;
    std::optional<double> opacity;
    if (layout.Values().FilledRadar && !(seriesStyle && seriesStyle->NoFill())) {
      fill = seriesStyle && seriesStyle->FillColor() ? *seriesStyle->FillColor() : color;
      opacity = kFillOpacity;
    }
    AddPolygonShape(drawing, points, fill, outlineShown ? std::optional(outlineColor) : std::nullopt,
                    strokeWidth, opacity, dash, join);
  } else if (series.ShowLine() && outlineShown) {
    // A join style applies where segments meet, so the points go out together as one outline with
    // their valid flags instead of as separate lines.
    if (join) {
      AddJoinedSeriesOutline(drawing, points, &valid, std::nullopt, true, join, dash, strokeWidth, outlineColor);
    } else {
      for (std::int64_t k = 0; k < n; ++k) {
        // The modulo closes the shape by pairing the last point with the first. With five points
        // and index 2 missing, 0-1, 3-4 and 4-0 remain; a point between two missing neighbours
        // gets no line at all.
        const std::int64_t j = (k + 1) % n;
        if (!valid[k] || !valid[j]) continue;
        const OfficePoint segment[] = {points[k], points[j]};
        AddPointLine(drawing, segment, dash, strokeWidth, outlineColor);
      }
    }
  }

  // Markers don't depend on ShowLine, and they follow the polygon so that its fill doesn't cover
  // them.
  if (layout.Values().ShowMarkers && series.ShowMarkers()) {
    for (std::int64_t k = 0; k < n; ++k) {
      if (!valid[k]) continue;
      AddMarker(drawing, series, points[k], kDefaultMarkerSize, GetPointColor(series.PointColors(), color, k), 1,
                GetPointStyle(series.PointStyles(), k));
    }
  }
  // A separate loop places this series' labels after all of its markers. Only points that passed
  // TryGetSeriesValue have their raw value read again here.
  for (std::int64_t k = 0; k < n; ++k) {
    if (!valid[k]) continue;
    const DataLabelPoint label{categories[k], series, series.Values()[k],
                               totals(static_cast<std::size_t>(k)),
                               static_cast<std::int32_t>(seriesIndex), static_cast<std::int32_t>(k)};
    AddPointDataLabel(drawing, layout, style, label, points[k].X, points[k].Y);
  }
}

}  // namespace

// With a count of 4, centre (200, 200) and radius 100, index 1 lands at about (300, 200) and index
// 2 at about (200, 300).
OfficePoint CreateRadarPoint(std::int64_t index, std::int64_t count, double centerX, double centerY,
                             double radius) {
  const double angle = AngleOf(index, count);
  return {centerX + OfficeDeterministicTrig::Cos(angle) * radius,
          centerY + OfficeDeterministicTrig::Sin(angle) * radius};
}

std::vector<OfficePoint> CreateRadarPoints(std::int64_t count, double centerX, double centerY, double radius) {
  std::vector<OfficePoint> points;
  // A negative count would turn into a huge size when cast, so it is raised to 0 first; the loop
  // then adds nothing and the result is empty.
  points.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, count)));
  for (std::int64_t k = 0; k < count; ++k) points.push_back(CreateRadarPoint(k, count, centerX, centerY, radius));
  return points;
}

void AddRadarCategoryLabels(OfficeDrawing& drawing, const std::vector<std::u16string>& categories,
                            double centerX, double centerY, double radius, const OfficeChartStyle& style,
                            const OfficeChartLayout& layout) {
  if (categories.empty()) return;
  const auto n = static_cast<std::int64_t>(categories.size());
  const auto& l = layout.Values();
  // This width and the label maximum below are dereferenced without a test, so the layout must
  // have both set whenever there are categories.
  const double width = *l.RadarCategoryLabelWidth;
  // 30 categories with a maximum of 12 give 2.5, rounded up to a stride of 3, which leaves 10
  // labels. The lower bound of 1 keeps the loop below moving forward.
  std::int64_t stride =
      std::max<std::int64_t>(1, CeilingCount(static_cast<double>(n) / *l.MaximumRadarCategoryLabels));
  if (l.AvoidLabelOverlap) {
    // The slot is the arc between neighbouring spokes on the label circle: radius 87 plus the
    // offset makes 100, and 20 categories leave about 31.4 each. The floor of 1 keeps it positive
    // for a tiny radius.
    const double slot = std::max(1.0, radius + kCategoryLabelOffset) * 2 * kPi / static_cast<double>(n);
    stride = EnsureLabelStride(stride, slot, 0.7 * width);
  }
  const double height = GetAxisLabelBoxHeight(layout);
  for (std::int64_t k = 0; k < n; k += stride) {
    const std::u16string& text = categories[k];
    // A blank category still uses up its turn; the label is not passed on to a neighbour.
    if (core::text::IsBlank(text)) continue;
    const double angle = AngleOf(k, n);
    const double cosine = OfficeDeterministicTrig::Cos(angle);
    // The cosine tells the side: near 0 is the top or bottom and is centred. With 12 categories,
    // index 1 has 0.5 and aligns left, index 11 has -0.5 and aligns right.
    const OfficeTextAlignment alignment = cosine < -0.25  ? OfficeTextAlignment::Right
                                          : cosine > 0.25 ? OfficeTextAlignment::Left
                                                          : OfficeTextAlignment::Center;
    AddChartText(drawing, text, cosine * (radius + kCategoryLabelOffset) + centerX - width * 0.5,
                 OfficeDeterministicTrig::Sin(angle) * (radius + kCategoryLabelOffset) + centerY - height * 0.5,
                 width, height, layout.AxisLabelFontSize(), style.AxisTextColor(), alignment, style,
                 l.AxisLabelFontFamily, l.AxisLabelFontStyle);
  }
}

void AddRadarSeries(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, double chartWidth,
                    double chartHeight, double top, double bottom) {
  const auto& categories = snapshot.Data().Categories();
  const auto& seriesList = snapshot.Data().Series();
  // Two corners enclose no area, and this test also keeps a count of 0 away from AngleOf.
  if (categories.size() < 3 || seriesList.empty()) return;
  const OfficeChartStyle& style = snapshot.Style();
  const OfficeChartLayout& layout = snapshot.Layout();
  const auto& l = layout.Values();
  // The pointers borrow from seriesList and are used only during this call.
  std::vector<const OfficeSeries*> series;
  series.reserve(seriesList.size());
  for (const OfficeSeries& one : seriesList) series.push_back(&one);

  // The legend is measured before the geometry, which needs its width to place the plot.
  const double legendWidth = GetSeriesLegendWidth(series, layout, chartWidth);
  const bool legendLeft = l.LegendPosition == OfficeChartLegendPosition::Left;
  const RadialPlotGeometry geometry =
      GetRadialPlotGeometry(legendLeft, chartWidth, chartHeight, top, bottom, legendWidth, 52, 42);
  // One range over all series gives rings and polygons the same scale, so series can be compared
  // with each other.
  const ValueRange range = GetRadarValueRange(series);
  const auto n = static_cast<std::int64_t>(categories.size());

  AddRadarGrid(drawing, n, geometry, range, style, layout);
  // Every series' labels share the category totals.
  CategoryLabelTotals totals(snapshot);
  for (std::size_t i = 0; i < series.size(); ++i)
    AddOneRadarSeries(drawing, snapshot, i, series, geometry, range, totals);
  if (l.ShowCategoryAxisLabels) {
    AddRadarCategoryLabels(drawing, categories, geometry.CenterX, geometry.CenterY, geometry.Radius, style,
                           layout);
  }

  const OfficeChartType type = snapshot.Type();
  // An overlay legend replaces both the side legend and the bottom band, hence the early return.
  if (l.OverlayLegend) {
    AddOverlaySeriesLegend(drawing, series, type, layout, style, legendLeft ? legendWidth : 0.0, top + 4,
                           geometry.PlotWidth, std::max(20.0, geometry.PlotHeight - 8));
    return;
  }
  // The inset is 6 on both sides: in a chart 400 wide, a right legend of 100 starts at 306, is 88
  // wide and ends at 394. The lower bounds keep a narrow legend or low plot from giving negative
  // sizes.
  AddSeriesLegend(drawing, series, type, layout, style, legendLeft ? 6 : chartWidth - legendWidth + 6, top + 12,
                  std::max(0.0, legendWidth - 12), std::max(20.0, geometry.PlotHeight - 24));
  // The band exists only when the caller reserved space at the bottom, and it starts 2 below the
  // top edge of that reserve.
  if (bottom > 0) {
    AddSeriesLegendBand(drawing, series, type, layout, style, 8, chartHeight - bottom + 2,
                        std::max(1.0, chartWidth - 16));
  }
}

}  // namespace marlune::charts::render
