/*
 * Tests data labels from their text to their final place in a drawing. A label's text is joined
 * from the parts the layout shows, its box is estimated from the text, put beside or inside the
 * bar, and then moved if it would overlap a label already placed. Placed boxes are remembered in a
 * registry, which belongs to the drawing unless a ScopedLabelRegistry is alive, so the order in
 * which labels are added decides where they land. Most tests therefore open a scope before adding
 * anything and read the last element back.
 */
#include <gtest/gtest.h>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/labels/DataLabels.h"
#include "charts/render/series/BarSeries.h"

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::MakeLayout;
using charts::testing::MakeSeries;
using charts::testing::MakeSnapshot;
using charts::testing::TextAt;
using core::drawing::OfficeDrawing;
using core::text::OfficeTextAlignment;

// The layout shows the value alone, so the label text in these tests is just the formatted number.
OfficeChartLayout ValueLabels(OfficeChartDataLabelPosition position = OfficeChartDataLabelPosition::Default,
                              bool avoidOverlap = true) {
  OfficeChartLayout::Settings settings;
  settings.ShowDataLabels = true;
  settings.ShowValue = true;
  settings.DataLabelPosition = position;
  settings.AvoidLabelOverlap = avoidOverlap;
  return OfficeChartLayout(settings);
}

const OfficeChartStyle& Plain() {
  return *OfficeChartStyle::SharedDefault();
}

// A label with a fill keeps the size it was given, whereas one in the plain style shrinks to its
// measured text. Tests that compare exact positions use this style so that text measuring plays no
// part.
OfficeChartStyle Boxed() {
  OfficeChartStyle::Settings settings;
  settings.DataLabelFillColor = core::OfficeColor(255, 255, 200);
  return OfficeChartStyle(settings);
}

// Expects the newest element to be a text. The drawing must not be empty, because size() - 1 would
// wrap around, and the pointer from TextAt is followed without a check.
const core::drawing::OfficeDrawingTextSettings& LastText(const OfficeDrawing& drawing) {
  return TextAt(drawing, drawing.Elements().size() - 1)->Settings();
}

TEST(DataLabels, SizeEstimateAndShrinkToTheText) {
  const OfficeChartLayout layout = ValueLabels();
  const DataLabelSize size = GetDataLabelSize(u"12345", layout);
  // Five characters give 5 * 9 * 0.52 = 23.4, and 12 of padding makes 35.4.
  EXPECT_NEAR(size.Width, 5 * 9 * 0.52 + 12, 1e-12);
  EXPECT_DOUBLE_EQ(size.Height, 15);

  OfficeDrawing drawing(200, 200);
  ScopedLabelRegistry registry;
  AddDataLabel(drawing, layout, Plain(), u"12345", 50, 50, size.Width, size.Height,
               OfficeTextAlignment::Center, std::nullopt);
  const auto& text = LastText(drawing);
  // Without a fill the box becomes the measured width plus 3 and loses 2 in height. It stays
  // centred in the estimated one, which is why Y moves from 50 to 51.
  const double width = MeasureDataLabelText(u"12345", layout) + 3;
  EXPECT_NEAR(text.Width, width, 1e-12);
  EXPECT_DOUBLE_EQ(text.Height, 13);
  EXPECT_NEAR(text.X, 50 + (size.Width - width) / 2, 1e-12);
  EXPECT_DOUBLE_EQ(text.Y, 51);
}

