/*
 * Checks the drawing helpers behind single points: swatches, styled polygons, point lines,
 * markers, bubble sizes and label colours. The scene tests call a helper on an empty drawing and
 * then read the elements back by index, so they fix the paint order as well as the shapes, fills
 * and strokes. The others compare returned numbers and colours directly. No state passes between
 * tests, but within one test the calls build on each other, through a shared drawing or through
 * in-out parameters.
 */
#include <gtest/gtest.h>

#include "charts/ChartFixtures.h"
#include "charts/ChartSceneReading.h"
#include "charts/render/PlotGeometry.h"
#include "charts/render/series/BubbleSizing.h"
#include "charts/render/series/Markers.h"
#include "charts/render/series/SeriesColors.h"
#include "charts/render/series/StyledPointShapes.h"
#include "core/drawing/OfficeDrawingGroup.h"

namespace {

using namespace marlune;
using namespace marlune::charts;
using namespace marlune::charts::render;
using charts::testing::MakeSeries;
using charts::testing::MakeSnapshot;
using charts::testing::ShapeAt;
using core::OfficeColor;
using core::OfficePoint;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeShapeKind;

const OfficeColor kRed(255, 0, 0);
const OfficeColor kWhite(255, 255, 255);

TEST(PointShapes, SwatchesOutlineOnlyStyledPoints) {
  OfficeDrawing plain(50, 50);
  AddPointSwatch(plain, std::nullopt, kRed, 6, 10, 10);
  ASSERT_EQ(plain.Elements().size(), 1u);
  EXPECT_EQ(ShapeAt(plain, 0)->Shape().Kind(), OfficeShapeKind::Rectangle);
  EXPECT_FALSE(ShapeAt(plain, 0)->Shape().StrokeColor);

  OfficeDrawing styled(50, 50);
  // A style with nothing set still counts as a style. Its mere presence turns the rectangle into a
  // polygon with a white outline of 0.5, while the fill stays the colour passed in.
  AddPointSwatch(styled, OfficeChartPointStyle({}), kRed, 6, 10, 10);
  ASSERT_EQ(styled.Elements().size(), 1u);
  const auto& swatch = ShapeAt(styled, 0)->Shape();
  EXPECT_EQ(swatch.Kind(), OfficeShapeKind::Polygon);
  EXPECT_EQ(swatch.FillColor, kRed);
  EXPECT_EQ(swatch.StrokeColor, kWhite);
  EXPECT_DOUBLE_EQ(swatch.StrokeWidth, 0.5);
}

TEST(PointShapes, HatchedPolygonsPaintFillHatchThenOutline) {
  OfficeChartPointStyle::Settings settings;
  settings.Hatch = OfficeChartHatchPattern::Horizontal;
  settings.HatchColor = OfficeColor(0, 0, 255);
  settings.ShowOutline = true;  // asked for without a colour or width: black at 0.75
  const std::vector<OfficePoint> square{{10, 10}, {30, 10}, {30, 20}, {10, 20}};
  OfficeDrawing drawing(50, 50);
  // The colour argument does not reach the fill here: with a hatch and no fill of its own, the
  // polygon is white rather than red.
  AddStyledPointPolygon(drawing, square, 0, std::nullopt, OfficeChartPointStyle(settings), kRed);
  ASSERT_EQ(drawing.Elements().size(), 3u);
  EXPECT_EQ(ShapeAt(drawing, 0)->Shape().FillColor, kWhite);  // a hatch without fill paints over white
  EXPECT_FALSE(ShapeAt(drawing, 0)->Shape().StrokeColor);
  // The hatch is one group element between two shapes, so it is reached by a cast and not through
  // ShapeAt. The outline has to come last, or the hatch would be painted over it.
  const auto* hatch = dynamic_cast<const core::drawing::OfficeDrawingGroup*>(drawing.Elements()[1].get());
  ASSERT_NE(hatch, nullptr);
  const auto& outline = ShapeAt(drawing, 2)->Shape();
  EXPECT_FALSE(outline.FillColor);
  EXPECT_EQ(outline.StrokeColor, OfficeColor(0, 0, 0));
  EXPECT_DOUBLE_EQ(outline.StrokeWidth, 0.75);
}

TEST(PointShapes, FlatPolygonsBecomeTheirOutline) {
  const std::vector<OfficePoint> flat{{10, 10}, {20, 10}, {30, 10}};
  OfficeDrawing none(50, 50);
  // The three points share Y = 10 and enclose no area, so a fill without a stroke leaves nothing
  // to draw.
  AddPolygonShape(none, flat, kRed, std::nullopt, 1, std::nullopt, core::OfficeStrokeDashStyle::Solid,
                  std::nullopt);
  EXPECT_TRUE(none.Elements().empty());
  OfficeDrawing outlined(50, 50);
  AddPolygonShape(outlined, flat, kRed, kRed, 1, std::nullopt, core::OfficeStrokeDashStyle::Solid,
                  std::nullopt);
  EXPECT_EQ(outlined.Elements().size(), 3u);  // two segments and the closing one
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(ShapeAt(outlined, i)->Shape().Kind(), OfficeShapeKind::Line);

  // Repeated points draw no zero-length segment.
  const std::vector<OfficePoint> line{{0, 0}, {0, 0}, {5, 5}};
  OfficeDrawing segments(50, 50);
  AddPointLine(segments, line, core::OfficeStrokeDashStyle::Solid, 1, kRed);
  EXPECT_EQ(segments.Elements().size(), 1u);
}

TEST(PointShapes, LiangBarskyEdges) {
  // The two bounds are in-out parameters which successive calls narrow, so the order of the checks
  // matters. The second call sets leave to 1 / 2 = 0.5; the third would enter at -0.75 / -1 =
  // 0.75, past 0.5, and fails. A zero first argument means a line parallel to the edge, which is
  // rejected when the second one is negative.
  double enter = 0, leave = 1;
  EXPECT_TRUE(Clip(enter, leave, -2, 1));  // r = -0.5 does not narrow the entry
  EXPECT_TRUE(Clip(enter, leave, 2, 1));
  EXPECT_DOUBLE_EQ(leave, 0.5);
  EXPECT_FALSE(Clip(enter, leave, -1, -0.75));  // enters after it has left
  EXPECT_FALSE(Clip(enter, leave, 0, -1));
}

TEST(PointShapes, LabelColourOnAHalfTransparentRedPoint) {
  OfficeSeries::Settings s;
  s.Values = {1};
  s.Color = OfficeColor(255, 0, 0, 128);
  const OfficeSeries series(s);
  // Alpha 128 over white keeps 127 / 255 of the white, so green and blue become 127 while red
  // stays 255; the result is opaque. The label colour is chosen against this blend: black on the
  // light red, white on the dark blue below.
  EXPECT_EQ(CompositeLabelFill(kWhite, *series.Color()), OfficeColor(255, 127, 127, 255));
  EXPECT_EQ(GetPointDataLabelColor(*OfficeChartStyle::SharedDefault(), 0, series), OfficeColor(0, 0, 0));
  s.Color = OfficeColor(20, 20, 80);
  EXPECT_EQ(GetPointDataLabelColor(*OfficeChartStyle::SharedDefault(), 0, OfficeSeries(s)), kWhite);
}

TEST(PointShapes, BubbleSizing) {
  // At a scale of 100 the diameter is 0.16 of the shorter side: 200 * 0.16 = 32, and three times
  // that at 300. A 30 by 20 plot would get only 3.2 this way but is given 12, whereas a scale of 0
  // still yields 0.
  EXPECT_DOUBLE_EQ(GetMaximumBubbleDiameter(300, 200, 100), 32);
  EXPECT_DOUBLE_EQ(GetMaximumBubbleDiameter(300, 200, 300), 96);
  EXPECT_DOUBLE_EQ(GetMaximumBubbleDiameter(300, 200, 0), 0);
  EXPECT_DOUBLE_EQ(GetMaximumBubbleDiameter(30, 20, 100), 12);

  OfficeSeries::Settings s;
  s.Values = {1, 2};
  s.XValues = std::vector<double>{1, 2};
  s.BubbleSizes = std::vector<double>{1, 4};
  s.ShowMarkerOutline = true;
  const auto snapshot = MakeSnapshot(OfficeChartType::Bubble, {OfficeSeries(s)});
  EXPECT_DOUBLE_EQ(GetMaximumBubbleSize(snapshot.Data().Series()), 4);
  EXPECT_DOUBLE_EQ(GetMaximumBubbleOutlineWidth(snapshot.Data().Series()), 1);
  // Horizontally the padding is the radius plus half the outline, 32 / 2 + 1 / 2 = 16.5. The plot
  // is only 20 high, so vertically the limit (20 - 1) / 2 = 9.5 takes over. With a diameter of 0
  // the outline adds nothing either.
  const BubblePlotPadding padding = GetBubblePlotPadding(snapshot, 32, 300, 20);
  EXPECT_DOUBLE_EQ(padding.Horizontal, 16.5);
  EXPECT_DOUBLE_EQ(padding.Vertical, 9.5);  // at most half the plot less a point
  const BubblePlotPadding nothing = GetBubblePlotPadding(snapshot, 0, 300, 200);
  EXPECT_DOUBLE_EQ(nothing.Horizontal, 0);
}

TEST(PointShapes, StarMarkersOfChangingSizes) {
  OfficeSeries::Settings s;
  s.Values = {1};
  s.MarkerShape = OfficeChartMarkerShape::Star;
  const OfficeSeries series(s);
  OfficeDrawing drawing(100, 100);
  // Size 8 is repeated and then returns after 5, so a shape carried over from the previous size
  // would show up as a wrong width. Centring on 50 puts the left edges at 46, 46, 47.5 and 46.
  for (double size : {8.0, 8.0, 5.0, 8.0})
    AddMarker(drawing, series, {50, 50}, size, kRed, 0.75, std::nullopt);
  ASSERT_EQ(drawing.Elements().size(), 4u);
  const double widths[] = {8, 8, 5, 8};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NE(ShapeAt(drawing, i)->Shape().Kind(), OfficeShapeKind::Ellipse);
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->Shape().Width(), widths[i]);
    EXPECT_DOUBLE_EQ(ShapeAt(drawing, i)->X(), 50 - widths[i] / 2);
  }
}

}  // namespace
