/*
 * Checks which inputs the chart snapshot, its data and its series refuse, which limits they
 * accept, and what their copying methods carry over. Build supplies a valid snapshot by default,
 * so a test changes only the argument it is about. Failure turns the thrown ArgumentError into a
 * pair of parameter name and message, which the table of cases compares exactly. Rewording a
 * message or renaming a parameter in the model therefore breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "charts/ChartFixtures.h"
#include "core/Errors.h"

namespace {

using namespace marlune::charts;
using marlune::charts::testing::MakeSeries;
using marlune::core::ArgumentError;
using marlune::core::OfficeLength;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

OfficeSeries Bubble() {
  // The three lists are X values, Y values and sizes, of equal length as a bubble series requires.
  return OfficeSeries::CreateBubble(u"b", {1, 2}, {3, 4}, {5, 6}, std::nullopt, std::nullopt, true,
                                    std::nullopt, std::nullopt, true);
}

// The default width of 12'700 EMU is one point. The two flags replace the data or the radial
// layout with null; without data, the given series are ignored.
OfficeChartSnapshot Build(OfficeChartType type, std::vector<OfficeSeries> series, std::int64_t width = 12'700,
                          double bubbleScale = 100, bool withData = true, bool withRadial = true) {
  std::shared_ptr<const OfficeChartData> data;
  if (withData)
    data =
        std::make_shared<const OfficeChartData>(std::vector<std::u16string>{u"A", u"B"}, std::move(series));
  return OfficeChartSnapshot(u"Chart", u"Title", type, data, OfficeLength(width), OfficeLength(12'700),
                             nullptr, nullptr, bubbleScale, OfficeChartBubbleSizeMode::Area,
                             withRadial ? std::make_shared<const OfficeChartRadialLayout>(0, 50) : nullptr);
}

// Runs the call and returns the parameter and message of its ArgumentError.
std::pair<std::string, std::string> Failure(const std::function<void()>& call) {
  // Only ArgumentError is caught, so an exception of an unrelated type reaches the test framework
  // and fails the test. The placeholder pair below makes a call that throws nothing fail both
  // comparisons.
  try {
    call();
  } catch (const ArgumentError& error) {
    return {error.ParamName(), error.what()};
  }
  return {"<none>", "<no error>"};
}

TEST(ChartSnapshot, ChecksInOrderWithParameterAndMessage) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* param;
    const char* message;
  };
  // The first case breaks two rules at once, null data and zero width, and expects the complaint
  // about data. That pins the order of the checks; the cases after it aim at one rule each.
  const Case cases[] = {
      {"null data before a zero width", [] { Build(OfficeChartType::Column, {}, 0, 100, false); }, "data",
       "Value cannot be null."},
      {"zero width",
       [] {
         Build(OfficeChartType::Column, {MakeSeries(u"s", {1, 2})}, 0);
       },
       "width", "Chart snapshot dimensions must be positive lengths."},
      {"bubble scale 300.5",
       [] {
         // Just beyond the limit: 300 itself is accepted in the next test.
         Build(OfficeChartType::Column, {MakeSeries(u"s", {1, 2})}, 1, 300.5);
       },
       "bubbleScalePercent", "Bubble scale must be a finite percentage from zero through 300."},
      {"bubble in a line chart", [] { Build(OfficeChartType::Line, {Bubble()}); }, "data",
       "Bubble series require a bubble or scatter snapshot with numeric axes."},
      {"bubble kind without sizes",
       [] {
         // The kind says bubble, but MakeSeries sets neither X values nor sizes.
         Build(OfficeChartType::Bubble, {MakeSeries(u"s", {1, 2}, OfficeChartType::Bubble)});
       },
       "data", "Bubble chart snapshots require matching X, Y, and size values for every bubble series."},
      {"no radial layout",
       [] {
         // Width, scale and the data flag are valid here and written out only to reach the last
         // parameter.
         Build(OfficeChartType::Column, {MakeSeries(u"s", {1, 2})}, 1, 100, true, false);
       },
       "radialLayout", "Value cannot be null."},
      {"no categories", [] { OfficeChartData({}, {MakeSeries(u"s", {1})}); }, "categories",
       "Chart data requires at least one category."},
      {"no series", [] { OfficeChartData({u"A"}, {}); }, "series",
       "Chart data requires at least one series."},
      {"NaN in a bubble series",
       [] {
         // NaN is refused for a bubble series, though an ordinary series may hold it as a gap.
         OfficeSeries::CreateBubble(u"b", {1}, {kNaN}, {1}, std::nullopt, std::nullopt, true, std::nullopt,
                                    std::nullopt, true);
       },
       "values", "Bubble Y-axis values must contain only finite values."},
      {"negative bubble size",
       [] {
         OfficeSeries::CreateBubble(u"b", {1}, {1}, {-1}, std::nullopt, std::nullopt, true, std::nullopt,
                                    std::nullopt, true);
       },
       "bubbleSizes", "Bubble sizes must contain only finite, non-negative values."},
      {"x values of another count",
       [] {
         OfficeSeries::Settings s;
         s.Values = {1, 2};
         s.XValues = std::vector<double>{1};
         // The braces matter: OfficeSeries(s); would declare a new variable s instead of
         // constructing a series from the settings.
         OfficeSeries{s};
       },
       "xValues", "Series X-axis values must match the number of series values."},
      {"zero marker size",
       [] {
         OfficeSeries::Settings s;
         s.MarkerSize = OfficeLength(0);
         OfficeSeries{s};
       },
       "markerSize", "Marker size must be greater than zero."},
      {"stroke width above 1584 pt",
       [] {
         OfficeSeries::Settings s;
         // The limit is 1584 × 12'700 = 20'116'800 EMU, so this is one EMU too wide.
         s.StrokeWidth = OfficeLength(1584 * 12'700 + 1);
         OfficeSeries{s};
       },
       "strokeWidth", "Line width must be greater than zero and at most 1584 points."},
      {"explosion of -1",
       [] {
         // The leading 0 is allowed, so the error comes from the second entry, and the check has
         // to look past the first.
         MakeSeries(u"s", {1, 2}).WithPointExplosions(std::vector<std::int32_t>{0, -1});
       },
       "pointExplosions", "Point explosions must be between zero and 400 percent."},
      {"point styles of another count",
       [] {
         // The vector holds one empty style for two values, so the count alone is wrong.
         MakeSeries(u"s", {1, 2}).WithPointStyles(std::vector<std::optional<OfficeChartPointStyle>>(1));
       },
       "pointStyles", "Point styles must match the number of series values."},
  };
  for (const Case& c : cases) {
    const auto [param, message] = Failure(c.call);
    // The description is printed on failure, since the loop would otherwise not show which case
    // went wrong.
    EXPECT_EQ(param, c.param) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
}

TEST(ChartSnapshot, AcceptsGapsBubblesInScatterAndTheBubbleScaleEnds) {
  // Non-finite values are legal in a column chart, infinity as well as NaN.
  EXPECT_NO_THROW(Build(OfficeChartType::Column, {MakeSeries(u"s", {kNaN, INFINITY})}));
  EXPECT_NO_THROW(Build(OfficeChartType::Scatter, {Bubble()}));
  // The scale limits are inclusive at both ends, 0 and 300, as are the explosions of 0 and 400
  // below.
  EXPECT_NO_THROW(Build(OfficeChartType::Column, {MakeSeries(u"s", {1, 2})}, 1, 0));
  EXPECT_NO_THROW(Build(OfficeChartType::Column, {MakeSeries(u"s", {1, 2})}, 1, 300));
  EXPECT_NO_THROW(MakeSeries(u"s", {1, 2}).WithPointExplosions(std::vector<std::int32_t>{0, 400}));
}

TEST(ChartSnapshot, WithSizeChecksAgainAndKeepsTheRest) {
  const OfficeChartSnapshot snapshot = Build(OfficeChartType::Column, {MakeSeries(u"s", {1, 2})});
  const OfficeChartSnapshot resized = snapshot.WithSize(OfficeLength(100), OfficeLength(200));
  EXPECT_EQ(resized.Name(), u"Chart");
  EXPECT_EQ(resized.Title(), u"Title");
  EXPECT_EQ(resized.Width().Emu(), 100);
  EXPECT_EQ(resized.Height().Emu(), 200);
  // Compares addresses: the resized copy must share the style object, not hold an equal one.
  EXPECT_EQ(&resized.Style(), &snapshot.Style());
  // The width is valid here, so the error must name the height, which shows that both dimensions
  // are checked again.
  EXPECT_EQ(Failure([&] { snapshot.WithSize(OfficeLength(1), OfficeLength(0)); }).first, "height");
}

TEST(ChartSnapshot, CopiesKeepEveryOtherSetting) {
  // The style is set first and the legend flag second, so the style survives only if
  // WithLegendVisibility copies it along.
  const OfficeSeries series = MakeSeries(u"s", {1, 2})
                                  .WithSeriesStyle(OfficeChartPointStyle([] {
                                    // The lambda is called on the spot to fill the settings inside
                                    // the expression.
                                    OfficeChartPointStyle::Settings s;
                                    s.FillColor = marlune::core::OfficeColor(1, 2, 3);
                                    return s;
                                  }()))
                                  .WithLegendVisibility(false);
  EXPECT_FALSE(series.ShowInLegend());
  ASSERT_TRUE(series.SeriesStyle().has_value());
  EXPECT_EQ(series.SeriesStyle()->FillColor(), marlune::core::OfficeColor(1, 2, 3));
  // Passing none is allowed and leaves the series without explosions.
  EXPECT_FALSE(series.WithPointExplosions(std::nullopt).PointExplosions().has_value());
  const OfficeSeries bubble = Bubble();
  // CreateBubble is given no kind or marker, so these values come from the factory itself.
  EXPECT_EQ(bubble.Kind(), OfficeChartType::Bubble);
  EXPECT_EQ(bubble.MarkerShape(), OfficeChartMarkerShape::Circle);
  EXPECT_FALSE(bubble.ShowLine());
}

}  // namespace
