/*
 * Turns series values into column or bar rectangles and draws them with their labels. Selection
 * gives each clustered series a slot of its own and all series of one stacked kind a common slot.
 * PlaceBarSeries then works out the rectangles category by category without drawing, and
 * AddBarSeries paints them in that order. The label totals use the same selection as the
 * placement, so both count the same series. A value range from the caller is taken as given;
 * otherwise it is derived from the selected series and the axis settings.
 */
#include "charts/render/series/BarSeries.h"

#include <algorithm>
#include <cmath>

#include "charts/render/PlotPositions.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/SeriesValues.h"
#include "charts/render/series/StyledPointShapes.h"
#include "core/drawing/OfficeShape.h"

namespace marlune::charts::render {

namespace {

constexpr double kMinimumBarThickness = 2;
constexpr double kMinimumBarLength = 1;
constexpr double kBarOutlineWidth = 0.75;

bool IsStackedBarKind(OfficeChartType kind) {
  return kind == OfficeChartType::ColumnStacked || kind == OfficeChartType::ColumnStacked100 ||
         kind == OfficeChartType::BarStacked || kind == OfficeChartType::BarStacked100;
}

bool IsPercentBarKind(OfficeChartType kind) {
  return kind == OfficeChartType::ColumnStacked100 || kind == OfficeChartType::BarStacked100;
}

// The stack kinds in order of first appearance, each with its series.
struct StackGroup {
  OfficeChartType kind;
  std::size_t clusterSlot;
  std::vector<const OfficeSeries*> series;
  // Filled only for the 100 % kinds, before any bar is placed.
  PercentStackedTotals totals;
  // Negative values stack downwards apart from the positive ones, so each direction has its own
  // running end. Both restart at 0 for every category.
  double positiveTop = 0;
  double negativeBottom = 0;
};

// The two vectors marked per entry run parallel to the entries, so every path through the
// selection loop must append to all three.
struct BarSelection {
  std::vector<RenderableSeries> entries;
  std::vector<std::size_t> clusterSlot;  // per entry
  std::vector<int> stackGroup;           // per entry, -1 when clustered
  std::vector<StackGroup> groups;
  std::size_t clusterCount = 0;
};

BarSelection SelectBarSeries(const OfficeChartSnapshot& snapshot,
                             std::optional<OfficeChartAxisGroup> axisGroup) {
  BarSelection selection;
  const bool mixed = HasMixedCartesianSeriesKinds(snapshot);
  const auto& all = snapshot.Data().Series();
  for (std::size_t index = 0; index < all.size(); ++index) {
    const OfficeChartType kind = GetEffectiveSeriesKind(snapshot, all[index]);
    // Only a mixed chart is filtered by kind; otherwise every series is taken as a bar series.
    if (mixed && !IsColumnOrBarKind(kind)) continue;
    if (axisGroup && all[index].AxisGroup() != *axisGroup) continue;
    selection.entries.push_back({&all[index], index, kind});
    if (!IsStackedBarKind(kind)) {
      // Slots are given out in order of first appearance. Clustered A, stacked B, clustered C and
      // stacked D of B's kind get slots 0, 1, 2 and 1, so three slots share a category.
      selection.clusterSlot.push_back(selection.clusterCount++);
      selection.stackGroup.push_back(-1);
      continue;
    }
    auto group = std::find_if(selection.groups.begin(), selection.groups.end(),
                              [kind](const StackGroup& g) { return g.kind == kind; });
    if (group == selection.groups.end()) {
      selection.groups.push_back({kind, selection.clusterCount++, {}, {}});
      // Appending may move the vector's storage, so the iterator is taken anew.
      group = selection.groups.end() - 1;
    }
    group->series.push_back(&all[index]);
    selection.clusterSlot.push_back(group->clusterSlot);
    selection.stackGroup.push_back(static_cast<int>(group - selection.groups.begin()));
  }
  selection.clusterCount = std::max<std::size_t>(selection.clusterCount, 1);
  return selection;
}

std::vector<const OfficeSeries*> SelectedBarSeries(const OfficeChartSnapshot& snapshot,
                                                   std::optional<OfficeChartAxisGroup> axisGroup) {
  std::vector<const OfficeSeries*> series;
  for (const RenderableSeries& entry : SelectBarSeries(snapshot, axisGroup).entries)
    series.push_back(entry.Series);
  return series;
}

}  // namespace

// Each stacked kind gets a range of its own, the clustered series get one together, and the result
// is their union. With no bar series at all, the chart's general value range is returned.
ValueRange GetBarSeriesRenderRange(const OfficeChartSnapshot& snapshot, std::size_t categoryCount,
                                   const std::vector<const OfficeSeries*>& barSeries) {
  std::vector<const OfficeSeries*> clustered;
  std::vector<OfficeChartType> kinds;
  std::vector<std::vector<const OfficeSeries*>> stacks;
  for (const OfficeSeries* series : barSeries) {
    const OfficeChartType kind = GetEffectiveSeriesKind(snapshot, *series);
    if (!IsStackedBarKind(kind)) {
      clustered.push_back(series);
      continue;
    }
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    if (found == kinds.end()) {
      kinds.push_back(kind);
      stacks.push_back({series});
    } else {
      stacks[static_cast<std::size_t>(found - kinds.begin())].push_back(series);
    }
  }
  std::vector<ValueRange> ranges;
  if (!clustered.empty()) {
    const ValueRange finite = GetFiniteSeriesRange(clustered);
    // Bars grow from zero, so zero is always taken in: values from 5 to 9 give 0 to 9. Adding 0.0
    // turns a negative zero into a plain one.
    ranges.push_back(ExpandFlatRange(std::max(finite.Maximum, 0.0) + 0.0, std::min(finite.Minimum, 0.0)));
  }
  for (std::size_t g = 0; g < stacks.size(); ++g) {
    ranges.push_back(IsPercentBarKind(kinds[g]) ? GetPercentStackedSeriesRange(stacks[g], categoryCount)
                                                : GetStackedSeriesRange(stacks[g], categoryCount));
  }
  return ranges.empty() ? GetCartesianValueRange(snapshot) : UnionRanges(ranges);
}

ValueRange ResolveRenderedBarRange(const OfficeChartLayout& layout, bool horizontal,
                                   const ValueRange& range) {
  ValueRange scaled = ApplyValueAxisScale(range, layout, horizontal);
  double low = scaled.Minimum;
  double high = scaled.Maximum;
  // Without axis settings the range is widened to include zero, so 3 to 9 becomes 0 to 9. With
  // settings, a range that leaves zero out is kept.
  if (!HasValueAxisScale(layout, horizontal)) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0) + 0.0;  // a negative zero counts as 0
  }
  // Guarantees a real span, so 0 to 0 becomes 0 to 1. The placement relies on it: std::clamp needs
  // its lower bound not to exceed the upper one.
  if (low >= high) high = low + 1;
  // An unchanged range goes back with its flags untouched; only a changed one is marked as
  // resolved here.
  if (low == scaled.Minimum && high == scaled.Maximum) return scaled;
  scaled.Minimum = low;
  scaled.Maximum = high;
  scaled.IsResolved = true;
  return scaled;
}

