/*
 * Calls the axis drawing functions one at a time on empty drawings and compares the elements they
 * add with positions worked out by hand. Elements are read back by index, so the order in which a
 * function adds its lines and labels is part of what is tested. For the secondary axis a render
 * context is created first and then handed to the function that draws from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/axes/AxisLabels.h"
#include "charts/render/axes/AxisLines.h"
#include "charts/render/axes/AxisTitles.h"
#include "charts/render/axes/SecondaryAxis.h"
#include "charts/render/axes/ValueRanges.h"

namespace axes_test {

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::MakeLayout;
using charts::testing::MakeSeries;
using charts::testing::MakeSnapshot;
using charts::testing::ShapeAt;
using charts::testing::TextAt;
using core::drawing::OfficeDrawing;

// Shared by the grid line tests, which check positions and lengths and not the look of the line.
const ChartLineAppearance kLine{core::OfficeColor(0, 0, 0), 0.75, core::OfficeStrokeDashStyle::Solid};

// Gives the stem followed by the index, so u"C" yields C0, C1 and so on. The digits from
// std::to_string are ASCII, which lets each char be widened to char16_t by itself.
std::vector<std::u16string> Categories(std::size_t count, const std::u16string& stem) {
  std::vector<std::u16string> categories;
  for (std::size_t i = 0; i < count; ++i) {
    std::u16string text = stem;
    for (char c : std::to_string(i)) text.push_back(static_cast<char16_t>(c));
    categories.push_back(text);
  }
  return categories;
}

// Keeps drawing order and leaves out elements that are not text. The pointers refer to elements
// inside the drawing, so the drawing must outlive the result.
std::vector<const core::drawing::OfficeDrawingText*> Texts(const OfficeDrawing& drawing) {
  std::vector<const core::drawing::OfficeDrawingText*> texts;
  for (std::size_t i = 0; i < drawing.Elements().size(); ++i) {
    if (const auto* text = TextAt(drawing, i)) texts.push_back(text);
  }
  return texts;
}

TEST(AxisLabels, CategoryLabelsAreThinnedToTheirBudgetAndTheirWidth) {
  OfficeChartLayout::Settings settings;
  settings.MaximumCategoryAxisLabels = 6;
  // Overlap avoidance is off so that the label budget alone sets the stride.
  settings.AvoidLabelOverlap = false;
  const OfficeChartStyle& style = *OfficeChartStyle::SharedDefault();
  {
    OfficeDrawing drawing(400, 100);
    AddCategoryAxisLabels(drawing, Categories(20, u"C"), false, OfficeChartLayout(settings), style, 380, 80,
                          10);
    const auto texts = Texts(drawing);
    ASSERT_EQ(texts.size(), 5u);  // ⌈20 / 6⌉ = 4: categories 0, 4, 8, 12 and 16
    EXPECT_EQ(texts[1]->Settings().Text, u"C4");
    EXPECT_EQ(texts[4]->Settings().Text, u"C16");
  }
  // Long labels widen the stride until stride × slot ≥ min(widest, 54) + 2.
  settings.AvoidLabelOverlap = true;
  // The budget now equals the number of categories and no longer thins anything, which leaves the
  // label width as the sole reason for a stride.
  settings.MaximumCategoryAxisLabels = 20;
  const OfficeChartLayout avoiding(settings);
  const auto longNames = Categories(20, u"A long category name ");
  OfficeDrawing drawing(400, 100);
  const double slot = 380.0 / 20;
  AddCategoryAxisLabels(drawing, longNames, false, avoiding, style, 380, 80, 10);
  const auto texts = Texts(drawing);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1]->Settings().Text, longNames[3]);
  // One slot is 380 / 20 = 19 points and the need is 54 + 2 = 56. Strides of 1 and 2 give 19 and
  // 38, too little, while 3 gives 57. The two checks below pin 3 as the smallest stride that fits,
  // and the box becomes 57 − 2 = 55 wide.
  const std::int64_t stride = 3;
  EXPECT_GE(static_cast<double>(stride) * slot, 54 + 2);
  EXPECT_LT(static_cast<double>(stride - 1) * slot, 54 + 2);
  // Each box widens past the base 54 to stride × slot − 2 at most.
  EXPECT_DOUBLE_EQ(texts[0]->Settings().Width, std::max(54.0, static_cast<double>(stride) * slot - 2));
}

// Two labels share 300 points, 150 each, yet their boxes stay at 54: spare room by itself does not
// widen a short label.
TEST(AxisLabels, ShortLabelsKeepTheBaseWidth) {
  OfficeChartLayout::Settings settings;
  OfficeDrawing drawing(400, 100);
  AddCategoryAxisLabels(drawing, {u"A", u"B"}, false, OfficeChartLayout(settings),
                        *OfficeChartStyle::SharedDefault(), 300, 80, 10);
  for (const auto* text : Texts(drawing)) EXPECT_DOUBLE_EQ(text->Settings().Width, 54);
}

TEST(AxisLabels, DisplayUnitLabelSitsAboveThePlot) {
  OfficeChartLayout::Settings settings;
  settings.VerticalAxisDisplayUnitLabel = u"Thousands";
  const OfficeChartLayout layout(settings);
  OfficeDrawing drawing(400, 300);
  const ValueRange range{0, 4, true, 1, true, true};
  AddValueAxisLabels(drawing, core::text::OfficeTextAlignment::Right, false, layout,
                     *OfficeChartStyle::SharedDefault(), 34, 2, 158, 40, range);
  const auto texts = Texts(drawing);
  // The range from 0 to 4 in steps of 1 gives five tick labels. The unit label is added after
  // them, which is why it is found at the back.
  ASSERT_EQ(texts.size(), 6u);
  const auto& unit = texts.back()->Settings();
  EXPECT_EQ(unit.Text, u"Thousands");
  // top − boxHeight / 2 − max(9, max(5, 9 − 0.2) + 3) − 1 = 40 − 6 − 11.8 − 1
  EXPECT_NEAR(unit.Y, 40 - 6 - 11.8 - 1, 1e-9);
  // The unit label gets twice the tick label width of 34, so 68 points, and its font is 0.2 below
  // the tick labels' 9.
  EXPECT_DOUBLE_EQ(unit.Width, 34 + 34);
  EXPECT_NEAR(unit.Font->Size, 8.8, 1e-12);
}

// With columns, major lines run through the slot centres: four slots of 50 from x = 10 give 35,
// 85, 135 and 185, and minor lines take the borders between slots. A line chart puts its points on
// the plot edges, so three categories lie at 10, 110 and 210. The edge lines are left out, and
// minor lines fall halfway at 60 and 160.
TEST(AxisLines, CategoryGridLinesFollowTheChartKind) {
  const PlotRectangle plot{10, 10, 200, 100};
  struct Case {
    OfficeChartType type;
    std::size_t categories;
    bool minor;
    std::vector<double> xs;
  } cases[] = {
      {OfficeChartType::Line, 1, false, {}},
      {OfficeChartType::ColumnClustered, 1, false, {110}},
      {OfficeChartType::ColumnClustered, 4, false, {35, 85, 135, 185}},
      {OfficeChartType::ColumnClustered, 4, true, {60, 110, 160}},
      {OfficeChartType::Line, 3, false, {110}},
      {OfficeChartType::Line, 3, true, {60, 160}},
  };
  for (const Case& c : cases) {
    // The values are all 1 because the number of categories alone matters for these positions.
    const auto snapshot = MakeSnapshot(c.type, {MakeSeries(u"S", std::vector<double>(c.categories, 1))});
    OfficeDrawing drawing(300, 200);
    AddCategoryGridLines(drawing, snapshot, kLine, c.minor, false, plot, snapshot.Layout());
    ASSERT_EQ(drawing.Elements().size(), c.xs.size());
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->X(), c.xs[i]);
      EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->Shape().Height(), 100);
    }
  }
}

TEST(AxisLines, GridLinesSkipTheRangeEndsButTickMarksDoNot) {
  const ValueRange range{0, 4, true, 1, true, true};
  const std::vector<double> ticks{0, 1, 2, 3, 4};
  OfficeDrawing grid(300, 200);
  // The plot spans y = 10 to 110, so one unit is 25 points. Ticks 0 and 4 lie on the plot edges
  // and get no line; tick 3 is at 110 − 75 = 35 and is drawn first.
  AddHorizontalValueGridLines(grid, ticks, kLine, range, {10, 10, 200, 100});
  EXPECT_EQ(grid.Elements().size(), 3u);
  EXPECT_DOUBLE_EQ(ShapeAt(grid, 0)->Y(), 35);  // the last tick first

  OfficeDrawing marks(300, 200);
  AddVerticalValueAxisMajorTickMarks(
      marks, ticks, {false, 0.75, core::OfficeColor(0, 0, 0), OfficeChartAxisTickMark::Outside, 100, 10, 10},
      range);
  // Marks are drawn at both ends of the range too, hence five. The axis is at x = 10, so a mark 4
  // points long that points outward starts at 6.
  ASSERT_EQ(marks.Elements().size(), 5u);
  EXPECT_DOUBLE_EQ(ShapeAt(marks, 0)->X(), 6);  // outward to the left
  EXPECT_DOUBLE_EQ(ShapeAt(marks, 0)->Shape().Width(), 4);
}

TEST(AxisLines, TickMarkOffsetsAndCategoryQuarters) {
  using Mark = OfficeChartAxisTickMark;
  // The pair holds the start and end of a mark relative to the axis line. The second argument
  // flips the direction, which is why Inside with true and Outside with false both give 0 to −4.
  // Cross splits the 4 points evenly around the line.
  EXPECT_EQ(GetAxisTickMarkOffsets(Mark::None, true), std::make_pair(0.0, 0.0));
  EXPECT_EQ(GetAxisTickMarkOffsets(Mark::Inside, true), std::make_pair(0.0, -4.0));
  EXPECT_EQ(GetAxisTickMarkOffsets(Mark::Outside, false), std::make_pair(0.0, -4.0));
  EXPECT_EQ(GetAxisTickMarkOffsets(Mark::Cross, false), std::make_pair(-2.0, 2.0));

  // Three categories are still ticked at quarters; minor ticks at odd eighths,
  // 0.8 of the axis width.
  OfficeDrawing drawing(300, 200);
  const AxisTickPlacement major{true, 1, core::OfficeColor(0, 0, 0), Mark::Outside, 200, 150, 20};
  AddHorizontalAxisMajorTickMarks(drawing, major);
  AddHorizontalAxisMinorTickMarks(drawing, major);
  ASSERT_EQ(drawing.Elements().size(), 9u);
  // The axis starts at 20 and is 200 long. Quarters are 50 apart, giving 20 to 220, and the odd
  // eighths begin at 20 + 25 = 45. The nine marks are five major ones followed by four minor ones.
  const double xs[] = {20, 70, 120, 170, 220, 45, 95, 145, 195};
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->X(), xs[i]);
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->Y(), 150);
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->Shape().StrokeWidth, i < 5 ? 1 : 0.8);
  }
}

TEST(AxisTitles, SizesAndPlacement) {
  OfficeChartLayout::Settings explicitSize;
  explicitSize.AxisTitleFontSize = 12;
  EXPECT_DOUBLE_EQ(GetAxisTitleFontSize(OfficeChartLayout(explicitSize)), 12);
  // The band is the font size plus 4 points: 12 + 4 = 16, and 8.5 + 4 = 12.5 below, where a label
  // size of 9 without a title size leads to 8.5.
  EXPECT_DOUBLE_EQ(GetAxisTitleBandHeight(OfficeChartLayout(explicitSize)), 16);
  OfficeChartLayout::Settings labels;
  labels.AxisLabelFontSize = 9;
  EXPECT_DOUBLE_EQ(GetAxisTitleFontSize(OfficeChartLayout(labels)), 8.5);
  EXPECT_DOUBLE_EQ(GetAxisTitleBandHeight(OfficeChartLayout(labels)), 12.5);

  const OfficeChartStyle& style = *OfficeChartStyle::SharedDefault();
  const core::OfficeColor black(0, 0, 0);
  // Longer than the drawing: cut to the space below its top; past the right
  // edge: moved left to end at it.
  OfficeDrawing drawing(100, 80);
  AddVerticalAxisTitle(drawing, u"Revenue", 4, 30, 500, 8.5, black, style, std::nullopt, std::nullopt);
  AddVerticalAxisTitle(drawing, u"Revenue", 95, 30, 500, 8.5, black, style, std::nullopt, std::nullopt);
  // The box is laid out flat, 50 wide and 10.5 high, and then turned by −90 degrees. The centre
  // lies half the width, 25, from X and also from Y, so the turned text covers x from 4 to 14.5
  // and y from 30 to 80, with its top left corner where the caller asked for it.
  const auto& title = TextAt(drawing, 0)->Settings();
  EXPECT_DOUBLE_EQ(title.X, 4);
  EXPECT_DOUBLE_EQ(title.Y, 30);
  EXPECT_DOUBLE_EQ(title.Width, 50);  // the 80 − 30 points below its top
  EXPECT_DOUBLE_EQ(title.Height, 10.5);
  EXPECT_DOUBLE_EQ(title.RotationDegrees, -90);
  EXPECT_DOUBLE_EQ(*title.RotationCenterX, 4 + 25);
  EXPECT_DOUBLE_EQ(*title.RotationCenterY, 30 + 25);
  const auto& moved = TextAt(drawing, 1)->Settings();
  // After turning, the box height is its width on the page. 95 + 10.5 would pass the right edge at
  // 100, so X moves back to 89.5.
  EXPECT_DOUBLE_EQ(moved.X, 100 - 10.5);
}

TEST(SecondaryAxis, ContextTakesTheSecondaryBoundsOnBothOrientations) {
  // No series is assigned to the secondary group here, so the context stays empty: no ticks and no
  // band for labels.
  const auto plain = MakeSnapshot(OfficeChartType::ColumnClustered, {MakeSeries(u"S", {1, 2})});
  const SecondaryAxisRenderContext none =
      CreateSecondaryAxisRenderContext(plain, true, false, plain.Layout());
  EXPECT_FALSE(none.HasSecondaryAxis);
  EXPECT_EQ(none.LabelBandWidth, 0);
  EXPECT_TRUE(none.MajorTicks.empty());

  OfficeChartValueAxisLayout::Settings axis;
  axis.Minimum = 0;
  axis.Maximum = 50;
  axis.MajorUnit = 10;
  // WithSecondaryValueAxis returns a layout with the axis added, which is wrapped again in a
  // shared const pointer for the snapshot.
  const auto layout = std::make_shared<const OfficeChartLayout>(
      OfficeChartLayout(OfficeChartLayout::Settings{})
          .WithSecondaryValueAxis(std::make_shared<OfficeChartValueAxisLayout>(axis)));
  const auto snapshot =
      MakeSnapshot(OfficeChartType::ColumnClustered,
                   {MakeSeries(u"S", {1, 2}),
                    MakeSeries(u"T", {30, 40}, OfficeChartType::Line, OfficeChartAxisGroup::Secondary)},
                   {}, layout);
  // The orientation must not change the outcome: bounds 0 and 50 with a unit of 10 give six ticks,
  // both ends included, whichever way the axis runs.
  for (bool horizontal : {false, true}) {
    const SecondaryAxisRenderContext context =
        CreateSecondaryAxisRenderContext(snapshot, true, horizontal, *layout);
    EXPECT_TRUE(context.HasSecondaryAxis);
    EXPECT_EQ(context.Range.Minimum, 0);
    EXPECT_EQ(context.Range.Maximum, 50);
    EXPECT_EQ(context.MajorTicks, (std::vector<double>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(context.Layout->Values().AxisNumberFormat, u"General");
    EXPECT_EQ(context.LabelBandWidth, 34);
  }
  OfficeChartLayout::Settings outside;
  outside.VerticalAxisMajorTickMark = OfficeChartAxisTickMark::Outside;
  const auto tickedLayout = std::make_shared<const OfficeChartLayout>(
      OfficeChartLayout(outside).WithSecondaryValueAxis(std::make_shared<OfficeChartValueAxisLayout>(axis)));
  // The snapshot still carries the earlier layout without tick marks, so the Outside setting takes
  // effect through the layout passed here. The second argument is false, and no label text is
  // among the seven elements drawn below.
  const SecondaryAxisRenderContext ticked =
      CreateSecondaryAxisRenderContext(snapshot, false, false, *tickedLayout);
  OfficeDrawing drawing(300, 200);
  AddSecondaryValueAxis(drawing, *OfficeChartStyle::SharedDefault(), 100, 20, 250, ticked);
  ASSERT_EQ(drawing.Elements().size(), 7u);  // the line and six major ticks
  EXPECT_DOUBLE_EQ(ShapeAt(drawing, 0)->X(), 250);
  for (std::size_t i = 1; i < 7; ++i) {
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->X(), 250);  // outward to the right
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->Shape().Width(), 4);
  }
}

}  // namespace

}  // namespace axes_test
