/*
 * Draws scatter and bubble series on two value axes. AddScatterSeries selects the series, settles
 * both scales, then goes over each series twice: first to turn values into positions and line
 * runs, then to draw markers or bubbles and labels. Without explicit axis bounds everything goes
 * straight to the drawing. With one, lines and markers collect in layers of their own that are
 * clipped and added at the end, followed by the held-back labels.
 */
#include "charts/render/series/ScatterSeries.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "charts/render/PlotGeometry.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/axes/ScatterClipping.h"
#include "charts/render/axes/ValueClipping.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/ChartNumberFormats.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/labels/DeferredPointLabels.h"
#include "charts/render/series/BubbleSizing.h"
#include "charts/render/series/Markers.h"
#include "charts/render/series/RenderableSeries.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/SeriesValues.h"
#include "charts/render/series/StyledPointShapes.h"
#include "core/drawing/OfficeShape.h"

namespace marlune::charts::render {

namespace {

using core::OfficePoint;
using core::drawing::OfficeDrawing;

constexpr double kScatterStrokeWidth = 1.25;
constexpr double kMarkerDiameter = 5;
constexpr double kMarkerOutlineWidth = 1.25;
constexpr double kBubbleOutlineWidth = 1;

bool IsScatterOrBubble(OfficeChartType kind) {
  return kind == OfficeChartType::Scatter || kind == OfficeChartType::Bubble;
}

// Only series that are scatter or bubble series: in a one-kind chart with a
// secondary axis every series is renderable, and columns or lines must not
// be drawn a second time as points.
std::vector<RenderableSeries> SelectScatterSeries(const OfficeChartSnapshot& snapshot) {
  std::vector<RenderableSeries> entries = GetRenderableScatterSeries(snapshot);
  std::erase_if(entries, [](const RenderableSeries& e) { return !IsScatterOrBubble(e.Kind); });
  return entries;
}

std::vector<const OfficeSeries*> SeriesOf(const std::vector<RenderableSeries>& entries) {
  std::vector<const OfficeSeries*> series;
  series.reserve(entries.size());
  for (const RenderableSeries& entry : entries) series.push_back(entry.Series);
  return series;
}

// Both edges count as inside: for a scale of 0 to 10, the values 0 and 10 pass. NaN fails both
// comparisons and is outside.
bool InWindow(double value, const ValueRange& scale) {
  return scale.Minimum <= value && value <= scale.Maximum;
}

// X and Y are drawing coordinates. Index is the place in the series, kept because skipped points
// would otherwise shift colours, bubble sizes and labels.
struct PlottedPoint {
  std::size_t Index;
  double X, Y;
};

}  // namespace

// Must follow the same steps as xScale in AddScatterSeries, or the axis labels would no longer
// match the points. It covers the series of all axis groups.
ValueRange GetScatterXAxisRange(const OfficeChartSnapshot& snapshot) {
  const std::vector<double> defaults = GetScatterXValues(snapshot.Data().Categories());
  return ApplyValueAxisScale(GetScatterPointRanges(SeriesOf(SelectScatterSeries(snapshot)), defaults).X,
                             snapshot.Layout(), true);
}

// The clipped flag also decides the units of the points: data values when true, drawing
// coordinates when false. The scales and the plot are used only in the clipped case.
void AddScatterPlotLine(OfficeDrawing& drawing, std::span<const OfficePoint> points,
                        const core::OfficeColor& color, double strokeWidth,
                        core::OfficeStrokeDashStyle dashStyle, bool clipped, const ValueRange& xScale,
                        const ValueRange& yScale, const PlotRectangle& plot,
                        std::optional<core::drawing::OfficeStrokeLineJoin> lineJoin) {
  if (lineJoin) {
    std::optional<ValueClip> clip;
    if (clipped)
      clip = ValueClip{yScale.Minimum, yScale.Maximum, plot, ValueWindow{xScale.Minimum, xScale.Maximum}};
    AddJoinedSeriesOutline(drawing, points, nullptr, clip, false, lineJoin, dashStyle, strokeWidth, color);
    return;
  }
  if (!clipped) {
    AddPointLine(drawing, points, dashStyle, strokeWidth, color);
    return;
  }
  // Segments are cut one at a time, because a line between two points outside the window can still
  // cross it. A run of fewer than two points draws nothing here.
  for (std::size_t i = 1; i < points.size(); ++i) {
    OfficePoint segment[2];
    if (TryClipScatterSegment(segment[0], segment[1], points[i - 1], points[i], xScale, yScale, plot)) {
      AddPointLine(drawing, segment, dashStyle, strokeWidth, color);
    }
  }
}

void AddBubbleMarker(OfficeDrawing& drawing, const OfficeSeries& series, std::size_t pointIndex,
                     OfficePoint center, double maximumBubbleSize, double maximumDiameter,
                     OfficeChartBubbleSizeMode sizeMode, const core::OfficeColor& fillColor) {
  const auto& sizes = series.BubbleSizes();
  // The size list may be shorter than the value list; a point beyond its end gets no bubble.
  if (!sizes || pointIndex >= sizes->size()) return;
  const double size = (*sizes)[pointIndex];
  // Written as a negation so that NaN is turned away as well as 0 and negative sizes.
  if (!(size > 0)) return;
  const double ratio = std::min(1.0, size / maximumBubbleSize);
  // The square root makes the area follow the size: 25 against a maximum of 100 gives a ratio of
  // 0.25 and half the diameter, thus a quarter of the area. In Width mode the diameter itself is a
  // quarter.
  const double scale = sizeMode == OfficeChartBubbleSizeMode::Width ? ratio : std::sqrt(ratio);
  // A maximum of 0 makes the division above infinite and the ratio 1, so it is tested here to give
  // no bubble instead of a full-sized one.
  const double diameter = maximumBubbleSize > 0 ? scale * maximumDiameter : 0.0;
  if (!(diameter > 0)) return;
  std::optional<core::OfficeColor> outlineColor;
  double outlineWidth = 0;
  if (series.ShowMarkerOutline()) {
    outlineColor = series.MarkerColor().value_or(fillColor);
    outlineWidth =
        series.MarkerOutlineWidth() ? series.MarkerOutlineWidth()->ToPoints() : kBubbleOutlineWidth;
  }
  // The shape is placed by its top left corner, hence half the diameter off the centre.
  AddStyledPointShape(drawing, core::drawing::OfficeShape::Ellipse(diameter, diameter),
                      center.X - diameter / 2, center.Y - diameter / 2, fillColor,
                      GetPointStyle(series, static_cast<std::int64_t>(pointIndex)), outlineColor,
                      outlineWidth);
}

void AddScatterSeries(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                      const PlotRectangle& padded, const PlotRectangle& plot,
                      const std::optional<ValueRange>& valueRange,
                      std::optional<OfficeChartAxisGroup> axisGroup, std::optional<double> bubbleDiameter) {
  const auto& categories = snapshot.Data().Categories();
  const auto& allSeries = snapshot.Data().Series();
  if (categories.empty() || allSeries.empty()) return;
  const std::vector<double> defaults = GetScatterXValues(categories);
  const std::vector<RenderableSeries> renderable = SelectScatterSeries(snapshot);
  // The unfiltered list is kept because X scale and bubble scale span all axis groups. Each group
  // may be drawn by its own call, and the calls have to agree on both.
  std::vector<RenderableSeries> entries = renderable;
  if (axisGroup) {
    std::erase_if(entries, [&](const RenderableSeries& e) { return e.Series->AxisGroup() != *axisGroup; });
  }
  if (entries.empty()) return;
  const OfficeChartLayout& layout = snapshot.Layout();
  const OfficeChartStyle& style = snapshot.Style();
  const auto& l = layout.Values();

  const std::vector<const OfficeSeries*> renderableSeries = SeriesOf(renderable);
  const ValueRange xScale =
      ApplyValueAxisScale(GetScatterPointRanges(renderableSeries, defaults).X, layout, true);
  // Unlike X, the fallback Y scale uses only the series of the requested axis group, since each
  // group has its own value axis.
  const ValueRange yScale =
      valueRange ? *valueRange
                 : ApplyValueAxisScale(GetScatterPointRanges(SeriesOf(entries), defaults).Y, layout, false);

  // One explicit bound on either axis is enough to switch the whole call to clipping.
  const bool clipped =
      HasExplicitValueBounds(layout, false, axisGroup) || l.HorizontalAxisMinimum || l.HorizontalAxisMaximum;
  std::unique_ptr<OfficeDrawing> lineLayer;
  std::unique_ptr<OfficeDrawing> markerLayer;
  if (clipped) {
    // The layers have the size of the target drawing, so coordinates carry over unchanged.
    lineLayer = std::make_unique<OfficeDrawing>(drawing.Width(), drawing.Height());
    markerLayer = std::make_unique<OfficeDrawing>(drawing.Width(), drawing.Height());
  }
  OfficeDrawing& lines = clipped ? *lineLayer : drawing;
  OfficeDrawing& markers = clipped ? *markerLayer : drawing;
  DeferredPointLabels deferred;

  double maximumSize = 0;
  for (const OfficeSeries* series : renderableSeries) {
    if (!series->BubbleSizes()) continue;
    // Starting from 0, negative sizes never count, and NaN loses the comparison inside max, so
    // neither can spoil the maximum.
    for (double size : *series->BubbleSizes()) maximumSize = std::max(maximumSize, size);
  }
  // A diameter from the caller wins. Otherwise it comes from the padded plot, or is 0 when no
  // series has a positive size.
  const double maximumDiameter =
      bubbleDiameter    ? *bubbleDiameter
      : maximumSize > 0 ? GetMaximumBubbleDiameter(padded.Width, padded.Height, snapshot.BubbleScalePercent())
                        : 0.0;

  CategoryLabelTotals totals(snapshot);
  std::vector<PlottedPoint> plotted;
  std::vector<OfficePoint> run;
  for (const RenderableSeries& entry : entries) {
    const OfficeSeries& series = *entry.Series;
    // The colour uses the place in the full series list, so it stays the same when the axis group
    // filter removes other series.
    const core::OfficeColor color = GetSeriesColor(style, static_cast<std::int64_t>(entry.Index), allSeries);
    const double strokeWidth = GetSeriesStrokeWidth(series, kScatterStrokeWidth);
    const core::OfficeStrokeDashStyle dash = series.DashStyle().value_or(core::OfficeStrokeDashStyle::Solid);
    const std::vector<double>& xList = series.XValues() ? *series.XValues() : defaults;
    const std::size_t count = std::min(xList.size(), series.Values().size());
    const auto& seriesStyle = series.SeriesStyle();
    const bool line =
        l.ShowLines && series.ShowLine() && !(seriesStyle && seriesStyle->ShowOutline() == false);
    const core::OfficeColor lineColor =
        seriesStyle && seriesStyle->OutlineColor() ? *seriesStyle->OutlineColor() : color;
    const auto join = seriesStyle ? seriesStyle->OutlineJoin() : std::nullopt;
    // The run buffer is shared by all series, so it is emptied even when no line is drawn.
    const auto drawRun = [&] {
      if (line)
        AddScatterPlotLine(lines, run, lineColor, strokeWidth, dash, clipped, xScale, yScale, padded, join);
      run.clear();
    };

    plotted.clear();
    for (std::size_t i = 0; i < count; ++i) {
      double y = 0;
      const double x = xList[i];
      if (!TryGetSeriesValue(series, static_cast<std::int64_t>(i), y) || !std::isfinite(x)) {
        // A missing value or non-finite X ends the run and leaves a gap: with the third of five
        // points missing, the line covers 1-2 and 4-5.
        drawRun();
        continue;
      }
      if (clipped && (!InWindow(x, xScale) || !InWindow(y, yScale))) {
        // A point outside the window gets no marker or label but stays in the run, so the line
        // still heads toward it and stops at the edge. With X from 0 to 10, a line from 8 to 14 is
        // cut at 10.
        if (line) run.push_back({x, y});
        continue;
      }
      const double px = padded.Left + padded.Width * GetPlotRatio(x, xScale.Minimum, xScale.Maximum);
      // Y grows downward, so the ratio is taken off the bottom edge: top 20, height 200 and ratio
      // 0.25 give 170.
      const double py =
          padded.Top + padded.Height - padded.Height * GetPlotRatio(y, yScale.Minimum, yScale.Maximum);
      plotted.push_back({i, px, py});
      // The units have to match what AddScatterPlotLine expects for the same clipped flag.
      if (line) run.push_back(clipped ? OfficePoint{x, y} : OfficePoint{px, py});
    }
    // Draws the last run, which no gap has ended, before the next series reuses the buffer.
    drawRun();

    const bool hasOwnX = series.XValues().has_value();
    for (const PlottedPoint& point : plotted) {
      // The earlier window test compared data values; this one checks the computed position, which
      // rounding could move just past an edge.
      if (clipped && (point.X < padded.Left || point.X > padded.Left + padded.Width || point.Y < padded.Top ||
                      point.Y > padded.Top + padded.Height)) {
        continue;
      }
      const auto index = static_cast<std::int64_t>(point.Index);
      const core::OfficeColor pointColor = GetPointColor(series.PointColors(), color, index);
      // A series with bubble sizes never falls back to plain markers, even for a point whose size
      // is missing, and the marker switches don't affect it.
      if (series.BubbleSizes()) {
        AddBubbleMarker(markers, series, point.Index, {point.X, point.Y}, maximumSize, maximumDiameter,
                        snapshot.BubbleSizeMode(), pointColor);
      } else if (l.ShowMarkers && series.ShowMarkers()) {
        AddMarker(markers, series, {point.X, point.Y}, kMarkerDiameter, pointColor, kMarkerOutlineWidth,
                  GetPointStyle(series.PointStyles(), index));
      }
      const auto seriesIndex = static_cast<std::int32_t>(entry.Index);
      const auto pointIndex = static_cast<std::int32_t>(point.Index);
      // Skips only the label, as the marker is already drawn by now.
      if (!ShouldShowDataLabel(layout, seriesIndex, pointIndex)) continue;
      // The label names the point by the series' own X value when it has one, otherwise by the
      // category at the same index.
      const std::u16string text = hasOwnX && point.Index < series.XValues()->size()
                                      ? FormatOptionalDecimals((*series.XValues())[point.Index], 4, false)
                                  : point.Index < categories.size() ? categories[point.Index]
                                                                    : std::u16string();
      const double value = series.Values()[point.Index];
      const double total = totals(point.Index);
      // The marker layer reaches the drawing only after the loop, so labels drawn now would end up
      // beneath it.
      if (clipped) {
        deferred.Add(text, series, value, total, seriesIndex, pointIndex, point.X, point.Y);
      } else {
        AddPointDataLabel(drawing, layout, style, {text, series, value, total, seriesIndex, pointIndex},
                          point.X, point.Y);
      }
    }
  }

  if (clipped) {
    // The order sets the stacking: lines, then markers, then labels. Lines are held to the padded
    // rectangle.
    if (!lineLayer->Elements().empty()) AddClippedPlotGeometry(drawing, *lineLayer, padded);
    // The whole plot is the limit here, so a marker centred on the padded edge can extend into the
    // padding instead of being cut in half.
    AddClippedPlotGeometry(drawing, *markerLayer, plot);
    deferred.Draw(drawing, layout, style);
  }
}

}  // namespace marlune::charts::render