TEST(DataLabels, ColumnAndBarPositions) {
  const OfficeSeries series = MakeSeries(u"S", {1});
  const std::u16string category = u"A";
  const OfficeChartStyle boxed = Boxed();  // keeps the estimated box
  // The width formula gives 16.68 for "5" and 21.36 for "-5", so the 22 used here is a lower
  // limit. Outside a column the label keeps 1 point of distance: 100 - 15 - 1 = 84 above, 150 + 1
  // = 151 below a negative one. Beside a horizontal bar it keeps 2: 90 + 2 = 92 on the right, 40 -
  // 22 - 2 = 16 on the left.
  struct Case {
    double value;
    OfficeChartDataLabelPosition position;
    bool horizontal;
    double x, y;
    OfficeTextAlignment alignment;
  } cases[] = {
      // Columns from 100 to 150 at x 60; labels "5" / "-5" are 22 × 15.
      {5, OfficeChartDataLabelPosition::OutsideEnd, false, 49, 84, OfficeTextAlignment::Center},
      {-5, OfficeChartDataLabelPosition::OutsideEnd, false, 49, 151, OfficeTextAlignment::Center},
      {5, OfficeChartDataLabelPosition::InsideBase, false, 49, 134, OfficeTextAlignment::Center},
      {5, OfficeChartDataLabelPosition::Right, false, 64, 117.5, OfficeTextAlignment::Center},
      // Horizontal bars from x 40 to 90, y 100 to 110.
      {-5, OfficeChartDataLabelPosition::Default, true, 16, 97.5, OfficeTextAlignment::Right},
      {5, OfficeChartDataLabelPosition::Default, true, 92, 97.5, OfficeTextAlignment::Left},
      {5, OfficeChartDataLabelPosition::Center, true, 54, 97.5, OfficeTextAlignment::Center},
  };
  for (const Case& c : cases) {
    OfficeDrawing drawing(300, 300);
    ScopedLabelRegistry registry;
    const DataLabelPoint point{category, series, c.value, 0, 0, 0};
    if (c.horizontal) {
      // The horizontal call takes the bar's left, right, top and bottom; the vertical one takes
      // the column's centre, top and bottom.
      AddHorizontalDataLabel(drawing, ValueLabels(c.position), boxed, point, 40, 90, 100, 110);
    } else {
      AddVerticalDataLabel(drawing, ValueLabels(c.position), boxed, point, 60, 100, 150);
    }
    const auto& text = LastText(drawing);
    EXPECT_DOUBLE_EQ(text.X, c.x) << c.value;
    EXPECT_DOUBLE_EQ(text.Y, c.y) << c.value;
    EXPECT_EQ(text.Alignment, c.alignment);
  }
}

TEST(DataLabels, CollisionsMoveLabelsUpThenDownWithinTheDrawing) {
  const OfficeDrawing drawing(100, 100);
  PlacedLabelRegistry registry;
  // Every call also records the place it returns, so these checks depend on their order. The same
  // request next goes up by height plus 1, to 50 - 11 = 39, and then down to 61.
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(registry, drawing, 10, 50, 20, 10), 50);
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(registry, drawing, 10, 50, 20, 10), 39);
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(registry, drawing, 10, 50, 20, 10), 61);
  // Touching edges do not collide.
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(registry, drawing, 30, 50, 20, 10), 50);

  // At y 2 the upward places leave the drawing: the first free one below.
  PlacedLabelRegistry top;
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(top, drawing, 0, 2, 20, 10), 2);
  // One step up would be 2 - 11 = -9, outside the drawing, so the steps go down instead: 13, then
  // 24.
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(top, drawing, 0, 2, 20, 10), 13);
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(top, drawing, 0, 2, 20, 10), 24);
  EXPECT_EQ(top.Rectangles().size(), 3u);

  // Nothing free: the label stays where it was asked for.
  PlacedLabelRegistry full;
  // Twelve full-width rows cover 0 to 120, more than the drawing's height of 100, so no step up or
  // down finds room.
  for (int i = 0; i < 12; ++i) full.Add({0, i * 10.0, 100, i * 10.0 + 10});
  EXPECT_DOUBLE_EQ(AvoidDataLabelCollision(full, drawing, 10, 40, 20, 10), 40);
}

