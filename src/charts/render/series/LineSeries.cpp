/*
 * Draws line series in one pass per series: compute the points, stroke the line, add markers and
 * labels, then raise the stack baselines for the next series. Without explicit value bounds
 * everything goes straight into the drawing. With them, lines and markers collect in a separate
 * layer and labels are held back, and both are added at the end. The order of entries matters,
 * because each stacked series stands on those before it.
 */
#include "charts/render/series/LineSeries.h"

#include <cmath>
#include <memory>

#include "charts/render/PlotGeometry.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/axes/ValueClipping.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/labels/DeferredPointLabels.h"
#include "charts/render/series/CategoryStacks.h"
#include "charts/render/series/Markers.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/SeriesValues.h"
#include "core/drawing/OfficeShape.h"
#include "core/office/themes/OfficeTheme.h"

namespace marlune::charts::render {

namespace {

using core::OfficePoint;
using core::drawing::OfficeDrawing;

constexpr double kMarkerDiameter = 4;
constexpr double kMarkerOutlineWidth = 1;
constexpr double kHighLowLineWidth = 0.75;

double DefaultLineWidth() {
  return core::OfficeTheme::Default()->ChartStyle().LineWidth().ToPoints();
}

std::vector<RenderableSeries> SelectLineSeries(const OfficeChartSnapshot& snapshot,
                                               std::optional<OfficeChartAxisGroup> axisGroup) {
  std::vector<RenderableSeries> entries = GetRenderableLineSeries(snapshot);
  if (axisGroup) {
    // Without an axis group no entry is dropped, so series of both groups would share one range
    // and one set of baselines.
    std::erase_if(entries, [&](const RenderableSeries& e) { return e.Series->AxisGroup() != *axisGroup; });
  }
  return entries;
}

}  // namespace

ValueRange GetLineSeriesRenderRange(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout,
                                    std::size_t categoryCount, const std::vector<RenderableSeries>& entries) {
  return GetCategorySeriesRenderRange(snapshot, layout, categoryCount, entries, OfficeChartType::LineStacked,
                                      OfficeChartType::LineStacked100);
}

// The range must have its minimum no greater than its maximum, as std::clamp requires.
void AddHighLowLines(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, const ValueRange& range,
                     const PlotRectangle& plot, const std::vector<RenderableSeries>& entries) {
  const OfficeChartLayout& layout = snapshot.Layout();
  const auto count = static_cast<std::int64_t>(snapshot.Data().Categories().size());
  const core::OfficeColor color = layout.HighLowLineColor().value_or(snapshot.Style().TextColor());
  const double width = layout.HighLowLineWidth().value_or(kHighLowLineWidth);
  for (std::int64_t i = 0; i < count; ++i) {
    // Marks whether a value has been seen, so that the first one seeds both ends. Otherwise values
    // 5 and 8 would give a line starting at 0.
    bool any = false;
    double lowest = 0;
    double highest = 0;
    for (const RenderableSeries& entry : entries) {
      double value = 0;
      if (!TryGetSeriesValue(*entry.Series, i, value)) continue;
      lowest = any ? std::min(lowest, value) : value;
      highest = any ? std::max(highest, value) : value;
      any = true;
    }
    if (!any || !(lowest < highest)) continue;
    const double x = GetCartesianCategoryPointX(snapshot, i, layout, count, plot.Width, plot.Left);
    // Y grows downwards, so the highest value has the smaller Y and becomes the top of the line.
    const double yHigh =
        MapValueY(std::clamp(highest, range.Minimum, range.Maximum), range.Minimum, range.Maximum, plot);
    const double yLow =
        MapValueY(std::clamp(lowest, range.Minimum, range.Maximum), range.Minimum, range.Maximum, plot);
    // Values beyond the same bound clamp to one point: with a range of 0 to 10, 12 and 15 both
    // land on 10 and leave nothing to draw.
    if (!(yLow - yHigh > 0)) continue;
    // The shape is built from its own origin and moved into place by the x and yHigh given when it
    // is added.
    core::drawing::OfficeShape line = core::drawing::OfficeShape::Line(0, 0, 0, yLow - yHigh);
    line.FillColor.reset();
    line.StrokeColor = color;
    line.StrokeWidth = width;
    line.StrokeDashStyle = core::OfficeStrokeDashStyle::Solid;
    drawing.AddShapeForClippedRendering(line, x, yHigh);
  }
}

void AddLineSeries(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, const PlotRectangle& plot,
                   const std::optional<ValueRange>& valueRange,
                   std::optional<OfficeChartAxisGroup> axisGroup) {
  const auto& categories = snapshot.Data().Categories();
  const std::size_t count = categories.size();
  const std::vector<RenderableSeries> entries = SelectLineSeries(snapshot, axisGroup);
  if (count == 0 || entries.empty()) return;
  const OfficeChartLayout& layout = snapshot.Layout();
  const OfficeChartStyle& style = snapshot.Style();
  const auto& allSeries = snapshot.Data().Series();
  // A range from the caller is used as it stands; the axis scale is applied only to the one
  // computed here.
  const ValueRange range =
      valueRange
          ? *valueRange
          : ApplyValueAxisScale(GetLineSeriesRenderRange(snapshot, layout, count, entries), layout, false);

  const bool clipped = HasExplicitValueBounds(layout, IsBarKind(snapshot.Type()), axisGroup);
  std::unique_ptr<OfficeDrawing> lineLayer;
  // The layer has the drawing's full size, so the same coordinates hold in both and nothing needs
  // shifting when it is merged.
  if (clipped) lineLayer = std::make_unique<OfficeDrawing>(drawing.Width(), drawing.Height());
  OfficeDrawing& lines = clipped ? *lineLayer : drawing;
  DeferredPointLabels deferred;
  std::optional<ValueClip> clip;
  if (clipped) clip = ValueClip{range.Minimum, range.Maximum, plot, std::nullopt};

  // Must come before the series loop, since later shapes cover earlier ones.
  if (layout.ShowHighLowLines()) AddHighLowLines(lines, snapshot, range, plot, entries);

  // Lives across the whole loop because it carries the baselines from one series to the next.
  CategoryStacks stacks(entries, count, OfficeChartType::LineStacked, OfficeChartType::LineStacked100);
  CategoryLabelTotals totals(snapshot);
  const double defaultWidth = DefaultLineWidth();
  const auto signedCount = static_cast<std::int64_t>(count);
  // These buffers are reused by all series. A slot whose valid flag is false may still hold the
  // previous series' numbers, so check the flag before reading points or plotted.
  std::vector<OfficePoint> points(count);
  std::vector<bool> valid(count);
  std::vector<double> plotted(count);
  for (const RenderableSeries& entry : entries) {
    const OfficeSeries& series = *entry.Series;
    const bool stacked = stacks.IsStacked(entry.Kind);
    const core::OfficeColor color = GetSeriesColor(style, static_cast<std::int64_t>(entry.Index), allSeries);
    const bool markers = layout.Values().ShowMarkers && series.ShowMarkers();
    const double strokeWidth = GetSeriesStrokeWidth(series, defaultWidth);
    const core::OfficeStrokeDashStyle dash = series.DashStyle().value_or(core::OfficeStrokeDashStyle::Solid);

    for (std::size_t i = 0; i < count; ++i) {
      double value = 0;
      valid[i] = TryGetSeriesValue(series, static_cast<std::int64_t>(i), value);
      if (!valid[i]) continue;
      plotted[i] = stacked ? stacks.Plotted(entry.Kind, i, value) : value;
      // Reads the baseline without moving it. With values 3 and 4 in two stacked series, the
      // points lie at 3 and 7.
      const double y = stacked ? plotted[i] + stacks.Baseline(entry.Kind, i, plotted[i]) : value;
      const double x = GetCartesianCategoryPointX(snapshot, static_cast<std::int64_t>(i), layout, signedCount,
                                                  plot.Width, plot.Left);
      // When clipping, Y stays a value in axis units while X is already a drawing coordinate. The
      // cut at a bound is therefore made on values, and mapping to the plot happens later. Without
      // clipping, Y is mapped right here.
      points[i] = {x, clipped ? y : MapValueY(y, range.Minimum, range.Maximum, plot)};
    }

    const auto& seriesStyle = series.SeriesStyle();
    // Only an explicit false in the series style hides the line; an unset flag leaves it shown.
    if (series.ShowLine() && !(seriesStyle && seriesStyle->ShowOutline() == false)) {
      const core::OfficeColor lineColor =
          seriesStyle && seriesStyle->OutlineColor() ? *seriesStyle->OutlineColor() : color;
      const double width =
          seriesStyle && seriesStyle->OutlineWidth() ? seriesStyle->OutlineWidth()->ToPoints() : strokeWidth;
      // A join needs the connected outline handed over as a whole, along with the valid flags and
      // the clip. Without one, each segment is stroked on its own.
      if (seriesStyle && seriesStyle->OutlineJoin()) {
        AddJoinedSeriesOutline(lines, points, &valid, clip, false, seriesStyle->OutlineJoin(), dash, width,
                               lineColor, series.LineCap());
      } else {
        for (std::size_t i = 1; i < count; ++i) {
          // Both ends must exist. With five categories and the third missing, only the first and
          // the last segment are drawn.
          if (!valid[i - 1] || !valid[i]) continue;
          OfficePoint segment[2] = {points[i - 1], points[i]};
          // Writes the cut ends into segment, in place of the unmapped points copied there; a
          // false result drops the segment.
          if (clipped && !TryClipValueSegment(points[i - 1], points[i], range.Minimum, range.Maximum, plot,
                                              segment[0], segment[1])) {
            continue;
          }
          AddPointLine(lines, segment, dash, width, lineColor, series.LineCap());
        }
      }
    }

    // A second pass over the points, after the line is complete, puts the markers on top of it.
    for (std::size_t i = 0; i < count; ++i) {
      if (!valid[i]) continue;
      OfficePoint point = points[i];
      if (clipped) {
        // Y is still a value here, and for stacked series it is the top of the stack, so that sum
        // decides visibility rather than the series' own value.
        if (point.Y < range.Minimum || point.Y > range.Maximum) continue;
        point.Y = MapValueY(point.Y, range.Minimum, range.Maximum, plot);
      }
      const auto index = static_cast<std::int64_t>(i);
      if (markers) {
        AddMarker(lines, series, point, kMarkerDiameter, GetPointColor(series.PointColors(), color, index),
                  kMarkerOutlineWidth, GetPointStyle(series.PointStyles(), index));
      }
      const auto seriesIndex = static_cast<std::int32_t>(entry.Index);
      const auto pointIndex = static_cast<std::int32_t>(i);
      if (!ShouldShowDataLabel(layout, seriesIndex, pointIndex)) continue;
      double raw = 0;
      // Labels get the stored value, not the stacked sum or the percent share. The result can be
      // ignored because valid[i] records that the same lookup succeeded.
      TryGetSeriesValue(series, index, raw);
      if (clipped) {
        // Drawn now, the label would end up under the line layer, which joins the drawing only
        // after the loop.
        deferred.Add(categories[i], series, raw, totals(i), seriesIndex, pointIndex, point.X, point.Y);
      } else {
        const DataLabelPoint label{categories[i], series, raw, totals(i), seriesIndex, pointIndex};
        AddPointDataLabel(drawing, layout, style, label, point.X, point.Y);
      }
    }

    // Runs after the points are computed, so that a series does not stand on itself. A missing
    // value leaves its baseline alone, and the next series then starts from the same height.
    if (stacked) {
      for (std::size_t i = 0; i < count; ++i) {
        if (valid[i]) stacks.Baseline(entry.Kind, i, plotted[i]) += plotted[i];
      }
    }
  }

  // The layer goes in first and the labels second, which keeps them above the lines and outside
  // the layer's clipping.
  if (clipped) {
    AddClippedPlotGeometry(drawing, *lineLayer, plot);
    deferred.Draw(drawing, layout, style);
  }
}

}  // namespace marlune::charts::render
