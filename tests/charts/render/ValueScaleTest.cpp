/*
 * Checks the path from chart data to axis: the raw value range, its rounding to a nice scale, the
 * ticks on it, and the position of categories and values in the plot. Most tests take a range from
 * a snapshot, apply a layout's bounds and units to it, and pass the result on to the tick
 * functions. Many comparisons are exact rather than approximate, since steps and ticks are meant
 * to come out as clean decimals. The last test covers equality, hashing and text of the records
 * that carry these results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "charts/ChartFixtures.h"
#include "charts/render/PlotPositions.h"
#include "charts/render/axes/AxisTicks.h"
#include "charts/render/axes/NiceScale.h"
#include "charts/render/axes/PowersOfTen.h"
#include "charts/render/axes/SecondaryAxis.h"
#include "charts/render/axes/ValueRanges.h"
#include "core/Errors.h"
#include "support/ValueRecordChecks.h"

namespace {

using namespace marlune::charts;
using namespace marlune::charts::render;
using marlune::charts::testing::MakeLayout;
using marlune::charts::testing::MakeSeries;
using marlune::charts::testing::MakeSnapshot;

// Runs both stages, the range of the data and then its scaling. The settings go straight to the
// second stage and are not part of the snapshot, so the first stage never sees them. Errors about
// the bounds pass through to the caller.
ValueRange Scale(OfficeChartType type, std::vector<double> values,
                 const OfficeChartLayout::Settings& settings = {}) {
  const OfficeChartSnapshot snapshot = MakeSnapshot(type, {MakeSeries(u"s", std::move(values))});
  return ApplyValueAxisScale(GetCartesianValueRange(snapshot), OfficeChartLayout(settings), false);
}

TEST(ValueScale, ChoosesTheNiceScaleOfTheData) {
  struct Case {
    OfficeChartType type;
    std::vector<double> values;
    double minimum, maximum, step;
  };
  // Columns always take in zero, so {1, 2, 3} starts at 0, while scatter data may start near its
  // minimum, as {80, 87} does at 78. Room is kept beyond the data: a maximum of exactly 1 gives
  // 1.25, but the fixed percent range stays at 1.
  const Case cases[] = {
      {OfficeChartType::ColumnClustered, {0, 87}, 0, 100, 20},  // 25 spans the same with a worse score
      {OfficeChartType::Scatter, {80, 87}, 78, 88, 2},          // 7 / 87 keeps the minimum off zero
      {OfficeChartType::ColumnClustered, {-12, 35}, -20, 40, 10},
      {OfficeChartType::ColumnClustered, {0, 1}, 0, 1.25, 0.25},
      {OfficeChartType::Scatter, {-5, -1}, -6, 0, 1},
      {OfficeChartType::ColumnClustered, {1, 2, 3}, 0, 4, 1},
      {OfficeChartType::ColumnStacked100, {1, 3}, 0, 1, 0.2},  // fixed: not padded
  };
  for (const Case& c : cases) {
    const ValueRange range = Scale(c.type, c.values);
    EXPECT_TRUE(range.IsResolved);
    EXPECT_EQ(range.Minimum, c.minimum) << c.values.back();
    EXPECT_EQ(range.Maximum, c.maximum) << c.values.back();
    EXPECT_TRUE(range.HasStep);
    EXPECT_EQ(range.Step, c.step) << c.values.back();
  }
}

TEST(ValueScale, ExplicitBounds) {
  OfficeChartLayout::Settings flat;
  flat.VerticalAxisMinimum = 10;
  flat.VerticalAxisMaximum = 10;
  // Caught by hand because the parameter name and the message are checked as well as the type;
  // FAIL() covers the case where nothing is thrown. Equal bounds are already an error, not only
  // reversed ones.
  try {
    Scale(OfficeChartType::ColumnClustered, {1, 2}, flat);
    FAIL();
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_EQ(error.ParamName(), "layout");
    EXPECT_STREQ(error.what(), "The value-axis maximum must exceed its minimum.");
  }

  // All the data lies above the only given bound. The minimum moves to 0, below the maximum of 10,
  // so the range stays valid even though it shows none of the points.
  OfficeChartLayout::Settings below;
  below.VerticalAxisMaximum = 10;
  const ValueRange range = Scale(OfficeChartType::Scatter, {20, 30}, below);
  EXPECT_EQ(range.Minimum, 0);
  EXPECT_EQ(range.Maximum, 10);

  // An explicit unit replaces the chosen step, and the open maximum is rounded up to a multiple of
  // it: 10 becomes 4 * 3 = 12.
  OfficeChartLayout::Settings unit;
  unit.VerticalAxisMajorUnit = 3;
  const ValueRange stepped = Scale(OfficeChartType::ColumnClustered, {0, 10}, unit);
  EXPECT_EQ(stepped.Minimum, 0);
  EXPECT_EQ(stepped.Maximum, 12);
  EXPECT_EQ(stepped.Step, 3);
}

TEST(ValueScale, UnitsOverTheBudgetAreIgnoredAndReported) {
  for (double unit : {1000.0, 0.5}) {  // larger than the range; 200 intervals
    OfficeChartLayout::Settings settings;
    settings.VerticalAxisMajorUnit = unit;
    // The layout is part of the snapshot here because HasUnsupportedAxisUnitBudget takes nothing
    // else to find the unit in.
    const OfficeChartSnapshot snapshot =
        MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"s", {0, 87})}, {}, MakeLayout(settings));
    const ValueRange range = ApplyValueAxisScale(GetCartesianValueRange(snapshot), snapshot.Layout(), false);
    EXPECT_EQ(range.Step, 20) << unit;
    EXPECT_TRUE(HasUnsupportedAxisUnitBudget(snapshot)) << unit;
    // The scale quietly falls back to its own step of 20, but the tick function refuses the same
    // unit. A caller must therefore not hand on a unit that the scale has ignored.
    EXPECT_THROW(GetValueAxisMajorTicks(unit, range), marlune::core::NotSupportedError);
  }
  const OfficeChartSnapshot plain =
      MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"s", {0, 87})});
  EXPECT_FALSE(HasUnsupportedAxisUnitBudget(plain));
  OfficeChartLayout::Settings radar;
  // A minor unit is reported too, and on a radar chart as well as on a Cartesian one.
  radar.VerticalAxisMinorUnit = 1;
  EXPECT_TRUE(HasUnsupportedAxisUnitBudget(
      MakeSnapshot(OfficeChartType::Radar, {MakeSeries(u"s", {0, 87})}, {}, MakeLayout(radar))));
}

TEST(ValueScale, MajorAndMinorTicks) {
  const ValueRange range = Scale(OfficeChartType::ColumnClustered, {0, 87});
  const std::vector<double> majors = GetValueAxisMajorTicks(std::nullopt, range);
  EXPECT_EQ(majors, (std::vector<double>{0, 20, 40, 60, 80, 100}));
  // Without a minor unit, each major step of 20 is divided into five parts of 4. The majors
  // themselves are skipped, which leaves 4 ticks in each of 5 intervals: 4, 8, 12, 16, then 24.
  const std::vector<double> minors = GetValueAxisMinorTicks(majors, true, std::nullopt, range);
  ASSERT_EQ(minors.size(), 20u);
  EXPECT_EQ(minors[0], 4);
  EXPECT_EQ(minors[4], 24);
  EXPECT_EQ(minors.back(), 96);
  for (double minor : minors) EXPECT_FALSE(IsMajorTick(majors, minor)) << minor;
  EXPECT_TRUE(GetValueAxisMinorTicks(majors, false, std::nullopt, range).empty());

  // An explicit unit ends on the maximum.
  EXPECT_EQ(GetValueAxisMajorTicks(3, {0, 10, true, 3, false, true}), (std::vector<double>{0, 3, 6, 9, 10}));
  // Tenths come out clean.
  EXPECT_EQ(GetValueAxisMajorTicks(std::nullopt, {0, 0.6, true, 0.1, false, true}),
            (std::vector<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
}

TEST(ValueScale, RangesOfStacksAndFlatData) {
  // A single value has no extent and is padded on both sides, by a tenth of it for 50 and by 1 for
  // 0.4, where a tenth would be only 0.04. NaN and infinity are skipped, and if nothing finite is
  // left the result is the empty range.
  const ValueRange single = GetFiniteRange({50});
  EXPECT_EQ(single.Minimum, 45);
  EXPECT_EQ(single.Maximum, 55);
  const ValueRange small = GetFiniteRange({0.4, NAN, INFINITY});
  EXPECT_DOUBLE_EQ(small.Minimum, -0.6);
  EXPECT_DOUBLE_EQ(small.Maximum, 1.4);
  EXPECT_EQ(GetFiniteRange({NAN}), kEmptyValueRange);

  const OfficeChartSnapshot stacked =
      MakeSnapshot(OfficeChartType::ColumnStacked,
                   {MakeSeries(u"a", {3, 1}), MakeSeries(u"b", {-2, NAN}), MakeSeries(u"c", {4, 1})});
  // Positive and negative values stack separately. The first category reaches 3 + 4 = 7 upwards
  // and -2 downwards, not a net 5, and the NaN counts for nothing in the second.
  const ValueRange range = GetCartesianValueRange(stacked);
  EXPECT_EQ(range.Minimum, -2);
  EXPECT_EQ(range.Maximum, 7);

  const OfficeChartSnapshot percent =
      MakeSnapshot(OfficeChartType::BarStacked100, {MakeSeries(u"a", {1, -1}), MakeSeries(u"b", {3, 2})});
  // One negative value is enough to extend the range down to -1; with positive values alone it is
  // 0 to 1. Being fixed, it is not widened by the scaling.
  const ValueRange percentRange = GetCartesianValueRange(percent);
  EXPECT_EQ(percentRange.Minimum, -1);
  EXPECT_EQ(percentRange.Maximum, 1);
  EXPECT_TRUE(percentRange.IsFixed);

  // Mixed kinds: the columns count with zero, the line with its own range.
  const OfficeChartSnapshot mixed =
      MakeSnapshot(OfficeChartType::ColumnClustered,
                   {MakeSeries(u"a", {5, 6}), MakeSeries(u"b", {-3, 9}, OfficeChartType::Line)});
  // The columns alone would span 0 to 6, and the line extends this at both ends.
  const ValueRange mixedRange = GetCartesianValueRange(mixed);
  EXPECT_EQ(mixedRange.Minimum, -3);
  EXPECT_EQ(mixedRange.Maximum, 9);
}

TEST(ValueScale, PowersOfTenAreExact) {
  // The largest double below a power belongs to the decade beneath it. Rounding in std::log10
  // would hide this: just under 1000 it returns 3, so its floor would be one too high.
  for (int e = -300; e <= 300; ++e) {
    const double power = PowerOfTen(e);
    EXPECT_EQ(FloorLog10(power), e) << e;
    EXPECT_EQ(FloorLog10(std::nextafter(power, 0.0)), e - 1) << e;
  }
  EXPECT_EQ(PowerOfTen(3), 1000.0);
  EXPECT_EQ(PowerOfTen(-1), 0.1);
  // Rounds to a number of decimals that follows from the step, not to a multiple of the step: 24.5
  // with a step of 10 becomes 25 and not 20. A step of 1 keeps one decimal, so 2.5 is unchanged.
  EXPECT_EQ(CleanStepMultiple(0.1, 0.30000000000000004), 0.3);
  EXPECT_EQ(CleanStepMultiple(1, 2.5), 2.5);
  EXPECT_EQ(CleanStepMultiple(10, 24.5), 25);    // a step of 10 keeps no decimals
  EXPECT_EQ(CleanStepMultiple(1, -0.25), -0.3);  // halves away from zero
}

TEST(PlotPositions, CategoriesAndRatios) {
  OfficeChartLayout::Settings reversed;
  reversed.ReverseCategoryAxis = true;
  const OfficeChartLayout reverse(reversed);
  // Slots are 10 wide and start at 100. Reversed, category 0 of 3 takes the last slot, 100 + 2.5 *
  // 10 = 125, instead of the first one at 105.
  EXPECT_EQ(GetCategorySlotCenterX(0, 3, reverse, 10, 100), 125);
  EXPECT_EQ(GetCategorySlotCenterX(0, 3, *OfficeChartLayout::SharedDefault(), 10, 100), 105);

  const auto onTicks = std::make_shared<const OfficeChartLayout>(
      OfficeChartLayout::SharedDefault()->WithCategoryPointsOnTickMarks(true));
  const OfficeChartSnapshot line = MakeSnapshot(OfficeChartType::Line, {MakeSeries(u"s", {1})}, {}, onTicks);
  // With points on tick marks a lone line point sits at the left edge, 10; there is no second
  // point to spread the width over. Columns ignore the setting and stay in the middle of their
  // slot, 10 + 200 / 2 = 110.
  EXPECT_EQ(GetCartesianCategoryPointX(line, 0, line.Layout(), 1, 200, 10), 10);
  const OfficeChartSnapshot column =
      MakeSnapshot(OfficeChartType::Column, {MakeSeries(u"s", {1})}, {}, onTicks);
  EXPECT_EQ(GetCartesianCategoryPointX(column, 0, column.Layout(), 1, 200, 10), 110);

  // A range without extent gives the middle instead of dividing by zero, and values below the
  // minimum are held at 0.
  EXPECT_EQ(GetPlotRatio(5, 5, 5), 0.5);
  EXPECT_EQ(GetPlotRatio(-1, 0, 4), 0);
  EXPECT_EQ(GetPlotRatio(3, 0, 4), 0.75);
  EXPECT_EQ(GetPlotRatio(0, -1.5e308, 1.5e308), 0.5);  // the difference overflows
}

TEST(AxisRecords, CompareHashAndReadAsValues) {
  const ValueRange range{-5, 20, true, 5, false, true};
  // Each entry changes one member to a value that differs from the one in the sample. An entry
  // that set the same value would leave the two records equal and test nothing.
  marlune::test::ExpectEveryMemberCounts<ValueRange>(range,
                                                     {{"Minimum", [](auto& r) { r.Minimum = 0; }},
                                                      {"Maximum", [](auto& r) { r.Maximum = 25; }},
                                                      {"HasStep", [](auto& r) { r.HasStep = false; }},
                                                      {"Step", [](auto& r) { r.Step = 2.5; }},
                                                      {"IsFixed", [](auto& r) { r = r.AsFixed(); }},
                                                      {"IsResolved", [](auto& r) { r.IsResolved = false; }}});
  // A union with a NaN end propagates it; such ranges still equal each other.
  marlune::test::ExpectValueEquality(ValueRange{NAN, 1, false, 0, false, false},
                                     ValueRange{NAN, 1, false, 0, false, false}, kEmptyValueRange);
  EXPECT_EQ(range.ToString(),
            "ValueRange { Minimum = -5, Maximum = 20, HasStep = True, Step = 5, IsFixed = False, "
            "IsResolved = True }");
  EXPECT_EQ(kEmptyValueRange.ToString(),
            "ValueRange { Minimum = 0, Maximum = 1, HasStep = False, Step = 0, IsFixed = False, "
            "IsResolved = False }");

  const auto layout = MakeLayout({});
  // The NaN tick is deliberate: plain double comparison would make this record unequal to its own
  // copy.
  const SecondaryAxisRenderContext axis{36, {0, 50, NAN}, layout, true, false, range};
  marlune::test::ExpectEveryMemberCounts<SecondaryAxisRenderContext>(
      axis, {{"LabelBandWidth", [](auto& r) { r.LabelBandWidth = 0; }},
             {"MajorTicks", [](auto& r) { r.MajorTicks.pop_back(); }},
             {"Layout",
              [](auto& r) {
                OfficeChartLayout::Settings settings;
                settings.ShowLegend = false;
                r.Layout = MakeLayout(settings);
              }},
             {"HasSecondaryAxis", [](auto& r) { r.HasSecondaryAxis = false; }},
             {"UsesPercentFormat", [](auto& r) { r.UsesPercentFormat = true; }},
             {"Range", [](auto& r) { r.Range = kEmptyValueRange; }}});
  // The layout appears only as its type name, while the ticks and the nested range are written out
  // in full.
  EXPECT_EQ(axis.ToString(),
            "SecondaryAxisRenderContext { LabelBandWidth = 36, MajorTicks = [0, 50, NaN], "
            "Layout = OfficeChartLayout, HasSecondaryAxis = True, UsesPercentFormat = False, Range = " +
                range.ToString() + " }");
}

}  // namespace