// Returns the bars grouped by category, and within a category in series order. AddBarSeries counts
// on that grouping when it reuses a category's total.
std::vector<PlacedBar> PlaceBarSeries(const OfficeChartSnapshot& snapshot, const PlotRectangle& plot,
                                      const std::optional<ValueRange>& valueRange,
                                      std::optional<OfficeChartAxisGroup> axisGroup) {
  const std::size_t categoryCount = snapshot.Data().Categories().size();
  BarSelection selection = SelectBarSeries(snapshot, axisGroup);
  if (categoryCount == 0 || selection.entries.empty()) return {};
  const OfficeChartLayout& layout = snapshot.Layout();
  const bool horizontal = IsBarKind(snapshot.Type());

  std::vector<const OfficeSeries*> barSeries;
  barSeries.reserve(selection.entries.size());
  for (const RenderableSeries& entry : selection.entries) barSeries.push_back(entry.Series);
  // A share needs the total of its whole stack, so these are built before the first bar is placed.
  for (StackGroup& group : selection.groups) {
    if (IsPercentBarKind(group.kind)) group.totals = BuildPercentStackedTotals(group.series, categoryCount);
  }
  ValueRange range;
  if (valueRange) {
    range = *valueRange;
  } else {
    range = ResolveRenderedBarRange(layout, horizontal,
                                    GetBarSeriesRenderRange(snapshot, categoryCount, barSeries));
  }

  const double n = static_cast<double>(selection.clusterCount);
  const double count = static_cast<double>(categoryCount);
  const double gap = layout.GapWidthPercent() / 100.0;
  const double overlap = selection.clusterCount >= 2 ? layout.OverlapPercent() / 100.0 : 0.0;
  const double slot = (horizontal ? plot.Height : plot.Width) / count;
  // Width of the cluster in bar thicknesses. For a slot of 100, two cluster slots, a gap of 50 %
  // and no overlap, units is 2, the thickness 100 / 2.5 = 40 and the offset 10, so the bars start
  // at 10 and 50. At full overlap units is 1 and the advance 0, which puts the bars on top of each
  // other.
  const double units = n - (n - 1) * overlap;
  const double thickness = std::max(kMinimumBarThickness, slot / (units + gap));
  const double advance = thickness * (1 - overlap);
  // Centres the cluster in its slot. When the minimum thickness makes the cluster wider than the
  // slot, the offset turns negative and the cluster spills over equally on both sides.
  const double groupOffset = (slot - units * thickness) * 0.5;
  const bool reversed = layout.Values().ReverseCategoryAxis;

  std::vector<PlacedBar> bars;
  bars.reserve(categoryCount * selection.entries.size());
  for (std::size_t category = 0; category < categoryCount; ++category) {
    for (StackGroup& group : selection.groups) group.positiveTop = group.negativeBottom = 0;
    for (std::size_t e = 0; e < selection.entries.size(); ++e) {
      const RenderableSeries& entry = selection.entries[e];
      double value = 0;
      // A missing value gives no bar and leaves the running ends as they are.
      if (!TryGetSeriesValue(*entry.Series, static_cast<std::int64_t>(category), value)) continue;
      // A zero draws no rectangle but may still have a label.
      if (value == 0 && !ShouldShowDataLabel(layout, static_cast<std::int32_t>(entry.Index),
                                             static_cast<std::int32_t>(category))) {
        continue;
      }
      double plotted = value;
      double base = 0;
      const int stack = selection.stackGroup[e];
      if (stack >= 0) {
        StackGroup& group = selection.groups[static_cast<std::size_t>(stack)];
        if (IsPercentBarKind(group.kind))
          plotted = NormalizePercentStackedValue(category, value, group.totals);
        // The values 3, -2 and 4 in one stack give bars from 0 to 3, 0 to -2 and 3 to 7. The
        // reference lets the sum below update the group itself, after the old end was copied as
        // this bar's base.
        double& running = plotted >= 0 ? group.positiveTop : group.negativeBottom;
        base = running;
        running += plotted;
      }
      // Only the drawn ends are clamped, never the running end. In a range of 0 to 10, a base of 8
      // plus 5 is drawn from 8 to 10, and the next bar of the stack still starts from 13.
      const double start = std::clamp(base, range.Minimum, range.Maximum);
      const double end = std::clamp(stack >= 0 ? base + plotted : plotted, range.Minimum, range.Maximum);
      const double k = static_cast<double>(selection.clusterSlot[e]);
      PlacedBar bar{entry.Index, category, value, 0, 0, 0, 0};
      if (horizontal) {
        // Y grows downwards, so category 0 takes the last position and lies at the bottom unless
        // the axis is reversed: of three categories it gets p = 2.
        const double p = reversed ? static_cast<double>(category) : count - 1 - static_cast<double>(category);
        const double x0 = GetPlotRatio(start, range.Minimum, range.Maximum) * plot.Width + plot.Left;
        const double x1 = GetPlotRatio(end, range.Minimum, range.Maximum) * plot.Width + plot.Left;
        bar.X = std::min(x0, x1);
        // The ends may come in either order, since negative bars run the other way. The minimum
        // length keeps a very small value visible.
        bar.Width = std::max(kMinimumBarLength, std::fabs(x1 - x0));
        // Slots are counted from the far end too, so slot 0 is the lowest bar of its cluster.
        bar.Y = advance * (n - 1 - k) + groupOffset + slot * p + plot.Top;
        bar.Height = thickness;
      } else {
        const double p = reversed ? count - 1 - static_cast<double>(category) : static_cast<double>(category);
        const double y0 =
            plot.Top + plot.Height - GetPlotRatio(start, range.Minimum, range.Maximum) * plot.Height;
        const double y1 =
            plot.Top + plot.Height - GetPlotRatio(end, range.Minimum, range.Maximum) * plot.Height;
        bar.X = advance * k + groupOffset + slot * p + plot.Left;
        bar.Width = thickness;
        bar.Y = std::min(y0, y1);
        bar.Height = std::max(kMinimumBarLength, std::fabs(y1 - y0));
      }
      bars.push_back(bar);
    }
  }
  return bars;
}

