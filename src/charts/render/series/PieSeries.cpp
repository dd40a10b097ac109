/*
 * Draws pie and doughnut charts as rings of polygon slices, a pie being a single ring without a
 * hole. The entry points choose the series to draw, LayOutRadialChart settles the geometry,
 * colours and legend space in a RadialChart, and AddRing walks the points of one ring with a
 * running angle. Outside labels are merely queued in the RadialChart during that walk, so
 * AddOutsideLabelsAndLegend has to run after the last ring. Layout and drawing must use the same
 * rings and category count, or the reserved space and the shares no longer fit what is drawn.
 */
#include "charts/render/series/PieSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "charts/render/Legends.h"
#include "charts/render/RadialPlotGeometry.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/labels/RadialOutsideLabels.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/SeriesValues.h"
#include "charts/render/series/StyledPointShapes.h"
#include "core/Errors.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts::render {

namespace {

using core::OfficePoint;
using core::drawing::OfficeDeterministicTrig;
using core::drawing::OfficeDrawing;

constexpr double kPi = 3.14159265358979323846;
constexpr double kSliceOutlineWidth = 0.5;
constexpr double kGutterWidth = 174;

// Angles are in radians with 0 pointing right. As y grows downwards on the page, a growing angle
// turns clockwise.
OfficePoint OnCircle(OfficePoint center, double angle, double radius) {
  return {center.X + OfficeDeterministicTrig::Cos(angle) * radius,
          center.Y + OfficeDeterministicTrig::Sin(angle) * radius};
}

// A value or percentage counts as content by itself, but a category or series name counts only
// when it is not blank.
bool HasLabelContent(const OfficeChartLayout& layout, const OfficeSeries& series,
                     const std::u16string& category) {
  const auto& v = layout.Values();
  return v.ShowValue || v.ShowPercent || (v.ShowCategoryName && !core::text::IsBlank(category)) ||
         (v.ShowSeriesName && !core::text::IsBlank(series.Name()));
}

// One segment per 10 degrees or part of it, at least two.
std::size_t ArcSegments(double sweep) {
  // A sweep of 95 degrees gives 9.5, rounded up to 10 segments; one of 5 degrees gives 1 and is
  // raised to 2 below.
  const double quotient = std::ceil(sweep / (kPi / 18));
  // Written as a negation so that a NaN sweep also ends up with two segments instead of reaching
  // the cast.
  if (!(quotient >= 2)) return 2;
  return quotient >= 2147483648.0 ? std::numeric_limits<std::int32_t>::max()
                                  : static_cast<std::size_t>(quotient);
}

// The list may be shorter than the points; a point beyond its end is not exploded.
std::int32_t ExplosionOf(const OfficeSeries& series, std::size_t point) {
  const auto& explosions = series.PointExplosions();
  return explosions && point < explosions->size() ? (*explosions)[point] : 0;
}

PointColorList ToPointColorList(const std::vector<core::OfficeColor>& colors) {
  return std::vector<std::optional<core::OfficeColor>>(colors.begin(), colors.end());
}

// The plot, legend space and label band shared by every ring.
struct RadialChart {
  // The references and the style pointer below look into the caller's drawing and snapshot, so a
  // RadialChart must not outlive them.
  OfficeDrawing& Drawing;
  const std::vector<std::u16string>& Categories;
  const OfficeChartLayout& Layout;
  const OfficeChartStyle& Style;
  double Width;
  double Height;
  double Top;
  // A height measured up from the chart's lower edge, not a y coordinate: the plot band ends at
  // Height - Bottom.
  double Bottom;
  double LegendWidth;
  bool LegendLeft;
  bool OutsideLabels;
  // Its radius is already reduced for the label gutters and the explosion, so rings can use it as
  // it is.
  RadialPlotGeometry Geometry;
  double OuterRadius;  // before the explosion reserve: the outside labels keep clear of it
  double FirstAngle;
  // The first ring's point styles and colours stand for the categories.
  const PointStyleList* LegendPointStyles;
  PointColorList LegendColors;
  // Filled by AddRing for all rings and drawn in one go by AddOutsideLabelsAndLegend.
  std::vector<RadialOutsideLabel> Queue;
};

// Needs at least one ring, since the first one supplies the legend's styles and colours. Besides
// measuring, it draws a legend placed at the top, because that band's height decides where the
// plot starts.
RadialChart LayOutRadialChart(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, double width,
                              double height, double top, double bottom, const std::vector<RingEntry>& rings) {
  const OfficeChartLayout& layout = snapshot.Layout();
  const OfficeChartStyle& style = snapshot.Style();
  const auto& categories = snapshot.Data().Categories();
  const auto& l = layout.Values();
  const OfficeSeries& first = *rings.front().Series;
  PointColorList legendColors = ToPointColorList(GetCategoryPointColors(style, first, categories.size()));
  if (l.LegendPosition == OfficeChartLegendPosition::Top) {
    const double band = GetCategoryLegendBandHeight(categories, layout, width - 16);
    if (band > 0) {
      AddCategoryLegendBand(drawing, categories, first.PointStyles(), legendColors, layout, style, 8, top + 2,
                            std::max(1.0, width - 16));
      // The plot begins below the band: a top of 30 and a band of 20 give 50.
      top += band;
    }
  }
  if (l.LegendPosition == OfficeChartLegendPosition::Bottom) {
    // The band's height replaces the bottom passed in. The band itself is drawn later, by
    // AddOutsideLabelsAndLegend.
    bottom = GetCategoryLegendBandHeight(categories, layout, width - 16);
  }
  const double legendWidth = GetCategoryLegendWidth(categories, layout, width);
  const bool legendLeft = l.LegendPosition == OfficeChartLegendPosition::Left;
  const bool outside = HasRenderableOutsideRadialLabel(layout, categories, rings);
  RadialPlotGeometry geometry = GetRadialPlotGeometry(legendLeft, width, height, top, bottom, legendWidth,
                                                      outside ? 180 : 48, outside ? 56 : 36);
  // The gutters must be taken off before outerRadius is read, as the outside labels are placed
  // from that value.
  if (outside) geometry.Radius = ReserveOutsideRadialLabelGutters(geometry.PlotWidth, geometry.Radius);
  const double outerRadius = geometry.Radius;
  std::int32_t explosion = 0;
  for (const RingEntry& ring : rings) {
    explosion = std::max(explosion, GetMaximumRenderableExplosion(*ring.Series, categories.size()));
  }
  // Leaves room for the slice that moves out furthest. With a radius of 110 and an explosion of 10
  // percent the rings get 100, and a slice moved by 10 reaches 110 again.
  geometry.Radius /= 1 + explosion / 100.0;
  // The values follow the order of the fields. Several neighbours are doubles, so a changed order
  // on one side would compile and mix them up.
  return {drawing,
          categories,
          layout,
          style,
          width,
          height,
          top,
          bottom,
          legendWidth,
          legendLeft,
          outside,
          geometry,
          outerRadius,
          GetFirstSliceAngle(snapshot.RadialLayout()),
          &first.PointStyles(),
          std::move(legendColors),
          {}};
}

// The heights a label centred at x may take with its centre on the ring
// (inner and outer radius about the centre), on the side of the centre the
// point at y lies: a doughnut label that moves clear of its neighbours
// stays on its own ring.
DataLabelCentreRange RingCentreRange(OfficePoint center, double inner, double outer, OfficePoint at) {
  const double dx = at.X - center.X;
  // Half the height of the outer circle at this x; the maximum keeps the root valid when dx lies
  // beyond the circle.
  const double reach = std::sqrt(std::max(0.0, outer * outer - dx * dx));
  // Beside the hole the vertical line through x stays within the ring, so the range is unbroken:
  // an outer radius of 50 and a dx of 40 give 30 above to 30 below the centre.
  if (std::abs(dx) >= inner) return {center.Y - reach, center.Y + reach};
  // Here the hole cuts the line in two. With radii 30 and 82 and a dx of 18, reach is 80 and hole
  // is 24, so an upper label may lie from 80 to 24 above the centre.
  const double hole = std::sqrt(inner * inner - dx * dx);
  if (at.Y < center.Y) return {center.Y - reach, center.Y - hole};
  return {center.Y + hole, center.Y + reach};
}

void AddSlice(RadialChart& chart, const OfficeSeries& series, std::size_t point, double start, double sweep,
              double inner, double outer, OfficePoint center) {
  const auto index = static_cast<std::int64_t>(point);
  // AddDoughnutSlice takes the sweep before the start, the reverse of this method's own order.
  AddDoughnutSlice(chart.Drawing, GetPointStyle(series, index), GetPointColor(chart.Style, index, series),
                   sweep, start, inner, outer, center);
}

// The label colour of the ring's first positive point, which labels of
// empty points take.
core::OfficeColor FirstPositivePointLabelColor(const RadialChart& chart, const OfficeSeries& series) {
  for (std::size_t j = 0; j < chart.Categories.size(); ++j) {
    double value = 0;
    if (TryGetSeriesValue(series, static_cast<std::int64_t>(j), value) && value > 0) {
      return GetPointDataLabelColor(chart.Style, static_cast<std::int64_t>(j), series);
    }
  }
  return GetPointDataLabelColor(chart.Style, 0, series);
}

// The slices of one ring from the first slice angle on, each with its label
// inside (at labelDistance) or queued for the columns; empty points of the
// innermost ring get labels stacked at the first angle.
void AddRing(RadialChart& chart, const RingEntry& ring, double inner, double outer, bool innermost,
             double labelDistance, double emptyLabelDistance) {
  const OfficeSeries& series = *ring.Series;
  // Must cover the same points as the loop below, or the sweeps would not add up to a full circle.
  const NormalizedTotal total = GetPositiveSeriesNormalizedTotal(series, chart.Categories.size());
  const OfficePoint plotCenter{chart.Geometry.CenterX, chart.Geometry.CenterY};
  double angle = chart.FirstAngle;
  std::int32_t emptyLabels = 0;
  for (std::size_t j = 0; j < chart.Categories.size(); ++j) {
    const auto point = static_cast<std::int32_t>(j);
    double value = 0;
    // A point without a value gets neither slice nor label, unlike a zero, which may still be
    // labelled.
    if (!TryGetSeriesValue(series, point, value)) continue;
    // Negative values count as empty points.
    const double v = std::max(0.0, value);
    const bool labelled = ShouldShowDataLabel(chart.Layout, ring.SeriesIndex, point);
    if (v > 0) {
      // For the values 1 and 3 the largest is 3 and the total 1/3 + 1 = 4/3, so the first share is
      // (1/3) / (4/3) = 0.25.
      const double share = (v / total.Largest) / total.Total;
      const double sweep = share * 2 * kPi;
      const double mid = angle + sweep / 2;
      // An exploded slice keeps its shape and has its centre moved along its middle angle: an
      // outer radius of 80 and an explosion of 25 move it by 20. The label uses the moved centre
      // too and so goes with its slice.
      const OfficePoint center = OnCircle(plotCenter, mid, outer * ExplosionOf(series, j) / 100);
      AddSlice(chart, series, j, angle, sweep, inner, outer, center);
      if (labelled) {
        if (chart.OutsideLabels) {
          QueueRadialOutsideLabel(chart.Queue, chart.Layout, chart.Style, share, true, mid, outer, center,
                                  total.Total, v, series, chart.Categories[j]);
        } else {
          // The ring's radii go along so that a doughnut label can be held inside its ring.
          AddPieDataLabel(chart.Drawing, chart.Layout, chart.Style, share, 0, mid, labelDistance, center,
                          total.Total, v, series, chart.Categories[j],
                          GetPointDataLabelColor(chart.Style, point, series), inner, outer);
        }
      }
      angle += sweep;
    } else if (innermost && labelled) {
      if (chart.OutsideLabels) {
        QueueRadialOutsideLabel(chart.Queue, chart.Layout, chart.Style, 0, false, chart.FirstAngle, outer,
                                plotCenter, total.Total, 0, series, chart.Categories[j]);
      } else {
        // No ring radii are passed here, so these stacked labels are not bound to the ring, even
        // in a doughnut.
        AddPieDataLabel(chart.Drawing, chart.Layout, chart.Style, 0, emptyLabels, chart.FirstAngle,
                        emptyLabelDistance, plotCenter, total.Total, 0, series, chart.Categories[j],
                        FirstPositivePointLabelColor(chart, series));
      }
      // Only empty points that are labelled count, so the stack has no gaps.
      ++emptyLabels;
    }
  }
}

void AddOutsideLabelsAndLegend(RadialChart& chart) {
  if (chart.OutsideLabels) {
    // The band leaves out the legend's side: a chart 400 wide with a legend of 100 gives 0 to 300
    // with the legend on the right, and 100 to 400 with it on the left.
    const RadialLabelBand band{chart.Top, chart.Height - chart.Bottom,
                               chart.LegendLeft ? chart.LegendWidth : 0.0,
                               chart.LegendLeft ? chart.Width : chart.Width - chart.LegendWidth};
    // Takes the radius from before the explosion reserve, so the labels also clear slices that
    // have moved out.
    AddRadialOutsideLabels(chart.Drawing, chart.Queue, chart.OuterRadius, chart.Geometry.CenterX, band,
                           chart.Style, chart.Layout);
  }
  const PointStyleList& pointStyles = *chart.LegendPointStyles;
  const double plotWidth = chart.Geometry.PlotWidth;
  const double plotHeight = chart.Geometry.PlotHeight;
  // An overlay legend lies over the plot area, so it is drawn after the slices and replaces both
  // the side column and the bottom band.
  if (chart.Layout.Values().OverlayLegend) {
    AddOverlayCategoryLegend(chart.Drawing, chart.Categories, pointStyles, chart.LegendColors, chart.Layout,
                             chart.Style, chart.LegendLeft ? chart.LegendWidth : 0.0, chart.Top + 4,
                             plotWidth, std::max(20.0, plotHeight - 8));
    return;
  }
  // The column keeps 6 free on either side, so a legend width of 100 leaves 88; the maximum turns
  // a width under 12 into 0 instead of a negative one.
  AddCategoryLegend(chart.Drawing, chart.Categories, pointStyles, chart.LegendColors, chart.Layout,
                    chart.Style, chart.LegendLeft ? 6 : chart.Width - chart.LegendWidth + 6, chart.Top + 12,
                    std::max(0.0, chart.LegendWidth - 12), std::max(20.0, plotHeight - 24));
  if (chart.Bottom > 0) {
    AddCategoryLegendBand(chart.Drawing, chart.Categories, pointStyles, chart.LegendColors, chart.Layout,
                          chart.Style, 8, chart.Height - chart.Bottom + 2, std::max(1.0, chart.Width - 16));
  }
}

// Leader lines of an inner ring would cross the rings outside it.
void RefuseInnerRingLeaderLines(const RadialChart& chart, const std::vector<RingEntry>& rings) {
  // Runs before any slice is drawn. A single ring has nothing outside it to cross, so it passes at
  // once.
  if (!chart.OutsideLabels || !chart.Layout.ShowLeaderLines() || rings.size() < 2) return;
  // The last ring is the outermost and is left out; its lines cross no other ring.
  for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
    const OfficeSeries& series = *rings[k].Series;
    for (std::size_t j = 0; j < chart.Categories.size(); ++j) {
      double value = 0;
      if (TryGetSeriesValue(series, static_cast<std::int64_t>(j), value) && value > 0 &&
          ShouldShowDataLabel(chart.Layout, rings[k].SeriesIndex, static_cast<std::int32_t>(j)) &&
          HasLabelContent(chart.Layout, series, chart.Categories[j])) {
        throw core::NotSupportedError(
            "Outside leader lines cannot cross the outer ring of a multi-series doughnut.");
      }
    }
  }
}

}  // namespace

