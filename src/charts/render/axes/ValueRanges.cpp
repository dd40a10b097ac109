/*
 * Works out the data range of a chart's value axis and fits it to the bounds and units set in the
 * layout. GetPrimaryValueAxisRange runs the two steps in order: the series are first reduced to a
 * minimum and a maximum, split by kind and axis group where a chart mixes them, and
 * ApplyValueAxisScale then puts the layout's scale on the result. FiniteExtent and ExpandFlatRange
 * keep the plain ranges finite and give them a span. The lists of series hold bare pointers into
 * the snapshot.
 */
#include "charts/render/axes/ValueRanges.h"

#include <algorithm>
#include <cmath>

#include "charts/render/axes/AxisTicks.h"
#include "charts/render/axes/NiceScale.h"
#include "charts/render/series/RenderableSeries.h"
#include "charts/render/series/SeriesValues.h"
#include "core/Errors.h"

namespace marlune::charts::render {

namespace {

// Zero joins the range on the side where it lies: 3..8 becomes 0..8 and -5..-2 becomes -5..0.
ValueRange WithZero(const ValueRange& range) {
  return ExpandFlatRange(std::max(range.Maximum, 0.0), std::min(range.Minimum, 0.0));
}

// Running minimum and maximum of the finite values added. The any flag tells a real extent from
// the initial zeros, so that 5 and 9 give 5..9 and not 0..9.
struct FiniteExtent {
  double minimum = 0;
  double maximum = 0;
  bool any = false;

  void Add(double value) {
    if (!std::isfinite(value)) return;
    if (!any) {
      minimum = maximum = value;
      any = true;
      return;
    }
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
  }

