/*
 * Checks how the chart settings objects validate, normalise and default their values. Most tests
 * fill a mutable Settings struct, pass it to a constructor, and then either read the result back
 * through accessors or use Failure to catch the ArgumentError and compare its parameter name or
 * message. Many messages are compared word for word, so rewording one in the library breaks a test
 * here. The shared default objects are only read, and the With methods return changed copies, so
 * no test depends on another having run first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartPointStyle.h"
#include "charts/model/OfficeChartRadialLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/model/OfficeChartValueAxisLayout.h"
#include "core/Errors.h"

namespace chart_style_layout_test {

namespace {

using namespace marlune::charts;
using marlune::core::ArgumentError;
using marlune::core::OfficeColor;

// Settings with only what the function sets.
template <typename Settings, typename Set>
Settings Make(Set set) {
  Settings settings;
  set(settings);
  // Returned by value so that a whole settings object can be built inside a constructor call,
  // within a single expression.
  return settings;
}

// Runs the call and turns an ArgumentError into its parameter name and message. A call that throws
// nothing gives the placeholder pair, so a check that has gone missing fails the comparison
// instead of passing unnoticed. Exceptions of other types are not caught here and reach the test
// framework.
std::pair<std::string, std::string> Failure(const std::function<void()>& call) {
  try {
    call();
  } catch (const ArgumentError& error) {
    return {error.ParamName(), error.what()};
  }
  return {"<none>", "<no error>"};
}

// Each row breaks one rule, several of them just past the limit: a ratio of 0.76 against 0.75, a
// separator of 65 characters against 64. The parameter names start in lower case, unlike the
// fields they stand for.
TEST(ChartLayout, RefusesBadSettingsWithTheirNames) {
  struct Case {
    std::function<void(OfficeChartLayout::Settings&)> set;
    const char* param;
    const char* message;
  };
  const Case cases[] = {
      {[](auto& s) { s.SeriesLegendWidthRatio = 0.76; }, "seriesLegendWidthRatio",
       "Chart legend width ratios must be less than or equal to 0.75."},
      {[](auto& s) { s.CategoryLegendWidthRatio = 0; }, "categoryLegendWidthRatio",
       "Chart layout values must be finite positive numbers."},
      {[](auto& s) { s.MaximumCategoryAxisLabels = 0; }, "maximumCategoryAxisLabels",
       "Chart layout counts must be positive."},
      {[](auto& s) { s.DataLabelSeparator = std::u16string(65, u'-'); }, "dataLabelSeparator",
       "Data label separators cannot exceed 64 characters."},
      {[](auto& s) { s.VerticalAxisMaximum = INFINITY; }, "verticalAxisMaximum",
       "Chart layout values must be finite numbers."},
      {[](auto& s) { s.TitleTopPadding = -1; }, "titleTopPadding",
       "Chart layout values must be finite non-negative numbers."},
      // The first failing check in the fixed order decides.
      {[](auto& s) {
         // The padding is assigned first, yet the row height is the one reported, so what counts
         // is the order of the constructor's checks and not the order of assignment. Reordering
         // those checks changes which error callers see.
         s.TitleTopPadding = -1;
         s.LegendRowHeight = NAN;
       },
       "legendRowHeight", "Chart layout values must be finite positive numbers."},
  };
  for (const Case& c : cases) {
    // Fresh settings for each row, so that a bad value from one case cannot cause the error of the
    // next.
    OfficeChartLayout::Settings settings;
    c.set(settings);
    // The braces are needed: with parentheses, the statement would declare a new local variable
    // called settings instead of constructing a layout from the captured one.
    const auto [param, message] = Failure([&] { OfficeChartLayout{settings}; });
    // The left side is a std::string, so this compares the text and not two pointers.
    EXPECT_EQ(param, c.param);
    EXPECT_EQ(message, c.message);
  }
}

TEST(ChartLayout, NormalisesSeparatorsFormatsAndAxisFlags) {
  OfficeChartLayout::Settings s;
  // Exactly 0.75 and exactly 64 characters are accepted, which makes both limits inclusive.
  s.SeriesLegendWidthRatio = 0.75;
  s.DataLabelSeparator = std::u16string(64, u'-');
  EXPECT_EQ(OfficeChartLayout(s).DataLabelSeparator().size(), 64u);
  s.DataLabelSeparator = u"";
  EXPECT_EQ(OfficeChartLayout(s).DataLabelSeparator(), u"; ");
  // A single space is kept as it is: separators are not trimmed, unlike the number formats below.
  s.DataLabelSeparator = u" ";
  EXPECT_EQ(OfficeChartLayout(s).DataLabelSeparator(), u" ");

  s.AxisNumberFormat = u"  0.0  ";
  // A format of blanks counts as not given and takes over the general axis format, already
  // trimmed: "  0.0  " becomes "0.0" and is then used for the horizontal axis too.
  s.HorizontalAxisNumberFormat = u"   ";
  // An overlong format is dropped without an error here, while OfficeChartValueAxisLayout throws
  // for the same 1025 characters.
  s.CategoryAxisNumberFormat = std::u16string(1025, u'0');
  // Hiding the category axis wins over the line flag set to true on the next line, and it hides
  // the labels as well. The value axis is not affected.
  s.ShowCategoryAxis = false;
  s.ShowCategoryAxisLine = true;
  const OfficeChartLayout layout(s);
  EXPECT_EQ(layout.Values().AxisNumberFormat, u"0.0");
  EXPECT_EQ(layout.Values().HorizontalAxisNumberFormat, u"0.0");
  EXPECT_FALSE(layout.Values().CategoryAxisNumberFormat.has_value());
  EXPECT_FALSE(layout.ShowCategoryAxisLine());
  EXPECT_FALSE(layout.ShowCategoryAxisLabels());
  EXPECT_TRUE(layout.ShowValueAxisLine());

  const auto& shared = OfficeChartLayout::SharedDefault();
  EXPECT_EQ(shared->GapWidthPercent(), 60);
  EXPECT_EQ(shared->LegendFontSize(), 9);
  EXPECT_EQ(shared->TitleTopPadding(), 5);
}

// The copy methods check their own arguments: a gap width from 0 to 500, an overlap that may be
// negative but not 101, and a line width above zero. Errors name the method's parameter, such as
// "width".
TEST(ChartLayout, CopiesCheckTheirOwnSettings) {
  const OfficeChartLayout& base = *OfficeChartLayout::SharedDefault();
  EXPECT_EQ(Failure([&] { base.WithBarGeometry(-1, 0); }),
            std::make_pair(std::string("gapWidthPercent"),
                           std::string("'gapWidthPercent' must be a non-negative value.")));
  EXPECT_EQ(Failure([&] { base.WithBarGeometry(501, 0); }).second,
            "'gapWidthPercent' must be less than or equal to '500'.");
  EXPECT_EQ(Failure([&] { base.WithBarGeometry(150, 101); }).first, "overlapPercent");
  EXPECT_EQ(Failure([&] { base.WithHighLowLines(true, 0.0, std::nullopt); }).first, "width");
  const OfficeChartLayout bars = base.WithBarGeometry(150, -50);
  EXPECT_EQ(bars.GapWidthPercent(), 150);
  EXPECT_EQ(bars.OverlapPercent(), -50);
  // Whatever the method does not take as an argument is carried over from the base layout.
  EXPECT_EQ(bars.LegendRowHeight(), base.LegendRowHeight());
}

TEST(ChartLayout, DataLabelPointLists) {
  OfficeChartLayout::Settings s;
  // Series 1 lists points 0 and 2. Point 1 of that series is therefore left out, and so is every
  // point asked for in series 0, which has no entry in the map.
  s.DataLabelPointIndexesBySeries = OfficeChartLayout::IndexMap{{1, {0, 2}}};
  const OfficeChartLayout layout(s);
  EXPECT_TRUE(layout.IncludesDataLabelPoint(1, 2));
  EXPECT_FALSE(layout.IncludesDataLabelPoint(1, 1));
  EXPECT_FALSE(layout.IncludesDataLabelPoint(0, 0));
  // Listing a point for display says nothing about hiding it: the two queries are answered
  // separately.
  EXPECT_FALSE(layout.HidesDataLabelPoint(1, 2));
}

TEST(ChartValueAxisLayout, ChecksBoundsUnitsAndFormat) {
  using Settings = OfficeChartValueAxisLayout::Settings;
  EXPECT_EQ(Failure([] {
              OfficeChartValueAxisLayout(Make<Settings>([](Settings& s) {
                // Equal bounds are refused as well as reversed ones would be by the message's
                // rule, since the maximum must exceed the minimum: 5 does not exceed 5.
                s.Minimum = 5;
                s.Maximum = 5;
              }));
            }),
            std::make_pair(std::string("maximum"), std::string("The axis maximum must exceed its minimum.")));
  EXPECT_EQ(Failure([] {
              OfficeChartValueAxisLayout(Make<Settings>([](Settings& s) { s.MajorUnit = 0; }));
            }).second,
            "Axis tick units must be positive.");
  EXPECT_EQ(Failure([] {
              // NaN is reported as not finite, not as a unit that fails to be positive, which
              // tells the two checks apart.
              OfficeChartValueAxisLayout(Make<Settings>([](Settings& s) { s.MinorUnit = NAN; }));
            }).second,
            "Axis settings must be finite.");
  EXPECT_EQ(Failure([] {
              OfficeChartValueAxisLayout(
                  Make<Settings>([](Settings& s) { s.NumberFormat = std::u16string(1025, u'0'); }));
            }),
            std::make_pair(std::string("numberFormat"),
                           std::string("The axis number format exceeds the supported length.")));
  const OfficeChartValueAxisLayout axis(Make<Settings>([](Settings& s) { s.NumberFormat = u"  "; }));
  EXPECT_FALSE(axis.NumberFormat().has_value());
  // A blank title still counts as a title but has no text, so callers must test HasTitle and Title
  // separately. The number format above has no such middle state: blank simply means unset.
  const OfficeChartValueAxisLayout titled = axis.WithTitle(u" ");
  EXPECT_TRUE(titled.HasTitle());
  EXPECT_FALSE(titled.Title().has_value());
}

TEST(ChartStyle, DefaultsComeFromTheThemeAndStayUnsetWhereDrawingDecides) {
  const OfficeChartStyle& style = *OfficeChartStyle::SharedDefault();
  ASSERT_EQ(style.Palette().size(), 6u);
  EXPECT_EQ(style.Palette()[0].ToRgbHex(), "3F64D7");
  EXPECT_EQ(style.BorderColor().ToRgbHex(), "DCE2EA");
  EXPECT_EQ(style.ValueAxisColor().ToRgbHex(), "C9D0DA");
  EXPECT_EQ(style.ValueGridLineColor().ToRgbHex(), "E6EAF0");
  EXPECT_EQ(style.TextColor().ToRgbHex(), "1B2433");
  EXPECT_EQ(style.AxisTextColor().ToRgbHex(), "5B6575");
  EXPECT_EQ(style.BackgroundColor().ToRgbHex(), "FFFFFF");
  EXPECT_EQ(style.ValueGridLineWidth(), 0.5);
  EXPECT_EQ(style.TitleFontSize(), 12);
  EXPECT_TRUE(style.ShowValueGridLines());
  EXPECT_FALSE(style.ShowCategoryGridLines());
  // These stay empty instead of receiving a number, so code that reads them must handle the
  // missing value itself.
  EXPECT_FALSE(style.Values().ChartBorderWidth.has_value());
  EXPECT_FALSE(style.Values().TitleFontStyle.has_value());
  EXPECT_FALSE(style.Values().LegendBorderWidth.has_value());

  OfficeChartStyle::Settings s;
  // Giving only a border colour is enough to get a legend border: the width, unset in the
  // defaults, becomes 0.75.
  s.LegendBorderColor = OfficeColor(0, 0, 0);
  s.ShowGridLines = false;
  const OfficeChartStyle framed(s);
  EXPECT_EQ(framed.Values().LegendBorderWidth, 0.75);
  EXPECT_FALSE(framed.ShowValueGridLines());
}

TEST(ChartStyle, RefusesWidthsThatAreNotAboveZero) {
  OfficeChartStyle::Settings s;
  s.ValueGridLineWidth = 0;
  EXPECT_EQ(Failure([&] { OfficeChartStyle{s}; }),
            std::make_pair(std::string("valueGridLineWidth"),
                           std::string("Value gridline width must be greater than zero.")));
  s.ValueGridLineWidth = INFINITY;  // passes the "greater than zero" rule
  EXPECT_NO_THROW(OfficeChartStyle{s});
  // The gridline width is still infinite at this point, so the error naming the legend border
  // shows that the two widths follow different rules.
  s.LegendBorderWidth = INFINITY;
  EXPECT_EQ(Failure([&] { OfficeChartStyle{s}; }).first, "legendBorderWidth");
}

TEST(ChartStyle, SeriesColourWrapsOnTheMagnitude) {
  OfficeChartStyle::Settings s;
  // The red component holds the entry's own index, so reading R() from a returned colour tells
  // which palette entry was picked.
  for (std::uint8_t i = 0; i < 5; ++i) s.Palette.push_back(OfficeColor(i, 0, 0));
  const OfficeChartStyle style(s);
  // The sign is dropped before wrapping: 3 modulo 5 gives entry 3. Wrapping -3 upwards into the
  // range would give entry 2 instead. For 7 the remainder is 2.
  EXPECT_EQ(style.GetSeriesColor(-3).R(), 3);
  EXPECT_EQ(style.GetSeriesColor(7).R(), 2);
}

TEST(ChartPointStyle, ChecksAndInherits) {
  using Settings = OfficeChartPointStyle::Settings;
  EXPECT_EQ(Failure([] {
              OfficeChartPointStyle(Make<Settings>([](Settings& s) {
                // Asking for no fill and a fill colour at once is a contradiction, and the error
                // is reported against noFill.
                s.NoFill = true;
                s.FillColor = OfficeColor(1, 1, 1);
              }));
            }).first,
            "noFill");
  EXPECT_EQ(
      Failure([] {
        OfficeChartPointStyle(Make<Settings>([](Settings& s) { s.Hatch = OfficeChartHatchPattern::Cross; }));
      }).second,
      "A hatch and its stroke colour must be specified together.");
  // A hatch needs its stroke colour, but the fill behind it may be left out and then becomes
  // white.
  const OfficeChartPointStyle hatched(Make<Settings>([](Settings& s) {
    s.Hatch = OfficeChartHatchPattern::Cross;
    s.HatchColor = OfficeColor(9, 9, 9);
  }));
  EXPECT_EQ(hatched.FillColor()->ToRgbHex(), "FFFFFF");

  const OfficeChartPointStyle outlineOnly(
      Make<Settings>([](Settings& s) { s.OutlineColor = OfficeColor(1, 2, 3); }));
  // The two styles set different fields, so the result takes the hatch and fill from one and the
  // outline from the other.
  const auto merged = OfficeChartPointStyle::Inherit(outlineOnly, hatched);
  ASSERT_TRUE(merged.has_value());
  EXPECT_EQ(merged->Hatch(), OfficeChartHatchPattern::Cross);
  EXPECT_EQ(merged->FillColor()->ToRgbHex(), "FFFFFF");
  EXPECT_EQ(merged->OutlineColor(), OfficeColor(1, 2, 3));
  EXPECT_FALSE(OfficeChartPointStyle::Inherit(std::nullopt, std::nullopt).has_value());
}

// A full turn of 360 is accepted and 361 is not. For the hole, 9 is refused and 90 accepted.
TEST(ChartRadialLayout, ChecksAngleAndHole) {
  EXPECT_EQ(Failure([] { OfficeChartRadialLayout(-1, 50); }).second,
            "'firstSliceAngleDegrees' must be a non-negative value.");
  EXPECT_EQ(Failure([] { OfficeChartRadialLayout(361, 50); }).second,
            "'firstSliceAngleDegrees' must be less than or equal to '360'.");
  EXPECT_EQ(Failure([] { OfficeChartRadialLayout(0, 9); }).first, "doughnutHolePercent");
  EXPECT_NO_THROW(OfficeChartRadialLayout(360, 90));
}

}  // namespace

}  // namespace chart_style_layout_test