void AddPieDataLabel(OfficeDrawing& drawing, const OfficeChartLayout& layout, const OfficeChartStyle& style,
                     double percentage, std::int32_t stackIndex, double angle, double distance,
                     OfficePoint center, double total, double value, const OfficeSeries& series,
                     const std::u16string& categoryName, const core::OfficeColor& textColor, double ringInner,
                     double ringOuter) {
  const std::u16string text = FormatDataLabel(layout, categoryName, series, value, total, percentage);
  // With nothing to show, no box is added that other labels would have to avoid.
  if (core::text::IsBlank(text)) return;
  const double size = layout.DataLabelFontSize();
  // The width is estimated from the number of UTF-16 units, not measured, and held between 40 and
  // 78. At size 10, 5 units give 38 and become 40, 10 give 64, and 20 give 116 and become 78.
  const double width = std::min(78.0, std::max(40.0, static_cast<double>(text.size()) * size * 0.52 + 12));
  const double height = std::max(12.0, size + 6);
  const OfficePoint at = OnCircle(center, angle, distance);
  // A pie's labels (no ring) move as they must.
  std::optional<DataLabelCentreRange> range;
  // The innermost ring of a doughnut without a hole has an inner radius of 0 as well, so its
  // labels are not bounded either.
  if (ringInner > 0) range = RingCentreRange(center, ringInner, ringOuter, at);
  // Stacked rows are one label height plus 1 apart: at size 10 the height is 16, so stack index 2
  // sits 34 lower.
  AddDataLabel(drawing, layout, style, text, at.X - width / 2, at.Y - height / 2 + stackIndex * (height + 1),
               width, height, OfficeTextAlignment::Center, textColor, range);
}

