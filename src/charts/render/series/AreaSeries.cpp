/*
 * Paints area series by cutting each one into runs of neighbouring categories with values and
 * drawing every run of two or more points as a polygon. AddAreaSeries settles the value range,
 * stacks the series in entry order on shared baselines and passes each run on for painting and
 * labelling. With explicit axis bounds the Y of a run's points is still a chart value, clipped and
 * mapped later, and the shapes go to a layer of their own; otherwise Y is already a drawing
 * coordinate. Labels are collected along the way and drawn last.
 */
#include "charts/render/series/AreaSeries.h"

#include <cmath>
#include <memory>

#include "charts/render/PlotGeometry.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/labels/DeferredPointLabels.h"
#include "charts/render/series/CategoryStacks.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/SeriesValues.h"
#include "charts/render/series/StyledPointShapes.h"

namespace marlune::charts::render {

namespace {

using core::OfficePoint;
using core::drawing::OfficeDrawing;

constexpr double kAreaStrokeWidth = 1.4;
constexpr double kEdgeWidth = 0.5;

// Only the fill of the series style paints an area; its outline is drawn
// apart.
OfficeChartPointStyle FillStyle(const std::optional<OfficeChartPointStyle>& seriesStyle) {
  OfficeChartPointStyle::Settings settings;
  if (seriesStyle) {
    settings.NoFill = seriesStyle->NoFill();
    settings.FillColor = seriesStyle->FillColor();
    settings.Hatch = seriesStyle->Hatch();
    settings.HatchColor = seriesStyle->HatchColor();
  }
  settings.ShowOutline = false;
  return OfficeChartPointStyle(settings);
}

// The three lists run in parallel: entry k of each belongs to the same point. Categories is needed
// because a run may begin after category 0, so k is not the category index.
struct AreaRun {
  std::vector<OfficePoint> Top;
  std::vector<OfficePoint> Base;
  std::vector<std::size_t> Categories;
};

}  // namespace

ValueRange GetAreaSeriesRenderRange(const OfficeChartSnapshot& snapshot, const OfficeChartLayout& layout,
                                    std::size_t categoryCount, const std::vector<RenderableSeries>& entries) {
  return GetCategorySeriesRenderRange(snapshot, layout, categoryCount, entries, OfficeChartType::AreaStacked,
                                      OfficeChartType::AreaStacked100);
}

void AddAreaRun(OfficeDrawing& drawing, const std::vector<OfficePoint>& topPoints,
                const std::vector<OfficePoint>& basePoints, const std::optional<ValueClip>& clip,
                const std::optional<OfficeChartPointStyle>& seriesStyle, bool showLine,
                core::OfficeStrokeDashStyle dashStyle, double strokeWidth, const core::OfficeColor& color) {
  // A single point encloses no area, and an empty run is normal when values are missing, so both
  // are passed over here.
  if (topPoints.size() < 2 || topPoints.size() != basePoints.size()) return;
  std::vector<OfficePoint> polygon(topPoints);
  // The base is walked backwards so that the ring does not cross itself: tops A B C and bases a b
  // c give A B C c b a.
  polygon.insert(polygon.end(), basePoints.rbegin(), basePoints.rend());
  const std::vector<OfficePoint> filled =
      clip ? ClipValuePolygon(polygon, clip->Minimum, clip->Maximum, clip->Plot.Top, clip->Plot.Height)
           : polygon;

  // Either the series' line switch or its style can turn the outline off; having no style does
  // not.
  const bool outlined = showLine && !(seriesStyle && seriesStyle->ShowOutline() == false);
  const core::OfficeColor outlineColor =
      seriesStyle && seriesStyle->OutlineColor() ? *seriesStyle->OutlineColor() : color;
  const bool hasStyleWidth = seriesStyle && seriesStyle->OutlineWidth();
  const double outlineWidth = hasStyleWidth ? seriesStyle->OutlineWidth()->ToPoints() : strokeWidth;

  // Clipping may leave fewer than three points, and then there is nothing to fill; the outline is
  // still handled below.
  if (filled.size() > 2)
    AddStyledPointPolygon(drawing, filled, 0, std::nullopt, FillStyle(seriesStyle), color);
  if (!outlined) return;

  // With a join set the outline has to be one connected path, so the whole polygon goes in with
  // its clip, rather than four separate lines.
  if (seriesStyle && seriesStyle->OutlineJoin()) {
    AddJoinedSeriesOutline(drawing, polygon, nullptr, clip, true, seriesStyle->OutlineJoin(), dashStyle,
                           outlineWidth, outlineColor);
  } else if (clip) {
    const PlotRectangle& plot = clip->Plot;
    // A width from the style applies to all four sides. Without one, only the top uses the series'
    // width, while the base and both ends stay thin.
    const double edgeWidth = hasStyleWidth ? outlineWidth : kEdgeWidth;
    const auto solid = core::OfficeStrokeDashStyle::Solid;
    AddClippedValueLine(drawing, topPoints, clip->Minimum, clip->Maximum, plot, dashStyle, outlineWidth,
                        outlineColor);
    AddClippedValueLine(drawing, basePoints, clip->Minimum, clip->Maximum, plot, solid, edgeWidth,
                        outlineColor);
    // The ends of the run at its first and last category; without them the outline would be open
    // where a missing value splits the series.
    const OfficePoint left[2] = {basePoints.front(), topPoints.front()};
    const OfficePoint right[2] = {topPoints.back(), basePoints.back()};
    AddClippedValueLine(drawing, left, clip->Minimum, clip->Maximum, plot, solid, edgeWidth, outlineColor);
    AddClippedValueLine(drawing, right, clip->Minimum, clip->Maximum, plot, solid, edgeWidth, outlineColor);
  } else if (seriesStyle) {
    AddPolygonShape(drawing, polygon, std::nullopt, outlineColor, outlineWidth, std::nullopt, dashStyle,
                    std::nullopt);
  } else {
    // A thin edge around the area with the top drawn over it at the
    // series' width.
    AddPolygonShape(drawing, polygon, std::nullopt, outlineColor, kEdgeWidth, std::nullopt,
                    core::OfficeStrokeDashStyle::Solid, std::nullopt);
    AddPointLine(drawing, topPoints, dashStyle, outlineWidth, outlineColor);
  }
}

void AddAreaRunDataLabels(DeferredPointLabels& labels, const OfficeChartLayout& layout,
                          const std::optional<ValueClip>& clip, const std::vector<OfficePoint>& topPoints,
                          const std::vector<std::size_t>& categoryIndexes, std::int32_t seriesIndex,
                          const OfficeSeries& series, const std::vector<std::u16string>& categories,
                          CategoryLabelTotals& totals) {
  if (categoryIndexes.size() != topPoints.size()) return;
  for (std::size_t k = 0; k < topPoints.size(); ++k) {
    const std::size_t i = categoryIndexes[k];
    OfficePoint point = topPoints[k];
    if (clip) {
      // With a clip, Y is still the stacked value, so it is compared with the bounds before
      // mapping. With bounds 0 to 100, a raw 30 on a base of 90 ends at 120 and gets no label,
      // while a point at exactly 100 keeps its own.
      if (point.Y < clip->Minimum || point.Y > clip->Maximum) continue;
      point.Y = MapValueY(point.Y, clip->Minimum, clip->Maximum, clip->Plot);
    }
    if (!ShouldShowDataLabel(layout, seriesIndex, static_cast<std::int32_t>(i))) continue;
    // The raw value is read again because Y holds the top of the stack or a share, not the number
    // to show.
    double raw = 0;
    TryGetSeriesValue(series, static_cast<std::int64_t>(i), raw);
    labels.Add(categories[i], series, raw, totals(i), seriesIndex, static_cast<std::int32_t>(i), point.X,
               point.Y);
  }
}

void AddAreaSeries(OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot, const PlotRectangle& plot,
                   const std::optional<ValueRange>& valueRange,
                   std::optional<OfficeChartAxisGroup> axisGroup) {
  const auto& categories = snapshot.Data().Categories();
  const std::size_t count = categories.size();
  std::vector<RenderableSeries> entries = GetRenderableAreaSeries(snapshot);
  // Filtering comes before the range and the stacks are built, so series of the other axis group
  // count in neither. Each entry keeps its index in the whole chart, which the colours and labels
  // depend on.
  if (axisGroup) {
    std::erase_if(entries, [&](const RenderableSeries& e) { return e.Series->AxisGroup() != *axisGroup; });
  }
  if (count < 2 || entries.empty()) return;
  const OfficeChartLayout& layout = snapshot.Layout();
  const OfficeChartStyle& style = snapshot.Style();
  const auto& allSeries = snapshot.Data().Series();
  // A range from the caller is used as it stands; the axis scale is applied only to the range
  // worked out here.
  const ValueRange range =
      valueRange
          ? *valueRange
          : ApplyValueAxisScale(GetAreaSeriesRenderRange(snapshot, layout, count, entries), layout, false);

  const bool clipped = HasExplicitValueBounds(layout, IsBarKind(snapshot.Type()), axisGroup);
  std::unique_ptr<OfficeDrawing> areaLayer;
  // The layer has the size of the drawing, so the same coordinates hold in both.
  if (clipped) areaLayer = std::make_unique<OfficeDrawing>(drawing.Width(), drawing.Height());
  OfficeDrawing& areas = clipped ? *areaLayer : drawing;
  DeferredPointLabels labels;
  std::optional<ValueClip> clip;
  if (clipped) clip = ValueClip{range.Minimum, range.Maximum, plot, std::nullopt};

  CategoryLabelTotals totals(snapshot);
  CategoryStacks stacks(entries, count, OfficeChartType::AreaStacked, OfficeChartType::AreaStacked100);
  const auto signedCount = static_cast<std::int64_t>(count);

  for (const RenderableSeries& entry : entries) {
    const OfficeSeries& series = *entry.Series;
    const bool stacked = stacks.IsStacked(entry.Kind);
    const core::OfficeColor color = GetSeriesColor(style, static_cast<std::int64_t>(entry.Index), allSeries);
    const double strokeWidth = GetSeriesStrokeWidth(series, kAreaStrokeWidth);
    const core::OfficeStrokeDashStyle dash = series.DashStyle().value_or(core::OfficeStrokeDashStyle::Solid);
    const auto seriesIndex = static_cast<std::int32_t>(entry.Index);

    AreaRun run;
    // Paints the collected run, queues its labels and empties it for the next. The values 5,
    // missing, 7, 8 give two runs: the 5 alone, which can have a label but no area, and then 7 and
    // 8 as one area.
    const auto finish = [&] {
      AddAreaRun(areas, run.Top, run.Base, clip, series.SeriesStyle(), series.ShowLine(), dash, strokeWidth,
                 color);
      AddAreaRunDataLabels(labels, layout, clip, run.Top, run.Categories, seriesIndex, series, categories,
                           totals);
      run = {};
    };
    for (std::size_t i = 0; i < count; ++i) {
      double value = 0;
      if (!TryGetSeriesValue(series, static_cast<std::int64_t>(i), value)) {
        finish();
        continue;
      }
      const double plotted = stacked ? stacks.Plotted(entry.Kind, i, value) : value;
      // The pointer leads to the running end of the stack at this category, shared by the series
      // stacked there; it is null for a plain area, which starts at 0. The lookup takes the
      // plotted value, so that must be worked out first.
      double* baseline = stacked ? &stacks.Baseline(entry.Kind, i, plotted) : nullptr;
      const double base = baseline ? *baseline : 0.0;
      const double top = base + plotted;
      const double x = GetCartesianCategoryPointX(snapshot, static_cast<std::int64_t>(i), layout, signedCount,
                                                  plot.Width, plot.Left);
      // Clipped points keep their values because the clipping works in value space; mapping them
      // here would convert them twice.
      run.Top.push_back({x, clipped ? top : MapValueY(top, range.Minimum, range.Maximum, plot)});
      run.Base.push_back({x, clipped ? base : MapValueY(base, range.Minimum, range.Maximum, plot)});
      run.Categories.push_back(i);
      // Advanced only after this point's base was copied. From a baseline of 30, a plotted 20
      // spans 30 to 50, and the next series in the stack starts at 50.
      if (baseline) *baseline += plotted;
    }
    // No missing value follows the last run, so it is closed here.
    finish();
  }

  // The layer has to be added before the labels are drawn, or the areas would cover them.
  if (clipped) AddClippedPlotGeometry(drawing, *areaLayer, plot);
  labels.Draw(drawing, layout, style);
}

}  // namespace marlune::charts::render
