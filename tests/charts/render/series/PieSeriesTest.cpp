/*
 * Checks pie and doughnut drawing by building chart snapshots, drawing them and reading the
 * geometry back out of the drawing's elements. Radial makes the snapshot, Draw renders the series
 * alone into a fresh drawing, and Slices and Texts collect polygons and labels in drawing order,
 * on which the index-based checks rely. Centres, radii and angles are recovered from polygon
 * points, so the tests also depend on the point order within a slice: the centre first for a pie,
 * the outer arc and then the inner arc for a doughnut. Labels outside the circle are tested both
 * through whole charts and directly through their queue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/ChartFrame.h"
#include "charts/render/labels/RadialOutsideLabels.h"
#include "charts/render/series/PieSeries.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/OfficeDrawingText.h"

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::MakeLayout;
using charts::testing::MakeSeries;
using core::OfficeColor;
using core::OfficePoint;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeDrawingText;
using core::drawing::OfficeShapeKind;

constexpr double kPi = std::numbers::pi;

// Sizes come in as points and are converted at 12700 length units per point, with any fraction cut
// off by the cast. The defaults of 360 by 216 points become 4,572,000 by 2,743,200 units.
OfficeChartSnapshot Radial(OfficeChartType type, std::vector<OfficeSeries> series,
                           std::vector<std::u16string> categories, const OfficeChartLayout::Settings& layout = {},
                           std::int32_t firstSliceAngle = 0, std::int32_t hole = 50, double widthPoints = 360,
                           double heightPoints = 216, const OfficeChartStyle::Settings& style = {}) {
  return OfficeChartSnapshot(
      u"", std::nullopt, type,
      std::make_shared<const OfficeChartData>(std::move(categories), std::move(series)),
      core::OfficeLength(static_cast<std::int64_t>(widthPoints * 12700)),
      core::OfficeLength(static_cast<std::int64_t>(heightPoints * 12700)),
      std::make_shared<const OfficeChartStyle>(style), MakeLayout(layout), 100, OfficeChartBubbleSizeMode::Area,
      std::make_shared<const OfficeChartRadialLayout>(firstSliceAngle, hole));
}

// The drawing gets the snapshot's own size and the series starts at its origin, so coordinates
// read back need no further offset. Whether rings or full slices are drawn follows from the
// snapshot's type. An exception from AddPieSeries passes through to the caller, which the refusal
// test below depends on.
std::unique_ptr<OfficeDrawing> Draw(const OfficeChartSnapshot& snapshot) {
  auto drawing = std::make_unique<OfficeDrawing>(snapshot.Width().ToPoints(), snapshot.Height().ToPoints());
  AddPieSeries(*drawing, snapshot, drawing->Width(), drawing->Height(), 0, 0,
               snapshot.Type() == OfficeChartType::Doughnut);
  return drawing;
}

// The filled slice polygons in drawing coordinates, in drawing order.
std::vector<std::vector<OfficePoint>> Slices(const OfficeDrawing& drawing) {
  std::vector<std::vector<OfficePoint>> slices;
  for (const auto& element : drawing.Elements()) {
    const auto* shape = dynamic_cast<const OfficeDrawingShape*>(element.get());
    // The cast gives null for texts and other elements, and polygons without a fill are skipped
    // too, so outlines and leader lines never shift the slice indexes.
    if (!shape || shape->Shape().Kind() != OfficeShapeKind::Polygon || !shape->Shape().FillColor) continue;
    std::vector<OfficePoint> points;
    // Points are stored relative to their shape's position. Without adding that position, points
    // of two different slices could not be compared.
    for (const OfficePoint& p : shape->Shape().Points()) points.push_back({p.X + shape->X(), p.Y + shape->Y()});
    slices.push_back(std::move(points));
  }
  return slices;
}

// The pointers refer to elements owned by the drawing, so the drawing must outlive the result.
// Callers that read label settings therefore keep the drawing in a local variable first.
std::vector<const OfficeDrawingText*> Texts(const OfficeDrawing& drawing) {
  std::vector<const OfficeDrawingText*> texts;
  for (const auto& element : drawing.Elements()) {
    if (const auto* text = dynamic_cast<const OfficeDrawingText*>(element.get())) texts.push_back(text);
  }
  return texts;
}

double Distance(OfficePoint a, OfficePoint b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

OfficeChartLayout::Settings NoLegend() {
  OfficeChartLayout::Settings settings;
  settings.ShowLegend = false;
  return settings;
}

// Only the positive values 3 and 5 count towards the total of 8, giving 3/8 of 360 = 135 degrees
// and 5/8 of 360 = 225 degrees. The zero and the negative value get no slice but keep their
// labels.
TEST(PieSeries, PositiveValuesShareTheCircleAndEmptyPointsStackTheirLabels) {
  OfficeSeries::Settings s;
  s.Name = u"S";
  s.Values = {3, 0, -2, 5};
  s.PointColors = std::vector<std::optional<OfficeColor>>{OfficeColor(0, 0, 80), std::nullopt, std::nullopt,
                                                          OfficeColor(255, 255, 0)};
  OfficeChartLayout::Settings layout = NoLegend();
  layout.ShowDataLabels = true;
  layout.ShowCategoryName = true;
  layout.DataLabelFontSize = 9;
  const auto drawing =
      Draw(Radial(OfficeChartType::Pie, {OfficeSeries(s)}, {u"A", u"B", u"C", u"D"}, layout));

  const auto slices = Slices(*drawing);
  // These are ASSERT checks because the lines after them index into the vectors; going on after a
  // wrong size would read out of bounds.
  ASSERT_EQ(slices.size(), 2u);
  // 135 and 225 degrees: one arc segment per 10 degrees or part of it.
  ASSERT_EQ(slices[0].size(), 1u + 15u);
  // 225 degrees need 23 segments, thus 24 arc points, plus the centre. For the first slice 135
  // degrees give 14 segments, 15 arc points and the centre.
  ASSERT_EQ(slices[1].size(), 1u + 24u);
  const OfficePoint center = slices[0][0];
  const double radius = Distance(center, slices[0][1]);
  EXPECT_NEAR(slices[0][1].X, center.X, 1e-9) << "the first slice starts at twelve o'clock";
  // Y grows downwards in the drawing, so a smaller Y means above the centre.
  EXPECT_LT(slices[0][1].Y, center.Y);
  const OfficePoint end = slices[0].back();
  // Starting at -90 degrees and turning by 135 ends at 45 degrees, which is to the lower right
  // because Y points down.
  EXPECT_NEAR(end.X - center.X, radius * std::cos(kPi / 4), 1e-9) << "3/8 of the circle";
  EXPECT_NEAR(end.Y - center.Y, radius * std::sin(kPi / 4), 1e-9);
  EXPECT_NEAR(slices[1][1].X, end.X, 1e-9) << "the second slice goes on where the first ends";
  // The last arc point of the last slice must meet the first arc point of the first one, so the
  // two slices close the full circle.
  EXPECT_NEAR(slices[1].back().X, slices[0][1].X, 1e-9);
  EXPECT_NEAR(slices[1].back().Y, slices[0][1].Y, 1e-9);

  const auto texts = Texts(*drawing);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[1]->Text(), u"B");
  EXPECT_EQ(texts[2]->Text(), u"C");
  // Each further label of an empty point sits one step lower, here 16 points: the font size of 9
  // plus 6 plus 1. A larger DataLabelFontSize would change the expected distance.
  EXPECT_NEAR(texts[2]->Settings().Y - texts[1]->Settings().Y, 9 + 6 + 1, 1e-9) << "stacked one below";
  EXPECT_NEAR(texts[1]->Settings().X, texts[2]->Settings().X, 1e-9);
  EXPECT_LT(texts[1]->Settings().Y, center.Y) << "at the first slice angle";
  // The empty points take the label colour of the first positive (dark) point, not of the yellow one.
  EXPECT_EQ(texts[1]->Settings().Color, OfficeColor(255, 255, 255));
  EXPECT_EQ(texts[2]->Settings().Color, OfficeColor(255, 255, 255));
  // The label of the yellow slice is black, which shows that the text colour is chosen per slice
  // and that only the empty points borrow theirs.
  EXPECT_EQ(texts[3]->Settings().Color, OfficeColor(0, 0, 0));
}

TEST(PieSeries, TheFirstSliceAngleTurnsClockwiseFromTwelveOClock) {
  // Each case gives the expected direction of the first arc point as a unit vector with Y down, so
  // twelve o'clock is (0, -1) and a quarter turn clockwise is (1, 0). A full turn of 360 must
  // equal 0.
  const struct {
    std::int32_t degrees;
    double cosine;
    double sine;
  } cases[] = {{0, 0, -1}, {90, 1, 0}, {360, 0, -1}, {180, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const auto slices =
        Slices(*Draw(Radial(OfficeChartType::Pie, {MakeSeries(u"S", {1, 1})}, {u"a", u"b"}, NoLegend(), c.degrees)));
    ASSERT_EQ(slices.size(), 2u);
    const double radius = Distance(slices[0][0], slices[0][1]);
    // Scaling the direction by the measured radius keeps the check independent of how large the
    // plot turns out to be.
    EXPECT_NEAR(slices[0][1].X - slices[0][0].X, c.cosine * radius, 1e-9);
    EXPECT_NEAR(slices[0][1].Y - slices[0][0].Y, c.sine * radius, 1e-9);
  }
}

TEST(PieSeries, ExplosionsOfPositivePointsShrinkTheRadius) {
  // Returns the radius of the first slice, measured from its centre point to its first arc point.
  // Moving a slice out shifts both points alike, so an explosion affects the result only through
  // the shrunken radius.
  auto radiusWith = [](std::vector<double> values, std::vector<std::int32_t> explosions) {
    const auto slices = Slices(*Draw(Radial(
        OfficeChartType::Pie, {MakeSeries(u"S", std::move(values)).WithPointExplosions(std::move(explosions))},
        {u"a", u"b"}, NoLegend())));
    return Distance(slices.at(0)[0], slices.at(0)[1]);
  };
  const double plain = radiusWith({1, 1}, {0, 0});
  // An explosion of 400 percent needs room for the radius plus four times the radius, so the
  // radius falls to 1 / (1 + 4) of the plain one.
  EXPECT_NEAR(radiusWith({1, 1}, {400, 0}), plain / 5, 1e-9);
  EXPECT_NEAR(radiusWith({1, 0}, {0, 400}), plain, 1e-9) << "an empty point's explosion does not count";

  // With 100 percent on the first point only, the second slice keeps the chart's centre as its
  // own, so the distance between the two first points is exactly the explosion offset.
  const auto slices = Slices(*Draw(Radial(
      OfficeChartType::Pie, {MakeSeries(u"S", {1, 1}).WithPointExplosions(std::vector<std::int32_t>{100, 0})},
      {u"a", u"b"}, NoLegend())));
  // The exploded right half moves out by its radius along its middle (three o'clock).
  EXPECT_NEAR(slices[0][0].X - slices[1][0].X, Distance(slices[0][0], slices[0][1]), 1e-9);
  EXPECT_NEAR(slices[0][0].Y, slices[1][0].Y, 1e-9);
}

TEST(PieSeries, DoughnutRingsShareTheBandOutsideTheHoleInSeriesOrder) {
  // Outer arc points first, then the inner arc back: 19 + 19 for a half ring.
  auto radii = [](const std::vector<OfficePoint>& half) {
    const OfficePoint top = half[0];
    const OfficePoint bottom = half[18];
    const OfficePoint center{(top.X + bottom.X) / 2, (top.Y + bottom.Y) / 2};
    return std::pair{Distance(center, half[19]), Distance(center, top)};
  };
  const auto slices = Slices(*Draw(Radial(OfficeChartType::Doughnut,
                                          {MakeSeries(u"in", {1, 1}), MakeSeries(u"out", {2, 2})}, {u"a", u"b"},
                                          NoLegend(), 0, 50)));
  ASSERT_EQ(slices.size(), 4u);
  ASSERT_EQ(slices[0].size(), 38u);
  // Slices 0 and 1 belong to the first series and 2 and 3 to the second, so indexes 0 and 2 pick
  // one half of each ring.
  const auto [innerHole, innerOuter] = radii(slices[0]);
  const auto [outerInner, outerOuter] = radii(slices[2]);
  EXPECT_NEAR(innerHole, outerOuter / 2, 1e-9) << "a hole of half the radius";
  // The hole takes half the radius and the two rings split the other half equally. With an outer
  // radius of 100 the rings run from 50 to 75 and from 75 to 100.
  EXPECT_NEAR(innerOuter - innerHole, outerOuter / 4, 1e-9);
  EXPECT_NEAR(outerInner, innerOuter, 1e-9);
  EXPECT_NEAR(outerOuter - outerInner, outerOuter / 4, 1e-9);
}

TEST(PieSeries, ADoughnutWithoutPositiveFirstSeriesIsOneRingLabelledAsTheSecond) {
  OfficeChartLayout::Settings layout = NoLegend();
  layout.ShowDataLabels = true;
  layout.ShowValue = true;
  const std::vector<OfficeSeries> series{MakeSeries(u"none", {0, -1}), MakeSeries(u"some", {1, 1})};
  // The index counts the series as given, not the rings drawn. The series at index 1 is the only
  // ring here and must still be found under 1.
  layout.DataLabelSeriesIndexes = std::vector<std::int32_t>{1};
  const auto labelled = Draw(Radial(OfficeChartType::Doughnut, series, {u"a", u"b"}, layout));
  const auto slices = Slices(*labelled);
  ASSERT_EQ(slices.size(), 2u);
  const auto texts = Texts(*labelled);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->Text(), u"1");
  // Its hole is the plain half of the radius: a single ring fills the band.
  const OfficePoint center{(slices[0][0].X + slices[0][18].X) / 2, (slices[0][0].Y + slices[0][18].Y) / 2};
  EXPECT_NEAR(Distance(center, slices[0][19]), Distance(center, slices[0][0]) / 2, 1e-9);

  layout.DataLabelSeriesIndexes = std::vector<std::int32_t>{0};
  // Selecting the series without positive values yields no labels: the remaining ring must not
  // take over index 0. The temporary drawing lives until the end of this statement, so the
  // pointers are still valid when empty() is called.
  EXPECT_TRUE(Texts(*Draw(Radial(OfficeChartType::Doughnut, series, {u"a", u"b"}, layout))).empty());
}

// With 24 equal values each slice spans only 15 degrees, and every label carries both a category
// name and a value, so neighbouring labels compete for little space in two rings.
TEST(PieSeries, DoughnutLabelsThatWouldCollideStayOnTheirRing) {
  OfficeChartLayout::Settings layout = NoLegend();
  layout.ShowDataLabels = true;
  layout.ShowValue = true;
  layout.ShowCategoryName = true;
  std::vector<std::u16string> categories;
  for (int i = 0; i < 24; ++i) categories.push_back(u"c" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  // A whole rendering, whose labels avoid each other.
  const auto drawing =
      Render(Radial(OfficeChartType::Doughnut,
                    {MakeSeries(u"S", std::vector<double>(24, 1)), MakeSeries(u"T", std::vector<double>(24, 1))},
                    categories, layout),
             false);
  const auto slices = Slices(*drawing);
  ASSERT_EQ(slices.size(), 48u);
  // The first points of the 24 inner ring slices are spaced evenly around a circle, so their
  // offsets cancel out and the average is the centre.
  double sumX = 0, sumY = 0;
  for (std::size_t i = 0; i < 24; ++i) {
    sumX += slices[i][0].X;
    sumY += slices[i][0].Y;
  }
  const OfficePoint center{sumX / 24, sumY / 24};
  const auto texts = Texts(*drawing);
  ASSERT_EQ(texts.size(), 48u);
  // The labels follow their slices: the inner ring's first, then the outer's.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const double outer = Distance(center, slices[i][0]);
    // The last point of a ring slice lies on its inner arc, as the first one lies on its outer
    // arc, so the two give the limits of the ring.
    const double inner = Distance(center, slices[i].back());
    const auto& t = texts[i]->Settings();
    const double d = Distance(center, {t.X + t.Width / 2, t.Y + t.Height / 2});
    // The middle of the label box is compared with the ring, with half a point of tolerance on
    // either side. A corner of the box may reach beyond the ring.
    EXPECT_TRUE(d > inner - 0.5 && d < outer + 0.5)
        << std::string(t.Text.begin(), t.Text.end()) << " at " << d << " off its ring " << inner << ".." << outer;
  }
}

TEST(PieSeries, NothingToDrawRaisesNothing) {
  for (OfficeChartType type : {OfficeChartType::Pie, OfficeChartType::Doughnut}) {
    // Zero, negative and NaN values all count as nothing to draw. The result must have no elements
    // at all, and no exception may be raised.
    EXPECT_TRUE(Draw(Radial(type, {MakeSeries(u"S", {0, -3, NAN})}, {u"a", u"b", u"c"}))->Elements().empty());
  }
  // The pie draws its first series only.
  EXPECT_TRUE(Draw(Radial(OfficeChartType::Pie, {MakeSeries(u"S", {0, 0}), MakeSeries(u"T", {1, 2})},
                          {u"a", u"b"}))
                  ->Elements()
                  .empty());
}

OfficeChartLayout::Settings OutsideLabels() {
  OfficeChartLayout::Settings settings;
  settings.ShowDataLabels = true;
  settings.ShowValue = true;
  settings.DataLabelPosition = OfficeChartDataLabelPosition::OutsideEnd;
  return settings;
}

TEST(PieSeries, OutsideLabelsThatCannotBePlacedRefuseTheChart) {
  std::vector<std::u16string> many;
  std::vector<double> ones;
  for (int i = 0; i < 30; ++i) {
    many.push_back(u"c" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
    ones.push_back(1);
  }
  // Adding the category name makes the label text longer, which the case with the long name needs
  // to exceed the width limit.
  OfficeChartLayout::Settings named = OutsideLabels();
  named.ShowCategoryName = true;
  // Each case is set up to reach a different refusal, so sizes and data are chosen to satisfy the
  // other limits. The message is compared exactly and tells which check refused the chart.
  const struct {
    const char* name;
    OfficeChartSnapshot snapshot;
    const char* message;
  } cases[] = {
      {"a plot of 174 points", Radial(OfficeChartType::Pie, {MakeSeries(u"S", {1, 2})}, {u"a", u"b"},
                                      [] {
                                        auto s = OutsideLabels();
                                        s.ShowLegend = false;
                                        return s;
                                      }(),
                                      0, 50, 174, 216),
       "Outside radial chart labels need a wider plot area."},
      {"a label over 78 points",
       Radial(OfficeChartType::Pie, {MakeSeries(u"S", {1, 2})}, {u"a", u"a category name this long"}, named, 0, 50,
              600, 300),
       "Outside radial chart label text exceeds the available gutter width."},
      {"a column taller than the chart",
       Radial(OfficeChartType::Pie, {MakeSeries(u"S", ones)}, many, OutsideLabels(), 0, 50, 600, 150),
       "Outside radial chart labels exceed the available height."},
      {"leader lines from an inner ring",
       Radial(OfficeChartType::Doughnut, {MakeSeries(u"in", {1, 2}), MakeSeries(u"out", {2, 1})}, {u"a", u"b"},
              OutsideLabels(), 0, 50, 600, 300),
       "Outside leader lines cannot cross the outer ring of a multi-series doughnut."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Draw(c.snapshot);
      // FAIL records the failure and leaves the test function at once, so later cases are not
      // tried once a chart has been drawn. Exceptions of other types are not caught here and fail
      // the test too.
      FAIL() << "drawn";
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  // Without leader lines the two rings are drawn.
  const OfficeChartSnapshot rings =
      Radial(OfficeChartType::Doughnut, {MakeSeries(u"in", {1, 2}), MakeSeries(u"out", {2, 1})}, {u"a", u"b"},
             OutsideLabels(), 0, 50, 600, 300);
  // The snapshot is rebuilt with the same contents except for the layout, whose leader lines are
  // turned off. Drawing two series of two slices then shows that the lines alone caused the
  // refusal above.
  const OfficeChartSnapshot unled(rings.Name(), rings.Title(), rings.Type(),
                                  std::make_shared<const OfficeChartData>(rings.Data()), rings.Width(),
                                  rings.Height(), std::make_shared<const OfficeChartStyle>(rings.Style()),
                                  std::make_shared<const OfficeChartLayout>(
                                      rings.Layout().WithDataLabelLeaderLines(false)),
                                  100, OfficeChartBubbleSizeMode::Area,
                                  std::make_shared<const OfficeChartRadialLayout>(0, 50));
  EXPECT_EQ(Slices(*Draw(unled)).size(), 4u);
}

TEST(PieSeries, OutsideLabelColumnsStayInTheBandTwoPointsApart) {
  std::vector<RadialOutsideLabel> queue;
  // Five labels of 40 by 15 share one anchor height of 90 in the right column, so all of them want
  // the same place. The sixth is alone on the left and asks for no leader line.
  for (int i = 0; i < 5; ++i) queue.push_back({40, 15, 150, 90, 0, 0, u"x", true, true});
  queue.push_back({40, 15, 50, 10, 0, 0, u"left", false, false});
  OfficeDrawing drawing(300, 100);
  AddRadialOutsideLabels(drawing, queue, 50, 100, {0, 100, 0, 300}, *OfficeChartStyle::SharedDefault(),
                         *OfficeChartLayout::SharedDefault());
  // Pushed down from the anchors, then pulled back up from the band bottom.
  for (int i = 0; i < 5; ++i) {
    // Centred on the anchor the first label would start at 82.5, and steps of 15 + 2 would carry
    // the fifth to 150.5. Pulled back, the fifth starts at 85 to end at the band bottom of 100,
    // and the others follow at 68, 51, 34 and 17.
    EXPECT_DOUBLE_EQ(queue[i].Y, 17.0 * (i + 1));
    // The box starts 7 points outside the circle of radius 50 around X = 100. On the left the
    // width of 40 is subtracted as well, so that the right edge keeps the same distance.
    EXPECT_DOUBLE_EQ(queue[i].X, 100 + 50 + 7);
  }
  // Nothing crowds this label, so it stays centred on its anchor: 10 - 15 / 2 = 2.5.
  EXPECT_DOUBLE_EQ(queue[5].Y, 2.5);
  EXPECT_DOUBLE_EQ(queue[5].X, 100 - 50 - 7 - 40);
  // Five leader lines of two segments each lie under all six labels.
  for (std::size_t i = 0; i < 10; ++i) {
    ASSERT_NE(charts::testing::ShapeAt(drawing, i), nullptr);
    EXPECT_EQ(charts::testing::ShapeAt(drawing, i)->Shape().Kind(), OfficeShapeKind::Line);
  }
  EXPECT_EQ(Texts(drawing).size(), 6u);

  // A label straight below the centre goes to the right column.
  std::vector<RadialOutsideLabel> below;
  // An angle of half pi points straight down because Y grows downwards, so a radius of 30 around
  // (100, 100) puts the anchor at Y = 130.
  QueueRadialOutsideLabel(below, *MakeLayout(OutsideLabels()), *OfficeChartStyle::SharedDefault(), 0.5, true,
                          kPi / 2, 30, {100, 100}, 1, 1, MakeSeries(u"S", {1}), u"a");
  ASSERT_EQ(below.size(), 1u);
  EXPECT_TRUE(below[0].RightSide);
  EXPECT_NEAR(below[0].AnchorY, 130, 1e-9);
}

TEST(PieSeries, OutsideLabelTextIsReadableOverTheLabelFill) {
  // Draws a pie with the given label fill and returns the text colour of the first label.
  // Dereferencing the colour requires that the label was given one.
  auto labelColor = [](std::optional<OfficeColor> fill) {
    OfficeChartStyle::Settings style;
    style.DataLabelFillColor = fill;
    const auto drawing = Draw(Radial(OfficeChartType::Pie, {MakeSeries(u"S", {1, 2})}, {u"a", u"b"},
                                     OutsideLabels(), 0, 50, 600, 300, style));
    const auto texts = Texts(*drawing);
    EXPECT_EQ(texts.at(0)->Text(), u"1");
    return *texts.at(0)->Settings().Color;
  };
  EXPECT_EQ(labelColor(std::nullopt), OfficeColor(0, 0, 0));
  // A dark label fill turns the text white, while no fill leaves it black. The colour of the slice
  // does not decide this for labels outside the circle.
  EXPECT_EQ(labelColor(OfficeColor(32, 32, 64)), OfficeColor(255, 255, 255));
}

}  // namespace