void AddPieSlice(OfficeDrawing& drawing, const std::optional<OfficeChartPointStyle>& pointStyle,
                 const core::OfficeColor& fillColor, double sweep, double start, double radius,
                 OfficePoint center) {
  AddDoughnutSlice(drawing, pointStyle, fillColor, sweep, start, 0, radius, center);
}

void AddDoughnutSlice(OfficeDrawing& drawing, const std::optional<OfficeChartPointStyle>& pointStyle,
                      const core::OfficeColor& fillColor, double sweep, double start, double inner,
                      double outer, OfficePoint center) {
  const std::size_t segments = ArcSegments(sweep);
  std::vector<OfficePoint> polygon;
  // Each arc has one point more than it has segments. Ten segments make 22 points for a ring, or
  // 12 with the centre and a single arc.
  polygon.reserve(inner > 0 ? 2 * segments + 2 : segments + 2);
  if (!(inner > 0)) polygon.push_back(center);
  // The sweep is divided evenly, so the last arc point falls on the slice's end angle, where the
  // next slice starts.
  const double step = sweep / static_cast<double>(segments);
  for (std::size_t i = 0; i <= segments; ++i) polygon.push_back(OnCircle(center, start + i * step, outer));
  if (inner > 0) {
    // The inner arc runs backwards so that the outline closes without crossing itself. The
    // decrement sits in the condition because i is unsigned and could not count below 0.
    for (std::size_t i = segments + 1; i-- > 0;) polygon.push_back(OnCircle(center, start + i * step, inner));
  }
  AddStyledPointPolygon(drawing, polygon, kSliceOutlineWidth, core::OfficeColor(255, 255, 255, 255),
                        pointStyle, fillColor);
}

