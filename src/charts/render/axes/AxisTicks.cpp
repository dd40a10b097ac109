/*
 * Builds the major and minor tick values of a value axis and tells beforehand whether a chart's
 * explicit units fit the tick budgets. The check on a whole snapshot works out the axis ranges
 * itself and puts them through the same budget test on which the two tick builders throw. Major
 * ticks must be made first, because the minor ones take their automatic unit from the major gap
 * and leave out values already ticked. A unit that is absent or not positive never breaks a
 * budget.
 */
#include "charts/render/axes/AxisTicks.h"

#include <algorithm>
#include <cmath>

#include "charts/render/axes/NiceScale.h"
#include "charts/render/axes/ValueRanges.h"
#include "charts/render/series/RenderableSeries.h"
#include "core/Errors.h"

namespace marlune::charts::render {

namespace {

// Automatic major ticks stop after this many.
constexpr int kMaximumAutomaticTickIndex = 64;

// Relative for large ticks and fixed near zero: a tick of 1000 allows 1e-4, while ticks up to 10
// in magnitude share the floor of 1e-6. Without the floor a tick at 0 would match only itself.
double TickTolerance(double tick) {
  return std::max(1e-6, std::fabs(tick) * 1e-7);
}

bool IsRadial(OfficeChartType type) {
  return type == OfficeChartType::Pie || type == OfficeChartType::Doughnut;
}

bool ExceedsUnits(const ValueRange& range, bool automaticMinor, std::optional<double> majorUnit,
                  std::optional<double> minorUnit) {
  return ExceedsAxisUnitBudget(kMajorAxisUnitBudget, majorUnit, range) ||
         ExceedsMinorAxisUnitBudget(automaticMinor, minorUnit, majorUnit, range);
}

}  // namespace

bool ExceedsAxisUnitBudget(int budget, std::optional<double> unit, const ValueRange& range) {
  // Without a positive unit there is nothing to refuse: major ticks then take the automatic step
  // and minor ticks come out empty.
  if (!unit || *unit <= 0) return false;
  // With a budget of 32 on the range 0 to 100, unit 4 gives 25 intervals and passes, unit 3 gives
  // 33.3 and fails, and unit 200 gives 0.5 and fails too. Exactly 32 intervals already count as
  // too many.
  const double intervals = (range.Maximum - range.Minimum) / *unit;
  return !std::isfinite(intervals) || intervals < 1 || intervals >= budget;
}

bool ExceedsMinorAxisUnitBudget(bool automaticMinor, std::optional<double> minorUnit,
                                std::optional<double> majorUnit, const ValueRange& range) {
  // A major unit can pass while the minor unit derived from it fails: on 0 to 100, major 4 makes
  // 25 intervals, but minor 0.8 makes 125, over the 96 allowed. With no major unit the quarter
  // gives 25 / 5 = 5, or 20 intervals.
  if (automaticMinor && !minorUnit)
    minorUnit = majorUnit.value_or((range.Maximum - range.Minimum) * 0.25) / 5;
  return ExceedsAxisUnitBudget(kMinorAxisUnitBudget, minorUnit, range);
}

bool HasUnsupportedAxisUnitBudget(const OfficeChartSnapshot& snapshot) {
  const OfficeChartLayout& layout = snapshot.Layout();
  const OfficeChartLayout::Settings& v = layout.Values();
  const OfficeChartType type = snapshot.Type();
  // On a radar chart an explicit unit is refused as such, without working out a range.
  if (type == OfficeChartType::Radar) {
    return v.HorizontalAxisMajorUnit || v.HorizontalAxisMinorUnit || v.VerticalAxisMajorUnit ||
           v.VerticalAxisMinorUnit;
  }
  if (IsRadial(type)) return false;

  // Bar kinds run their value axis horizontally, so this flag picks which settings hold the units,
  // tick marks and bounds of the value axis.
  const bool horizontal = IsBarKind(type);
  bool hasSecondary = false;
  for (const OfficeSeries& series : snapshot.Data().Series()) {
    hasSecondary = hasSecondary || series.AxisGroup() == OfficeChartAxisGroup::Secondary;
  }
  const ValueRange primary = GetPrimaryValueAxisRange(snapshot, hasSecondary, horizontal, layout);
  const auto majorUnit = horizontal ? v.HorizontalAxisMajorUnit : v.VerticalAxisMajorUnit;
  const auto minorUnit = horizontal ? v.HorizontalAxisMinorUnit : v.VerticalAxisMinorUnit;
  const auto minorMark = horizontal ? v.HorizontalAxisMinorTickMark : v.VerticalAxisMinorTickMark;
  if (ExceedsUnits(primary, minorMark != OfficeChartAxisTickMark::None, majorUnit, minorUnit)) return true;

  if (hasSecondary && layout.SecondaryValueAxis()) {
    const OfficeChartValueAxisLayout& axis = *layout.SecondaryValueAxis();
    // The secondary bounds go into fresh settings for both directions, so the scale finds them
    // whichever way the axis runs and the primary axis's bounds stay out of it.
    OfficeChartLayout::Settings bounds;
    bounds.HorizontalAxisMinimum = bounds.VerticalAxisMinimum = axis.Minimum();
    bounds.HorizontalAxisMaximum = bounds.VerticalAxisMaximum = axis.Maximum();
    const ValueRange secondary =
        ApplyValueAxisScale(GetMixedCartesianValueRange(snapshot, OfficeChartAxisGroup::Secondary),
                            OfficeChartLayout(bounds), horizontal);
    // A secondary axis without its own minor mark setting counts as having automatic minor ticks
    // when either primary axis shows minor marks.
    const bool automaticMinor = axis.MinorTickMark()
                                    ? *axis.MinorTickMark() != OfficeChartAxisTickMark::None
                                    : (v.HorizontalAxisMinorTickMark != OfficeChartAxisTickMark::None ||
                                       v.VerticalAxisMinorTickMark != OfficeChartAxisTickMark::None);
    if (ExceedsUnits(secondary, automaticMinor, axis.MajorUnit(), axis.MinorUnit())) return true;
  }

  // These charts have a value axis along X as well, whose range comes from the X values of the
  // points. Only its explicit units are tested here, with no minor unit derived from the major
  // one.
  if (type == OfficeChartType::Scatter || type == OfficeChartType::Bubble) {
    std::vector<const OfficeSeries*> series;
    for (const OfficeSeries& one : snapshot.Data().Series()) series.push_back(&one);
    const ValueRange x = ApplyValueAxisScale(
        GetScatterXRange(series, GetScatterXValues(snapshot.Data().Categories())), layout, true);
    return ExceedsAxisUnitBudget(kMajorAxisUnitBudget, v.HorizontalAxisMajorUnit, x) ||
           ExceedsAxisUnitBudget(kMinorAxisUnitBudget, v.HorizontalAxisMinorUnit, x);
  }
  return false;
}

std::vector<double> GetValueAxisMajorTicks(std::optional<double> majorUnit, const ValueRange& range) {
  const double span = range.Maximum - range.Minimum;
  // An empty or reversed range gives its two ends as they stand, so the result still holds two
  // values.
  if (span <= 0) return {range.Minimum, range.Maximum};
  if (majorUnit && *majorUnit > 0) {
    const double unit = *majorUnit;
    if (ExceedsAxisUnitBudget(kMajorAxisUnitBudget, unit, range)) {
      throw core::NotSupportedError("The chart major-axis unit exceeds the renderer tick budget.");
    }
    std::vector<double> ticks;
    const auto last = static_cast<long long>(std::floor(span / unit));
    for (long long i = 0; i <= last; ++i) {
      // Explicit ticks count from the range minimum, not from multiples of the unit: 5 to 25 by 10
      // gives 5, 15, 25. Multiplying the index keeps rounding errors from adding up.
      const double tick = range.Minimum + static_cast<double>(i) * unit;
      if (tick > range.Maximum) break;
      ticks.push_back(tick);
    }
    // The maximum closes the axis even when the unit does not divide the span, so 0 to 25 by 10
    // gives 0, 10, 20, 25. The tolerance prevents a double tick when the last one is already
    // there.
    if (ticks.empty() || std::fabs(ticks.back() - range.Maximum) > TickTolerance(range.Maximum)) {
      ticks.push_back(range.Maximum);
    }
    return ticks;
  }
  // Without a ready step one is searched with neither end padded, which leaves the range itself
  // unchanged.
  const double step =
      range.HasStep ? range.Step
                    : ResolveNiceScale(range.Minimum, range.Maximum, false, false, std::nullopt, true).Step;
  if (step > 0 && !ExceedsAxisUnitBudget(kMajorAxisUnitBudget, step, range)) {
    std::vector<double> ticks;
    // Automatic ticks sit on multiples of the step, so the ends may stay without one: 3 to 17 by 5
    // gives 5, 10, 15. An unsuitable step falls through to the two ends instead of throwing.
    const double start = CeilingToStep(range.Minimum, step);
    for (int i = 0; i <= kMaximumAutomaticTickIndex; ++i) {
      const double tick = CleanStepMultiple(step, start + i * step);
      // The slack keeps a last tick that rounding has put a hair above the maximum.
      if (tick > range.Maximum + step * 1e-6) break;
      ticks.push_back(tick);
    }
    if (ticks.size() >= 2) return ticks;
  }
  return {range.Minimum, range.Maximum};
}

std::vector<double> GetValueAxisMinorTicks(const std::vector<double>& majorTicks, bool automaticMinor,
                                           std::optional<double> minorUnit, const ValueRange& range) {
  // The first gap is used because the last one may be shorter: majors 0, 10, 20, 25 give a minor
  // unit of 2. An explicit minor unit takes precedence.
  if (!minorUnit && automaticMinor && majorTicks.size() >= 2) {
    const double difference = majorTicks[1] - majorTicks[0];
    if (difference > 0 && std::isfinite(difference)) minorUnit = difference / 5;
  }
  const double span = range.Maximum - range.Minimum;
  if (!minorUnit || *minorUnit <= 0 || span <= 0) return {};
  if (ExceedsAxisUnitBudget(kMinorAxisUnitBudget, minorUnit, range)) {
    throw core::NotSupportedError("The chart minor-axis unit exceeds the renderer tick budget.");
  }
  std::vector<double> ticks;
  const auto last = static_cast<long long>(std::floor(span / *minorUnit));
  for (long long i = 0; i <= last; ++i) {
    const double tick = range.Minimum + static_cast<double>(i) * *minorUnit;
    // On 0 to 25 with majors 0, 10, 20, 25 and unit 2 this keeps 2 to 8, 12 to 18, 22 and 24.
    if (tick > range.Minimum && tick < range.Maximum && !IsMajorTick(majorTicks, tick)) ticks.push_back(tick);
  }
  return ticks;
}

// An exact comparison would miss equal ticks reached by different sums, such as
// 0.30000000000000004 and 0.3.
bool IsMajorTick(const std::vector<double>& majorTicks, double value) {
  return std::any_of(majorTicks.begin(), majorTicks.end(),
                     [value](double major) { return std::fabs(value - major) <= TickTolerance(major); });
}

}  // namespace marlune::charts::render
