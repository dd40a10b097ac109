/*
 * Builds small chart data sets in memory and checks which ones the chart validator accepts and
 * which message it gives when it refuses. Make and Categories produce series and category lists of
 * a chosen length, so a case can vary just the property it probes. One table test sends the sets
 * through the shared check, and a second test looks at the limits that apply to bubble workbooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/read/workbook/OfficeOpenXmlChartDataValidation.h"
#include "core/Errors.h"

namespace marlune::charts::read {
namespace {

namespace Check = OfficeOpenXmlChartDataValidation;

// Each value is 1.0; the cases vary length, kind, axis group, name and X values instead. With no
// kind given, the series states none of its own, and the kind passed to the validator is the only
// one stated.
OfficeSeries Make(std::size_t count, std::optional<OfficeChartType> kind = std::nullopt,
                  OfficeChartAxisGroup group = OfficeChartAxisGroup::Primary, std::u16string name = u"S",
                  std::optional<std::vector<double>> x = std::nullopt) {
  OfficeSeries::Settings settings;
  settings.Name = std::move(name);
  settings.Values.assign(count, 1.0);
  settings.Kind = kind;
  settings.AxisGroup = group;
  settings.XValues = std::move(x);
  return OfficeSeries(settings);
}

std::vector<std::u16string> Categories(std::size_t count) {
  return std::vector<std::u16string>(count, u"c");
}

TEST(ChartDataValidation, SharedDataMustFitOneRendererFamily) {
  using T = OfficeChartType;
  constexpr auto kSecondary = OfficeChartAxisGroup::Secondary;
  // The point limit counts all series together: 50,000 + 50,000 is accepted and 50,001 + 50,000 is
  // refused. In that refused row the second series is also one value short of the 50,001
  // categories, so the total has to be reported ahead of the length mismatch.
  struct Case {
    const char* name;
    OfficeChartData data;
    T kind;
    const char* message;  // none: valid
  } const cases[] = {
      {"category count", OfficeChartData(Categories(3), {Make(4)}), T::ColumnClustered,
       "Every chart series must match the category count."},
      {"three rings", OfficeChartData(Categories(2), {Make(2), Make(2), Make(2)}), T::Doughnut, nullptr},
      {"two pies", OfficeChartData(Categories(2), {Make(2), Make(2)}), T::Pie,
       "A pie chart supports one series; use a doughnut chart for multiple rings."},
      {"line on the secondary axis",
       OfficeChartData(Categories(2), {Make(2, T::ColumnClustered), Make(2, T::Line, kSecondary)}),
       T::ColumnClustered, nullptr},
      {"everything secondary",
       OfficeChartData(Categories(2),
                       {Make(2, T::ColumnClustered, kSecondary), Make(2, T::Line, kSecondary)}),
       T::ColumnClustered, "A secondary-axis chart requires at least one primary-axis series."},
      {"bars with columns",
       OfficeChartData(Categories(2), {Make(2, T::BarClustered), Make(2, T::ColumnClustered)}),
       T::BarClustered, "Horizontal bar charts cannot be mixed with other families or secondary axes."},
      {"bars alone", OfficeChartData(Categories(2), {Make(2), Make(2)}), T::BarStacked, nullptr},
      {"two radars", OfficeChartData(Categories(2), {Make(2), Make(2)}), T::Radar, nullptr},
      {"radar with a line", OfficeChartData(Categories(2), {Make(2, T::Radar), Make(2, T::Line)}), T::Radar,
       "Pie, doughnut, and radar charts cannot participate in combo or secondary-axis charts."},
      {"scatter with X values",
       OfficeChartData({u"a", u"b"}, {Make(2, T::Scatter, {}, u"S", std::vector<double>{1, 2})}), T::Scatter,
       nullptr},
      {"scatter without X values", OfficeChartData({u"a", u"b"}, {Make(2, T::Scatter)}), T::Scatter,
       "Scatter chart categories must be finite invariant numeric values when a series has no XValues."},
      {"scatter beside a line", OfficeChartData(Categories(2), {Make(2, T::Line), Make(2, T::Scatter)}),
       T::Line, "Scatter and bubble series cannot be combined with other chart families or secondary axes."},
      {"100,000 values", OfficeChartData(Categories(50'000), {Make(50'000), Make(50'000)}), T::Line, nullptr},
      {"100,001 values", OfficeChartData(Categories(50'001), {Make(50'001), Make(50'000)}), T::Line,
       "Chart data exceeds the shared chart total point limit."},
      {"long name, columns", OfficeChartData(Categories(1), {Make(1, {}, {}, std::u16string(32'766, u'n'))}),
       T::ColumnClustered, nullptr},
  };
  // A row can fail both ways. If nothing is thrown, its message must be null; if an error arrives
  // for a row marked valid, the comparison with "(valid)" fails and prints the actual text.
  for (const Case& c : cases) {
    try {
      Check::ValidateSharedChartData(c.data, c.kind);
      EXPECT_EQ(c.message, nullptr) << c.name;
    } catch (const core::Error& error) {
      EXPECT_STREQ(error.what(), c.message ? c.message : "(valid)") << c.name;
    }
  }
}

// The 32,766-character name is the one the table above accepts for columns. A bubble sheet also
// needs room for the headers generated from it, so the same name is refused.
TEST(ChartDataValidation, BubbleLimitsReserveTheirHeaders) {
  try {
    Check::ValidateSharedWorkbookDimensionsAndValues(
        OfficeChartData(Categories(1), {Make(1, {}, {}, std::u16string(32'766, u'n'))}),
        OfficeChartType::Bubble);
    // FAIL returns from the test, so the dimension checks below do not run if nothing was thrown.
    FAIL();
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(),
                 "Chart series text exceeds the embedded worksheet cell limit, including generated headers.");
  }
  // One limit is crossed at a time: 5,462 is refused with 1 and 1 beside it, and 100,001 is
  // refused with a first argument of 1. The last call takes 5,461 and 100,000 together and must
  // pass.
  EXPECT_THROW(Check::ValidateBubbleWorkbookDimensions(5'462, 1, 1), core::ArgumentError);
  EXPECT_THROW(Check::ValidateBubbleWorkbookDimensions(1, 100'001, 100'001), core::ArgumentError);
  EXPECT_NO_THROW(Check::ValidateBubbleWorkbookDimensions(5'461, 100'000, 100'000));
}

}  // namespace
}  // namespace marlune::charts::read