void AddDoughnutSeries(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, double width,
                       double height, double top, double bottom) {
  const auto& series = snapshot.Data().Series();
  const std::size_t categoryCount = snapshot.Data().Categories().size();
  std::vector<RingEntry> rings;
  for (std::size_t i = 0; i < series.size(); ++i) {
    if (GetPositiveSeriesNormalizedTotal(series[i], categoryCount).Total > 0) {
      // Keeps the series' place in the chart, not the ring's, since label settings are looked up
      // by it. If the second of three series has no positive value, the two rings carry the
      // indices 0 and 2.
      rings.push_back({&series[i], static_cast<std::int32_t>(i)});
    }
  }
  // Must come before the layout, which reads the first ring.
  if (rings.empty()) return;
  RadialChart chart = LayOutRadialChart(drawing, snapshot, width, height, top, bottom, rings);
  RefuseInnerRingLeaderLines(chart, rings);
  const double radius = chart.Geometry.Radius;
  // A radius of 100 with a 50 percent hole and two rings gives a ring width of 25: the first
  // series runs from 50 to 75 and the second from 75 to 100.
  const double hole = radius * snapshot.RadialLayout().DoughnutHolePercent() / 100;
  const double ringWidth = (radius - hole) / static_cast<double>(rings.size());
  for (std::size_t k = 0; k < rings.size(); ++k) {
    const double inner = hole + static_cast<double>(k) * ringWidth;
    const double outer = hole + static_cast<double>(k + 1) * ringWidth;
    AddRing(chart, rings[k], inner, outer, k == 0, (inner + outer) / 2, (inner + outer) / 2);
  }
  AddOutsideLabelsAndLegend(chart);
}