// Outside a rendering the labels of one drawing avoid each other, and only
// each other; a rendering's scope keeps its own list.
TEST(DataLabels, OutsideARenderingLabelsAvoidThoseOfTheirDrawing) {
  const OfficeChartLayout layout = ValueLabels();
  const auto add = [&](OfficeDrawing& drawing) {
    AddDataLabel(drawing, layout, Boxed(), u"12", 10, 50, 30, 15, OfficeTextAlignment::Center, std::nullopt);
    return LastText(drawing).Y;
  };
  OfficeDrawing drawing(200, 200);
  EXPECT_DOUBLE_EQ(add(drawing), 50);
  // The box is 15 high, so a step is 16: the second label goes up to 34 and the third down to 66.
  EXPECT_DOUBLE_EQ(add(drawing), 34);
  EXPECT_DOUBLE_EQ(add(drawing), 66);
  EXPECT_EQ(drawing.PlacedLabels().Rectangles().size(), 3u);
  OfficeDrawing other(200, 200);
  EXPECT_DOUBLE_EQ(add(other), 50);
  {
    ScopedLabelRegistry rendering;
    // The scope starts with an empty list, so the label gets its wanted place although the
    // drawing's own list already has a box there.
    EXPECT_DOUBLE_EQ(add(drawing), 50);
    EXPECT_EQ(rendering.Registry().Rectangles().size(), 1u);
  }
  EXPECT_EQ(drawing.PlacedLabels().Rectangles().size(), 3u);
  // The drawing's list still holds 50, 34 and 66, unchanged by the scope, so the next free place
  // is two steps up: 50 - 32 = 18.
  EXPECT_DOUBLE_EQ(add(drawing), 18);
}

TEST(DataLabels, TheRegistryFindsEveryOverlapAPlainScanFinds) {
  // Rectangles of label sizes and a few huge ones, against a scan of all.
  std::uint32_t seed = 12345;
  auto next = [&seed](double range) {
    // The unsigned arithmetic wraps at 32 bits by definition. The upper 24 bits divided by 2^24
    // give a value from 0 up to, but not including, the range.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * range;
  };
  PlacedLabelRegistry registry;
  std::vector<LabelRectangle> all;
  for (int i = 0; i < 2000; ++i) {
    const bool huge = i % 500 == 0;
    const double left = next(1400) - 100;
    const double top = next(400) - 100;
    // Braces evaluate their members from left to right, which keeps the sequence of next() calls
    // fixed. Left and top can be negative, so places outside a drawing are covered too.
    const LabelRectangle candidate{left, top, left + (huge ? 3000 : 22 + next(62)),
                                   top + (huge ? 900 : 12 + next(18))};
    bool expected = false;
    for (const LabelRectangle& placed : all) {
      // The comparisons are strict, so rectangles that merely touch are no collision, the same
      // rule the registry has to follow.
      expected = expected || (candidate.Left < placed.Right && placed.Left < candidate.Right &&
                              candidate.Top < placed.Bottom && placed.Top < candidate.Bottom);
    }
    ASSERT_EQ(registry.Collides(candidate), expected) << i;
    // Every third rectangle is queried but not stored. Of the huge ones, 500 and 1000 are stored,
    // while 0 and 1500 are just looked up.
    if (i % 3 != 0) {
      registry.Add(candidate);
      all.push_back(candidate);
    }
  }
}

TEST(DataLabels, ABoxWiderThanTheDrawingStartsAtItsLeftEdge) {
  OfficeDrawing drawing(40, 100);
  ScopedLabelRegistry registry;
  AddDataLabel(drawing, ValueLabels(), Boxed(), u"123456789", 10, 10, 60, 15, OfficeTextAlignment::Center,
               std::nullopt);
  // Pushing the box back inside the right edge would give 40 - 60 = -20; the left edge wins, so X
  // is 0.
  EXPECT_DOUBLE_EQ(LastText(drawing).X, 0);
}

