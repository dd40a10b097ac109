/*
 * Draws the straight strokes that belong to chart axes: grid lines across the plot, and tick marks
 * on the axis lines. Value lines and ticks are placed by the ratio of a tick within its range,
 * while category ones are placed by fractions of the plot or axis length. The public tick
 * functions only choose between major and minor and pass on to four shared helpers, which build
 * the stroke once and send each mark through a common tick routine. Grid lines and ticks both end
 * in AddChartLine.
 */
#include "charts/render/axes/AxisLines.h"

#include <algorithm>

#include "charts/render/PlotGeometry.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/axes/AxisTicks.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/series/RenderableSeries.h"

namespace marlune::charts::render {

namespace {

constexpr double kTickLength = 4;
constexpr double kCrossTickHalf = 2;
constexpr double kMinorTickFactor = 0.8;
constexpr double kMinimumMinorTickWidth = 0.5;

bool IsLineLikeKind(OfficeChartType kind) {
  return IsLineKind(kind) || IsAreaChart(kind);
}

// Minor ticks are drawn at 0.8 of the axis width but not below 0.5: an axis of 0.75 gives 0.6, and
// one of 0.5 gives 0.5 rather than 0.4. Ticks are solid, whatever dash the axis line itself has.
ChartLineAppearance TickLine(const AxisTickPlacement& placement, bool minor) {
  const double width = minor ? std::max(kMinimumMinorTickWidth, kMinorTickFactor * placement.AxisLineWidth)
                             : placement.AxisLineWidth;
  return {placement.Color, width, core::OfficeStrokeDashStyle::Solid};
}

// A tick across a horizontal axis (a vertical stroke) at x, or across a
// vertical one (a horizontal stroke) at y.
void AddTick(core::drawing::OfficeDrawing& drawing, bool acrossHorizontalAxis, double along,
             const AxisTickPlacement& placement, const ChartLineAppearance& line) {
  const auto [start, end] = GetAxisTickMarkOffsets(placement.TickMark, placement.PositiveOutward);
  // Equal offsets mean there is no mark to draw, and leaving here avoids a stroke of zero length.
  if (start == end) return;
  // Inside and outside marks may run either way from the axis, so the ends are sorted and the
  // stroke runs from the smaller coordinate to the larger.
  const double from = placement.AxisPosition + std::min(start, end);
  const double to = placement.AxisPosition + std::max(start, end);
  if (acrossHorizontalAxis) {
    AddChartLine(drawing, along, from, along, to, line);
  } else {
    AddChartLine(drawing, from, along, to, along, line);
  }
}

}  // namespace

void AddChartLine(core::drawing::OfficeDrawing& drawing, double x1, double y1, double x2, double y2,
                  const ChartLineAppearance& line) {
  const core::OfficePoint points[] = {{x1, y1}, {x2, y2}};
  AddPointLine(drawing, points, line.Dash, line.Width, line.Color);
}

void AddHorizontalValueGridLines(core::drawing::OfficeDrawing& drawing, const std::vector<double>& ticks,
                                 const ChartLineAppearance& line, const ValueRange& range,
                                 const PlotRectangle& plot) {
  for (auto tick = ticks.rbegin(); tick != ticks.rend(); ++tick) {
    // Ticks on the ends of the range are left out, as their lines would fall on the plot's edges.
    // The test also has to drop ticks beyond the range, which the clamped ratio would otherwise
    // pile up on those edges. Written as a negation, it skips NaN too.
    if (!(*tick > range.Minimum && *tick < range.Maximum)) continue;
    const double y = plot.Top + plot.Height - GetPlotRatio(*tick, range.Minimum, range.Maximum) * plot.Height;
    AddChartLine(drawing, plot.Left, y, plot.Left + plot.Width, y, line);
  }
}

void AddVerticalValueGridLines(core::drawing::OfficeDrawing& drawing, const std::vector<double>& ticks,
                               const ChartLineAppearance& line, const ValueRange& range,
                               const PlotRectangle& plot) {
  for (double tick : ticks) {
    if (!(tick > range.Minimum && tick < range.Maximum)) continue;
    const double x = plot.Left + GetPlotRatio(tick, range.Minimum, range.Maximum) * plot.Width;
    AddChartLine(drawing, x, plot.Top, x, plot.Top + plot.Height, line);
  }
}

void AddCategoryGridLines(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                          const ChartLineAppearance& line, bool minor, bool horizontalBars,
                          const PlotRectangle& plot, const OfficeChartLayout& layout) {
  const OfficeChartType type = snapshot.Type();
  const auto& categories = snapshot.Data().Categories();
  // These charts have numbers along the horizontal axis, so their vertical lines follow value
  // ticks instead of category slots. The range is built from the x values of the renderable series
  // and then scaled by the layout. The bar direction plays no part in this branch.
  if (type == OfficeChartType::Scatter || type == OfficeChartType::Bubble) {
    std::vector<const OfficeSeries*> series;
    for (const RenderableSeries& entry : GetRenderableScatterSeries(snapshot)) series.push_back(entry.Series);
    const ValueRange range =
        ApplyValueAxisScale(GetScatterPointRanges(series, GetScatterXValues(categories)).X, layout, true);
    std::vector<double> ticks = GetValueAxisMajorTicks(layout.Values().HorizontalAxisMajorUnit, range);
    // The minor ticks are worked out from the major ones, so the major list must be built first;
    // it is then replaced, and only minor lines are drawn.
    if (minor) ticks = GetValueAxisMinorTicks(ticks, false, layout.Values().HorizontalAxisMinorUnit, range);
    AddVerticalValueGridLines(drawing, ticks, line, range, plot);
    return;
  }
  if (categories.empty()) return;
  const bool lineLike = IsLineLikeKind(type);
  const auto n = static_cast<std::int64_t>(categories.size());
  // Line and area points span the plot from edge to edge, so n points leave n - 1 divisions. With
  // a single category that is zero, and the check below returns before anything is divided by it.
  const std::int64_t d = lineLike ? n - 1 : n;
  if (d <= 0) return;
  // The fraction runs from the top or the left. Both sets of positions below are symmetric about
  // the middle, so a reversed category axis gets the same lines and needs no case of its own.
  auto draw = [&](double t) {
    if (horizontalBars) {
      const double y = plot.Top + t * plot.Height;
      AddChartLine(drawing, plot.Left, y, plot.Left + plot.Width, y, line);
    } else {
      const double x = plot.Left + t * plot.Width;
      AddChartLine(drawing, x, plot.Top, x, plot.Top + plot.Height, line);
    }
  };
  const double divisions = static_cast<double>(d);
  // Line-like majors and other minors sit on the interior points i / d,
  // the others on the slot centres (i + 0.5) / d.
  if (lineLike != minor) {
    for (std::int64_t i = 1; i < d; ++i) draw(static_cast<double>(i) / divisions);
  } else {
    for (std::int64_t i = 0; i < d; ++i) draw((static_cast<double>(i) + 0.5) / divisions);
  }
}

// Gives the two ends of a mark relative to the axis. The flag says whether outward means a growing
// coordinate: with it set, an outside mark runs from 0 to 4 and an inside one from 0 to -4. A
// cross mark has the same total length, split evenly, so the flag does not matter to it.
std::pair<double, double> GetAxisTickMarkOffsets(OfficeChartAxisTickMark tickMark, bool positiveOutward) {
  const double out = positiveOutward ? kTickLength : -kTickLength;
  switch (tickMark) {
    case OfficeChartAxisTickMark::Inside:
      return {0, -out};
    case OfficeChartAxisTickMark::Outside:
      return {0, out};
    case OfficeChartAxisTickMark::Cross:
      return {-kCrossTickHalf, kCrossTickHalf};
    default:
      return {0, 0};
  }
}

namespace {

void HorizontalValueTicks(core::drawing::OfficeDrawing& drawing, const std::vector<double>& ticks, bool minor,
                          const AxisTickPlacement& placement, const ValueRange& range) {
  if (placement.TickMark == OfficeChartAxisTickMark::None) return;
  const ChartLineAppearance line = TickLine(placement, minor);
  for (double tick : ticks) {
    // Unlike the grid lines, ticks at the ends of the range are kept, so the axis is marked at
    // both ends when the list contains them.
    const double x = placement.Start + GetPlotRatio(tick, range.Minimum, range.Maximum) * placement.Extent;
    AddTick(drawing, true, x, placement, line);
  }
}

void VerticalValueTicks(core::drawing::OfficeDrawing& drawing, const std::vector<double>& ticks, bool minor,
                        const AxisTickPlacement& placement, const ValueRange& range) {
  if (placement.TickMark == OfficeChartAxisTickMark::None) return;
  const ChartLineAppearance line = TickLine(placement, minor);
  for (auto tick = ticks.rbegin(); tick != ticks.rend(); ++tick) {
    // The ratio is subtracted from the far end because y grows downwards while values grow
    // upwards: the minimum lands at Start + Extent and the maximum at Start.
    const double y = placement.Start + placement.Extent -
                     GetPlotRatio(*tick, range.Minimum, range.Maximum) * placement.Extent;
    AddTick(drawing, false, y, placement, line);
  }
}

void HorizontalCategoryTicks(core::drawing::OfficeDrawing& drawing, bool minor,
                             const AxisTickPlacement& placement) {
  if (placement.TickMark == OfficeChartAxisTickMark::None) return;
  const ChartLineAppearance line = TickLine(placement, minor);
  // The marks divide the axis into fixed parts, whatever the number of categories. With a start of
  // 40 and an extent of 400, majors stand at 40, 140, 240, 340 and 440, and minors halfway between
  // them at 90, 190, 290 and 390.
  if (minor) {
    for (int i = 1; i <= 7; i += 2)
      AddTick(drawing, true, placement.Start + i * placement.Extent * 0.125, placement, line);
  } else {
    for (int i = 0; i <= 4; ++i)
      AddTick(drawing, true, placement.Start + i * placement.Extent * 0.25, placement, line);
  }
}

void VerticalCategoryTicks(core::drawing::OfficeDrawing& drawing, bool minor,
                           const AxisTickPlacement& placement) {
  AxisTickPlacement leftward = placement;
  // Outward is always to the left here, whatever the caller set; the change is made on a copy, so
  // the caller's placement stays as it was. The vertical value ticks do respect the flag.
  leftward.PositiveOutward = false;
  if (leftward.TickMark == OfficeChartAxisTickMark::None) return;
  const ChartLineAppearance line = TickLine(leftward, minor);
  if (minor) {
    for (int i = 1; i <= 7; i += 2)
      AddTick(drawing, false, leftward.Start + i * leftward.Extent * 0.125, leftward, line);
  } else {
    for (int i = 0; i <= 4; ++i)
      AddTick(drawing, false, leftward.Start + i * leftward.Extent * 0.25, leftward, line);
  }
}

}  // namespace

void AddHorizontalValueAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing,
                                          const std::vector<double>& ticks,
                                          const AxisTickPlacement& placement, const ValueRange& range) {
  HorizontalValueTicks(drawing, ticks, false, placement, range);
}