void AddBarSeries(core::drawing::OfficeDrawing& drawing, const OfficeChartSnapshot& snapshot,
                  const PlotRectangle& plot, const std::optional<ValueRange>& valueRange,
                  std::optional<OfficeChartAxisGroup> axisGroup) {
  const OfficeChartStyle& style = snapshot.Style();
  const OfficeChartLayout& layout = snapshot.Layout();
  const auto& series = snapshot.Data().Series();
  const auto& categories = snapshot.Data().Categories();
  const bool horizontal = IsBarKind(snapshot.Type());
  const std::vector<PlacedBar> bars = PlaceBarSeries(snapshot, plot, valueRange, axisGroup);

  // The label total of a category is taken over this call's bar series,
  // once per category and only when one of its labels shows.
  std::vector<const OfficeSeries*> barSeries;
  if (layout.Values().ShowDataLabels) barSeries = SelectedBarSeries(snapshot, axisGroup);
  // One past the last category matches no bar, so the first label shown always computes its total.
  std::size_t totalCategory = categories.size();
  double total = 0;

  for (const PlacedBar& bar : bars) {
    const OfficeSeries& one = series[bar.SeriesIndex];
    const auto category = static_cast<std::int64_t>(bar.CategoryIndex);
    std::optional<core::OfficeColor> fill;
    // A zero bar is in the list only for its label: no shape is drawn, and the label gets no fill
    // colour.
    if (bar.Value != 0) {
      core::OfficeColor color = GetSeriesColor(style, static_cast<std::int64_t>(bar.SeriesIndex), series);
      const auto& pointColors = one.PointColors();
      // The list of point colours may be shorter than the categories or have empty entries; the
      // series colour then stays.
      if (pointColors && bar.CategoryIndex < pointColors->size() && (*pointColors)[bar.CategoryIndex]) {
        color = GetPointColor(style, category, pointColors);
      }
      const std::optional<OfficeChartPointStyle> pointStyle = GetPointStyle(one, category);
      // Tells the label which colour lies behind it: an unfilled bar lets the background show, and
      // a fill from the point style goes before the series or point colour.
      fill = !pointStyle            ? color
             : pointStyle->NoFill() ? style.BackgroundColor()
                                    : pointStyle->FillColor().value_or(color);
      AddStyledPointShape(drawing, core::drawing::OfficeShape::Rectangle(bar.Width, bar.Height), bar.X, bar.Y,
                          color, pointStyle, std::nullopt, kBarOutlineWidth);
    }
    const auto seriesIndex = static_cast<std::int32_t>(bar.SeriesIndex);
    const auto pointIndex = static_cast<std::int32_t>(bar.CategoryIndex);
    if (!ShouldShowDataLabel(layout, seriesIndex, pointIndex)) continue;
    if (totalCategory != bar.CategoryIndex) {
      totalCategory = bar.CategoryIndex;
      total = GetDataLabelCategoryTotal(barSeries, bar.CategoryIndex);
    }
    const DataLabelPoint point{
        categories[bar.CategoryIndex], one, bar.Value, total, seriesIndex, pointIndex, fill};
    // The rectangle's edges are already in ascending order, so they do not show which way the bar
    // grew; the sign is found only in the point's value.
    if (horizontal) {
      AddHorizontalDataLabel(drawing, layout, style, point, bar.X, bar.X + bar.Width, bar.Y,
                             bar.Y + bar.Height);
    } else {
      AddVerticalDataLabel(drawing, layout, style, point, bar.X + bar.Width / 2, bar.Y, bar.Y + bar.Height);
    }
  }
}

}  // namespace marlune::charts::render