NormalizedTotal GetPositiveSeriesNormalizedTotal(const OfficeSeries& series, std::size_t categoryCount) {
  double largest = 0;
  for (std::size_t j = 0; j < categoryCount; ++j) {
    double value = 0;
    if (TryGetSeriesValue(series, static_cast<std::int64_t>(j), value) && value > largest) largest = value;
  }
  // No positive value was found; going on would leave later code dividing by zero.
  if (largest == 0) return {0, 0};
  double total = 0;
  for (std::size_t j = 0; j < categoryCount; ++j) {
    double value = 0;
    // Dividing before adding keeps the sum finite: two values of 1e308 would overflow a double
    // when added, but give 2 here.
    if (TryGetSeriesValue(series, static_cast<std::int64_t>(j), value) && value > 0) total += value / largest;
  }
  return {total, largest};
}

std::int32_t GetMaximumRenderableExplosion(const OfficeSeries& series, std::size_t categoryCount) {
  if (!series.PointExplosions()) return 0;
  std::int32_t largest = 0;
  for (std::size_t j = 0; j < categoryCount; ++j) {
    double value = 0;
    // Only positive points are drawn as slices, so an explosion set on an empty point must not
    // shrink the chart.
    if (TryGetSeriesValue(series, static_cast<std::int64_t>(j), value) && value > 0) {
      largest = std::max(largest, ExplosionOf(series, j));
    }
  }
  return largest;
}