  ValueRange Range() const { return any ? ExpandFlatRange(maximum, minimum) : kEmptyValueRange; }
};

}  // namespace

// kinds and groups run in parallel: groups[g] holds the series whose effective kind is kinds[g].
// The series are split before a range is taken, so that two kinds on one axis are not stacked on
// each other.
void AddSeriesRange(std::vector<ValueRange>& ranges, const std::vector<const OfficeSeries*>& series,
                    const OfficeChartSnapshot& snapshot, bool (*isPercentKind)(OfficeChartType),
                    bool (*isStackedKind)(OfficeChartType), std::size_t categoryCount) {
  std::vector<OfficeChartType> kinds;
  std::vector<std::vector<const OfficeSeries*>> groups;
  for (const OfficeSeries* one : series) {
    const OfficeChartType kind = GetEffectiveSeriesKind(snapshot, *one);
    const auto found = std::find(kinds.begin(), kinds.end(), kind);
    if (found == kinds.end()) {
      kinds.push_back(kind);
      groups.push_back({one});
    } else {
      groups[static_cast<std::size_t>(found - kinds.begin())].push_back(one);
    }
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (isPercentKind(kinds[g])) {
      ranges.push_back(GetPercentStackedSeriesRange(groups[g], categoryCount));
    } else if (isStackedKind(kinds[g])) {
      ranges.push_back(GetStackedSeriesRange(groups[g], categoryCount));
    } else {
      ranges.push_back(GetFiniteRangeWithZero(groups[g]));
    }
  }
}

namespace {

bool IsColumnOrBarPercent(OfficeChartType kind) {
  return kind == OfficeChartType::ColumnStacked100 || kind == OfficeChartType::BarStacked100;
}
bool IsColumnOrBarStacked(OfficeChartType kind) {
  return kind == OfficeChartType::ColumnStacked || kind == OfficeChartType::BarStacked;
}
bool IsAreaPercent(OfficeChartType kind) {
  return kind == OfficeChartType::AreaStacked100;
}
bool IsAreaStacked(OfficeChartType kind) {
  return kind == OfficeChartType::AreaStacked;
}
bool IsLinePercent(OfficeChartType kind) {
  return kind == OfficeChartType::LineStacked100;
}
bool IsLineStacked(OfficeChartType kind) {
  return kind == OfficeChartType::LineStacked;
}

// An empty group keeps every entry. The Series pointers are copied out, and the series must
// outlive the entry list, which the callers pass as a temporary.
std::vector<const OfficeSeries*> OfGroup(const std::vector<RenderableSeries>& entries,
                                         std::optional<OfficeChartAxisGroup> group) {
  std::vector<const OfficeSeries*> series;
  for (const RenderableSeries& entry : entries) {
    if (!group || entry.Series->AxisGroup() == *group) series.push_back(entry.Series);
  }
  return series;
}

std::vector<const OfficeSeries*> AllSeries(const OfficeChartSnapshot& snapshot) {
  std::vector<const OfficeSeries*> series;
  series.reserve(snapshot.Data().Series().size());
  for (const OfficeSeries& one : snapshot.Data().Series()) series.push_back(&one);
  return series;
}

struct AxisScale {
  std::optional<double> minimum;
  std::optional<double> maximum;
  std::optional<double> majorUnit;
  std::optional<double> minorUnit;
};

AxisScale ScaleOf(const OfficeChartLayout& layout, bool horizontal) {
  const OfficeChartLayout::Settings& v = layout.Values();
  if (horizontal) {
    return {v.HorizontalAxisMinimum, v.HorizontalAxisMaximum, v.HorizontalAxisMajorUnit,
            v.HorizontalAxisMinorUnit};
  }
  return {v.VerticalAxisMinimum, v.VerticalAxisMaximum, v.VerticalAxisMajorUnit, v.VerticalAxisMinorUnit};
}

}  // namespace

// The maximum comes first here, while ValueRange starts with the minimum. Ends that do not rise
// are padded on both sides: 50 and 50 give 45..55, 5 and 5 give 4.5..5.5, and 0.5 and 0.5, not
// above 1 in size, give -0.5..1.5. A NaN end fails the comparison too and stays NaN through the
// padding.
ValueRange ExpandFlatRange(double maximum, double minimum) {
  if (maximum > minimum) return {minimum, maximum, false, 0.0, false, false};
  const double padding = std::fabs(minimum) > 1 ? std::fabs(minimum) * 0.1 : 1.0;
  return {minimum - padding, maximum + padding, false, 0.0, false, false};
}

ValueRange GetFiniteSeriesRange(const std::vector<const OfficeSeries*>& series) {
  FiniteExtent extent;
  for (const OfficeSeries* one : series) {
    for (double value : one->Values()) extent.Add(value);
  }
  return extent.Range();
}

ValueRange GetFiniteRange(const std::vector<double>& values) {
  FiniteExtent extent;
  for (double value : values) extent.Add(value);
  return extent.Range();
}

ValueRange GetFiniteRangeWithZero(const std::vector<const OfficeSeries*>& series) {
  return WithZero(GetFiniteSeriesRange(series));
}

// Needs at least one range, as it reads the front. A single range comes back with its step and
// flags intact; a union of several drops the step and the resolved mark, and is fixed only when
// each part is.
ValueRange UnionRanges(const std::vector<ValueRange>& ranges) {
  if (ranges.size() == 1) return ranges.front();
  double minimum = ranges.front().Minimum;
  double maximum = ranges.front().Maximum;
  bool fixed = true;
  for (const ValueRange& range : ranges) {
    // NaN wins so that it propagates.
    if (std::isnan(range.Minimum) || range.Minimum < minimum) minimum = range.Minimum;
    if (std::isnan(range.Maximum) || range.Maximum > maximum) maximum = range.Maximum;
    fixed = fixed && range.IsFixed;
  }
  const ValueRange result = ExpandFlatRange(maximum, minimum);
  return fixed ? result.AsFixed() : result;
}

ValueRange GetCartesianValueRange(const OfficeChartSnapshot& snapshot) {
  // A mixed chart has to go first, since the tests below look at the chart's own type and would
  // treat its series as one kind.
  if (HasMixedCartesianSeriesKinds(snapshot)) return GetMixedCartesianValueRange(snapshot, std::nullopt);
  const std::vector<const OfficeSeries*> series = AllSeries(snapshot);
  const std::size_t categoryCount = snapshot.Data().Categories().size();
  const OfficeChartType type = snapshot.Type();
  if (IsStackedKind(type)) return GetStackedSeriesRange(series, categoryCount);
  if (IsPercentKind(type)) return GetPercentStackedSeriesRange(series, categoryCount);
  // Scatter and bubble values keep their own extent: 100..110 is not stretched to 0..110.
  if (type == OfficeChartType::Scatter || type == OfficeChartType::Bubble)
    return GetFiniteSeriesRange(series);
  return GetFiniteRangeWithZero(series);
}

ValueRange GetMixedCartesianValueRange(const OfficeChartSnapshot& snapshot,
                                       std::optional<OfficeChartAxisGroup> group) {
  const bool mixed = HasMixedCartesianSeriesKinds(snapshot);
  const std::size_t categoryCount = snapshot.Data().Categories().size();
  std::vector<ValueRange> ranges;
  std::vector<const OfficeSeries*> bars;
  for (const OfficeSeries& one : snapshot.Data().Series()) {
    if (group && one.AxisGroup() != *group) continue;
    // A chart that is not mixed still comes here when it has secondary series, and then each
    // series of the group counts, whatever its kind.
    if (!mixed || IsColumnOrBarKind(GetEffectiveSeriesKind(snapshot, one))) bars.push_back(&one);
  }
  if (!bars.empty())
    AddSeriesRange(ranges, bars, snapshot, IsColumnOrBarPercent, IsColumnOrBarStacked, categoryCount);
  const auto areas = OfGroup(GetRenderableAreaSeries(snapshot), group);
  if (!areas.empty()) AddSeriesRange(ranges, areas, snapshot, IsAreaPercent, IsAreaStacked, categoryCount);
  const auto lines = OfGroup(GetRenderableLineSeries(snapshot), group);
  if (!lines.empty()) AddSeriesRange(ranges, lines, snapshot, IsLinePercent, IsLineStacked, categoryCount);
  const auto scatter = OfGroup(GetRenderableScatterSeries(snapshot), group);
  if (!scatter.empty()) ranges.push_back(GetFiniteSeriesRange(scatter));
  if (ranges.empty()) return kEmptyValueRange;
  return UnionRanges(ranges);
}

ValueRange GetRadarValueRange(const std::vector<const OfficeSeries*>& series) {
  return GetFiniteRangeWithZero(series);
}

bool HasValueAxisScale(const OfficeChartLayout& layout, bool horizontal) {
  const AxisScale scale = ScaleOf(layout, horizontal);
  return scale.minimum || scale.maximum || scale.majorUnit || scale.minorUnit;
}

ValueRange ApplyValueAxisScale(const ValueRange& range, const OfficeChartLayout& layout, bool horizontal) {
  if (range.IsResolved) return range;
  const AxisScale scale = ScaleOf(layout, horizontal);
  double minimum = scale.minimum.value_or(range.Minimum);
  double maximum = scale.maximum.value_or(range.Maximum);
  bool minimumExplicit = scale.minimum.has_value();
  bool maximumExplicit = scale.maximum.has_value();
  // An explicit bound can lie beyond the data. With data 0..10 and only a minimum of 20, the span
  // of 10 is kept and the axis becomes 20..30; with only a maximum of -5 it becomes -15..-5.
  if (minimum >= maximum) {
    double span = range.Maximum - range.Minimum;
    if (!std::isfinite(span) || span <= 0) span = 1;
    if (!minimumExplicit && !maximumExplicit) {
      return {range.Minimum, range.Maximum, false, 0.0, range.IsFixed, true};
    }
    if (minimumExplicit && maximumExplicit) {
      throw core::ArgumentError("The value-axis maximum must exceed its minimum.", "layout");
    }
    if (maximumExplicit) {
      minimum = maximum - span;
    } else {
      maximum = minimum + span;
    }
    // The derived end can overflow, or the span can be lost to rounding: 1e300 + 10 is 1e300
    // again.
    if (std::isinf(minimum) || std::isinf(maximum) || minimum >= maximum) {
      throw core::ArgumentError("The value-axis bounds cannot form a finite range.", "layout");
    }
    // The derived end now counts as explicit too, so that the call below passes false for both
    // ends.
    minimumExplicit = maximumExplicit = true;
  }
  std::optional<double> unit;
  // A unit that is zero, negative or over the budget is dropped without an error, and unit stays
  // empty.
  if (scale.majorUnit && *scale.majorUnit > 0 &&
      !ExceedsAxisUnitBudget(kMajorAxisUnitBudget, scale.majorUnit, {minimum, maximum})) {
    unit = scale.majorUnit;
  }
  return ResolveNiceScale(minimum, maximum, !(minimumExplicit || range.IsFixed),
                          !(maximumExplicit || range.IsFixed), unit, range.IsFixed);
}

ValueRange GetPrimaryValueAxisRange(const OfficeChartSnapshot& snapshot, bool hasSecondarySeries,
                                    bool horizontal, const OfficeChartLayout& layout) {
  // With secondary series the primary axis is measured on its own group alone, so that large
  // secondary values do not stretch it.
  const ValueRange data = hasSecondarySeries
                              ? GetMixedCartesianValueRange(snapshot, OfficeChartAxisGroup::Primary)
                              : GetCartesianValueRange(snapshot);
  return ApplyValueAxisScale(data, layout, horizontal);
}

}  // namespace marlune::charts::render