TEST(DataLabels, TextsJoinTheShownParts) {
  OfficeChartLayout::Settings settings;
  settings.ShowDataLabels = true;
  settings.ShowPercent = true;
  const OfficeSeries series = MakeSeries(u"Sales", {1});
  // The last argument is the total. With a total of 0 the percentage is written as 0% instead of
  // being divided out.
  EXPECT_EQ(FormatDataLabel(OfficeChartLayout(settings), u"A", series, 5, 0), u"0%");
  settings.ShowSeriesName = true;
  settings.ShowCategoryName = true;
  settings.ShowValue = true;
  EXPECT_EQ(FormatDataLabel(OfficeChartLayout(settings), u"A", series, 1, 4), u"Sales; A; 1; 25%");
  // A blank category name is left out together with its separator, and a negative value counts as
  // 0% of the total.
  EXPECT_EQ(FormatDataLabel(OfficeChartLayout(settings), u" ", series, -1, 4), u"Sales; -1; 0%");
}

TEST(DataLabels, PercentStackedBarsLabelTheirRawValuesOverTheCategoryTotal) {
  OfficeChartLayout::Settings settings;
  settings.ShowDataLabels = true;
  settings.ShowValue = true;
  settings.ShowPercent = true;
  const auto snapshot =
      MakeSnapshot(OfficeChartType::ColumnStacked100, {MakeSeries(u"S", {1, 0}), MakeSeries(u"T", {3, 0})},
                   {}, MakeLayout(settings));
  OfficeDrawing drawing(360, 216);
  ScopedLabelRegistry registry;
  AddBarSeries(drawing, snapshot, {42, 18, 242, 158}, std::nullopt, std::nullopt);
  std::vector<std::u16string> texts;
  std::size_t shapes = 0;
  // Labels come category by category, and within a category in series order; 1 and 3 of a total of
  // 4 give 25% and 75%.
  for (std::size_t i = 0; i < drawing.Elements().size(); ++i) {
    if (const auto* text = TextAt(drawing, i)) {
      texts.push_back(text->Settings().Text);
    } else {
      ++shapes;
    }
  }
  // The zeros of the second category draw no rectangle but keep their labels.
  EXPECT_EQ(shapes, 2u);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"1; 25%", u"3; 75%", u"0; 0%", u"0; 0%"}));
}

// The default series colour is a dark blue: a label inside its column is
// written in white, one beside or above it keeps the chart's text colour.
TEST(DataLabels, LabelsInsideABarAreReadableOnItsFill) {
  using Position = OfficeChartDataLabelPosition;
  const std::string text = Plain().TextColor().ToRgbHex();
  // Default on a horizontal bar puts the label past the bar's end, so it belongs with the cases
  // that keep the text colour.
  const struct {
    Position position;
    OfficeChartType type;
    std::string color;
  } cases[] = {
      {Position::InsideEnd, OfficeChartType::ColumnClustered, "FFFFFF"},
      {Position::InsideBase, OfficeChartType::ColumnClustered, "FFFFFF"},
      {Position::Center, OfficeChartType::BarClustered, "FFFFFF"},
      {Position::InsideEnd, OfficeChartType::BarClustered, "FFFFFF"},
      {Position::OutsideEnd, OfficeChartType::ColumnClustered, text},
      {Position::Right, OfficeChartType::ColumnClustered, text},
      {Position::Default, OfficeChartType::BarClustered, text},
  };
  for (const auto& c : cases) {
    OfficeChartLayout::Settings settings;
    settings.ShowDataLabels = true;
    settings.ShowValue = true;
    settings.DataLabelPosition = c.position;
    const auto snapshot = MakeSnapshot(c.type, {MakeSeries(u"S", {3})}, {}, MakeLayout(settings));
    OfficeDrawing drawing(360, 216);
    ScopedLabelRegistry registry;
    AddBarSeries(drawing, snapshot, {42, 18, 242, 158}, std::nullopt, std::nullopt);
    EXPECT_EQ(LastText(drawing).Color->ToRgbHex(), c.color) << static_cast<int>(c.position);
  }
}

}  // namespace