// The minor flag only thins the stroke. The positions are the ticks passed in, so the caller has
// to supply the minor list.
void AddHorizontalValueAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing,
                                          const std::vector<double>& ticks,
                                          const AxisTickPlacement& placement, const ValueRange& range) {
  HorizontalValueTicks(drawing, ticks, true, placement, range);
}

void AddVerticalValueAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing,
                                        const std::vector<double>& ticks, const AxisTickPlacement& placement,
                                        const ValueRange& range) {
  VerticalValueTicks(drawing, ticks, false, placement, range);
}

void AddVerticalValueAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing,
                                        const std::vector<double>& ticks, const AxisTickPlacement& placement,
                                        const ValueRange& range) {
  VerticalValueTicks(drawing, ticks, true, placement, range);
}

void AddHorizontalAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing,
                                     const AxisTickPlacement& placement) {
  HorizontalCategoryTicks(drawing, false, placement);
}

// For these evenly divided axes the flag changes the positions as well as the stroke, so no tick
// list is needed.
void AddHorizontalAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing,
                                     const AxisTickPlacement& placement) {
  HorizontalCategoryTicks(drawing, true, placement);
}

void AddVerticalAxisMajorTickMarks(core::drawing::OfficeDrawing& drawing,
                                   const AxisTickPlacement& placement) {
  VerticalCategoryTicks(drawing, false, placement);
}

void AddVerticalAxisMinorTickMarks(core::drawing::OfficeDrawing& drawing,
                                   const AxisTickPlacement& placement) {
  VerticalCategoryTicks(drawing, true, placement);
}

}  // namespace marlune::charts::render