double GetFirstSliceAngle(const OfficeChartRadialLayout& radialLayout) {
  // Shifts the start from the right, where OnCircle has its zero, to the top: 0 degrees becomes
  // -pi/2 and 90 degrees becomes 0.
  return (radialLayout.FirstSliceAngleDegrees() - 90) * kPi / 180;
}

bool HasRenderableOutsideRadialLabel(const OfficeChartLayout& layout,
                                     const std::vector<std::u16string>& categories,
                                     const std::vector<RingEntry>& rings) {
  const auto& l = layout.Values();
  if (!l.ShowDataLabels || l.DataLabelPosition != OfficeChartDataLabelPosition::OutsideEnd) return false;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const OfficeSeries& series = *rings[i].Series;
    for (std::size_t j = 0; j < categories.size(); ++j) {
      double value = 0;
      // These conditions mirror AddRing, where the first ring also labels its empty points and the
      // others do not. A change to one needs the same change in the other, or labels are queued
      // without their space being reserved.
      if (ShouldShowDataLabel(layout, rings[i].SeriesIndex, static_cast<std::int32_t>(j)) &&
          TryGetSeriesValue(series, static_cast<std::int64_t>(j), value) && (i == 0 || value > 0) &&
          HasLabelContent(layout, series, categories[j])) {
        return true;
      }
    }
  }
  return false;
}

double ReserveOutsideRadialLabelGutters(double plotWidth, double radius) {
  // The constant covers both columns, 87 on either side: a plot width of 374 leaves (374 - 174) /
  // 2 = 100 for the radius.
  const double room = (plotWidth - kGutterWidth) / 2;
  // A width of exactly 174 is refused too, as it leaves no radius at all.
  if (!(room > 0)) throw core::NotSupportedError("Outside radial chart labels need a wider plot area.");
  return std::min(radius, room);
}

void AddPieSeries(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, double chartWidth,
                  double chartHeight, double top, double bottom, bool doughnut) {
  const auto& series = snapshot.Data().Series();
  const std::size_t categoryCount = snapshot.Data().Categories().size();
  // The code below reads the first series, so an empty list has to leave here.
  if (categoryCount == 0 || series.empty()) return;
  if (doughnut) {
    AddDoughnutSeries(drawing, snapshot, chartWidth, chartHeight, top, bottom);
    return;
  }
  // A pie draws its first series alone; without a positive value there the chart stays empty,
  // legend included.
  if (!(GetPositiveSeriesNormalizedTotal(series.front(), categoryCount).Total > 0)) return;
  const std::vector<RingEntry> rings{{&series.front(), 0}};
  RadialChart chart = LayOutRadialChart(drawing, snapshot, chartWidth, chartHeight, top, bottom, rings);
  const double radius = chart.Geometry.Radius;
  // With a radius of 100, slice labels sit 58 from the centre and the stack for empty points
  // starts at 90, close to the rim. The inner radius of 0 makes the slices meet at the centre.
  AddRing(chart, rings.front(), 0, radius, true, 0.58 * radius, 0.9 * radius);
  AddOutsideLabelsAndLegend(chart);
}

}  // namespace marlune::charts::render
