/*
 * Tests the shapes drawn for data points: which figure and size a marker gets, and how a point
 * style settles fill and outline. Markers take the size set on the series and otherwise the one
 * passed by the caller. Lengths in styles and series are in EMU, 12,700 to the point, while the
 * drawing works in points, so the expected numbers are converted values.
 */
#include <gtest/gtest.h>

#include "charts/ChartFixtures.h"
#include "charts/render/series/Markers.h"
#include "charts/render/series/StyledPointShapes.h"
#include "core/drawing/OfficeDrawingShape.h"

namespace {

using namespace marlune::charts;
using namespace marlune::charts::render;
using marlune::charts::testing::MakeSeries;
using marlune::core::OfficeColor;
using marlune::core::OfficeLength;
using marlune::core::drawing::OfficeDrawing;
using marlune::core::drawing::OfficeShape;
using marlune::core::drawing::OfficeShapeKind;

// With no size given the optional stays empty, and AddMarker falls back to its size argument.
OfficeSeries MarkerSeries(OfficeChartMarkerShape shape, std::optional<OfficeLength> size = std::nullopt) {
  OfficeSeries::Settings s;
  s.Values = {1};
  s.MarkerShape = shape;
  s.MarkerSize = size;
  return OfficeSeries(s);
}

// Picks by index among the shapes and does not check that there is just one; at() throws if the
// index is missing.
const OfficeShape& Only(const OfficeDrawing& drawing, std::size_t index = 0) {
  return drawing.ShapeElements().at(index)->Shape();
}

TEST(Markers, SizesAndShapes) {
  const OfficeColor blue(0, 0, 255);
  struct Case {
    OfficeChartMarkerShape shape;
    std::optional<OfficeLength> size;
    OfficeShapeKind kind;
    double width;
    std::size_t elements;
  };
  // No marker gets smaller than 1 point: 6,350 EMU is half a point and is drawn as 1. A Dot is
  // smaller than its set size: 127,000 EMU is 10 points but gives 4.5, and the same share of 2
  // points, 0.9, is raised to 1. Plus and X are made of two lines, hence two elements.
  const Case cases[] = {
      {OfficeChartMarkerShape::Circle, OfficeLength(6'350), OfficeShapeKind::Ellipse, 1, 1},  // half a point
      {OfficeChartMarkerShape::Dot, OfficeLength(127'000), OfficeShapeKind::Ellipse, 4.5, 1},
      {OfficeChartMarkerShape::Dot, OfficeLength(25'400), OfficeShapeKind::Ellipse, 1, 1},
      {OfficeChartMarkerShape::Square, std::nullopt, OfficeShapeKind::Rectangle, 4, 1},
      {OfficeChartMarkerShape::Triangle, std::nullopt, OfficeShapeKind::Polygon, 4, 1},
      {OfficeChartMarkerShape::Plus, std::nullopt, OfficeShapeKind::Line, 4, 2},
      {OfficeChartMarkerShape::X, std::nullopt, OfficeShapeKind::Line, 4, 2},
  };
  for (const Case& c : cases) {
    OfficeDrawing drawing(100, 100);
    // The 4 is the size for series without their own, and the reason for the width of 4 in the
    // last four cases.
    AddMarker(drawing, MarkerSeries(c.shape, c.size), {50, 50}, 4, blue, 0.75, std::nullopt);
    ASSERT_EQ(drawing.ShapeElements().size(), c.elements);
    EXPECT_EQ(Only(drawing).Kind(), c.kind);
    EXPECT_DOUBLE_EQ(Only(drawing).Width(), c.width);
  }
  OfficeDrawing star(100, 100);
  AddMarker(star, MarkerSeries(OfficeChartMarkerShape::Star), {50, 50}, 8, blue, 0.75, std::nullopt);
  ASSERT_EQ(star.ShapeElements().size(), 1u);
  EXPECT_NE(Only(star).Kind(), OfficeShapeKind::Ellipse);  // the preset star, not the fallback
}

TEST(StyledPointShapes, OutlinesAskedForWithoutColourOrWidth) {
  OfficeChartPointStyle::Settings widthOnly;
  widthOnly.OutlineWidth = OfficeLength(25'400);
  OfficeDrawing drawing(100, 100);
  // No outline colour is given by the style or the caller, so setting a width is enough to bring a
  // black outline. The style's 25,400 EMU, 2 points, wins over the 0.75 passed in.
  AddStyledPointShape(drawing, OfficeShape::Rectangle(10, 10), 0, 0, OfficeColor(9, 9, 9),
                      OfficeChartPointStyle(widthOnly), std::nullopt, 0.75);
  EXPECT_EQ(Only(drawing).StrokeColor, OfficeColor(0, 0, 0));
  EXPECT_EQ(Only(drawing).StrokeWidth, 2);

  OfficeChartPointStyle::Settings flagOnly;
  flagOnly.ShowOutline = true;
  // Here the outline is asked for by the flag alone and the caller's width is 0, so a width of
  // 0.75 is used to keep the line visible.
  AddStyledPointShape(drawing, OfficeShape::Rectangle(10, 10), 0, 0, OfficeColor(9, 9, 9),
                      OfficeChartPointStyle(flagOnly), std::nullopt, 0);
  EXPECT_EQ(Only(drawing, 1).StrokeWidth, 0.75);

  OfficeChartPointStyle::Settings off;
  off.ShowOutline = false;
  off.NoFill = true;
  // The style can also take things away: the outline stays off although a colour and a width are
  // passed, and NoFill overrides the fill colour. This is the third shape in the same drawing,
  // hence index 2.
  AddStyledPointShape(drawing, OfficeShape::Rectangle(10, 10), 0, 0, OfficeColor(9, 9, 9),
                      OfficeChartPointStyle(off), OfficeColor(1, 1, 1), 1);
  EXPECT_FALSE(Only(drawing, 2).StrokeColor.has_value());
  EXPECT_FALSE(Only(drawing, 2).FillColor.has_value());
}

}  // namespace
