/*
 * Checks fills and strokes that follow rounded corners, mostly through the exact path coordinates.
 * A rounded side is stroked along the outline of the cell while a clip band lets just that side
 * through, so sides of different colour and width can meet at a corner. Frames without a radius or
 * without rounded corners must give the same output as the square functions, which is why several
 * tests draw both ways and compare. Curves are cubic Béziers whose control points lie about 0.5523
 * of the radius from the curve's ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pdf/PdfTestSupport.h"
#include "pdf/layout/PaintTestSupport.h"
#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/graphics/borders/RoundedBorders.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"

namespace marlune::pdf {
namespace rounded_borders_test {
namespace {

using core::OfficeColor;
using core::OfficeStrokeDashStyle;
using painttest::Count;
using pdftest::Pt;

const OfficeColor kBlue(0, 0, 255);
// Half the smaller side is 30, so the radius of 10 used with this box is never clamped.
const PdfPaintBox kBox{.X = 0, .Y = 0, .Width = 100, .Height = 60};

TEST(RoundedBorders, SquareFillsAreRowFills) {
  std::string square;
  DrawRowFill(square, true, kBox, kBlue);
  // Two ways to be square: a radius with no corner chosen, and all corners chosen with radius 0.
  for (const PdfRoundedFrame& frame :
       {PdfRoundedFrame{kBox, 10, {}}, PdfRoundedFrame{kBox, 0, PdfRoundedCorners::All()}}) {
    std::string rounded;
    DrawRoundedRowFill(rounded, frame, true, kBlue);
    EXPECT_EQ(rounded, square);
  }
  std::string rounded;
  DrawRoundedRowFill(rounded, {kBox, 10, {.TopLeft = true}}, false, kBlue);
  // With radius 10 the control points lie 5.523 from the ends of the curve: 10 - 5.523 = 4.477
  // along the top and 50 + 5.523 = 55.523 down the left side.
  EXPECT_EQ(rounded, "q\n0 0 1 rg\n0 0 m 100 0 l 100 60 l 10 60 l 4.477 60 0 55.523 0 50 c 0 0 l h f\nQ\n");
}

TEST(RoundedBorders, TheRadiusIsClampedToHalfTheSmallerSide) {
  std::string content;
  ContentStreamBuilder builder(content);
  // The requested 50 is cut to half the height, 20 / 2 = 10, so the curve leaves the bottom edge
  // at 90 and reaches the right edge at 10.
  AppendCornerRoundedPath(builder, {{.X = 0, .Y = 0, .Width = 100, .Height = 20}, 50, {.BottomRight = true}});
  EXPECT_EQ(content, "0 0 m 90 0 l 95.523 0 100 4.477 100 10 c 100 20 l 0 20 l 0 0 l");
}

TEST(RoundedBorders, AWideSideIsStrokedInsideTheReferenceEdge) {
  std::string content;
  // The stroke is 3 wide against a reference of 1, and the path moves in by half the difference,
  // (3 - 1) / 2 = 1. The outer edges of wide and narrow sides line up that way.
  DrawRoundedSideStrokeCore(content, {kBox, 10, PdfRoundedCorners::All()},
                            {.Side = PdfCellBorderEdge::Top, .ReferenceWidth = 1, .Width = 3, .Color = kBlue},
                            false);
  // The band lets the top through: from 3 beyond the box to the corner depth.
  EXPECT_EQ(content.rfind("q\n-3 50 m 103 50 l 103 63 l -3 63 l h W n\n", 0), 0u) << content;
  // Inset by 1 with a radius of 9: the path starts 9 right of the inner corner.
  EXPECT_NE(content.find("3 w\n10 1 m 90 1 l 94.971 1 99 5.029 99 10 c"), std::string::npos) << content;
  // One state holds the band's clip and a nested one the stroke, so neither leaks into what
  // follows.
  EXPECT_EQ(Count(content, "Q\n"), 2);
}

TEST(RoundedBorders, ASideWhoseInnerBoxVanishesWritesNothing) {
  std::string content;
  // A 20 pt stroke in a box of 10 by 10 leaves no inner path to follow; the side is skipped
  // without even an empty state pair.
  DrawRoundedSideStroke(content, PdfCellBorderEdge::Left, true,
                        {{.Width = 10, .Height = 10}, 5, PdfRoundedCorners::All()}, 0, 20, kBlue);
  EXPECT_TRUE(content.empty());
}

TEST(RoundedBorders, WithoutARadiusASideIsAStraightRuleMovedIn) {
  std::string content;
  DrawRoundedSideStrokeCore(content, {kBox, 0, PdfRoundedCorners::All()},
                            {.Side = PdfCellBorderEdge::Right,
                             .Dash = OfficeStrokeDashStyle::Dash,
                             .ExtraInset = 2,
                             .Width = 1,
                             .Color = kBlue},
                            false);
  // The rule stands at 100 - 2 = 98, and the dash of 3 on and 1.5 off is scaled by the width of 1.
  EXPECT_EQ(content, "q\n0 0 1 RG\n1 w\n[3 1.5] 0 d\n98 60 m 98 0 l S\nQ\n");
}

TEST(RoundedBorders, ADoubleSideIsTwoOpenStrokesAroundTheCorners) {
  auto side = std::make_shared<PdfCellBorderSide>();
  side->Color = kBlue;
  side->LineStyle = PdfCellBorderLineStyle::Double;
  side->ExtendsOutward = true;  // outset 1, inset 1
  side->SetWidth(Pt(1));
  std::string content;
  DrawRoundedCellBorderSide(content, side.get(), false, {}, {kBox, 10, {.TopLeft = true, .TopRight = true}},
                            PdfCellBorderEdge::Top, 1);
  EXPECT_EQ(Count(content, " S\n"), 2);
  // The two strokes must stay open, since closing them would draw a line across the cell at y 50,
  // where the corners end.
  EXPECT_EQ(Count(content, " h"), 0);
  // Radius 10 + 1 outside, 10 - 1 inside.
  EXPECT_NE(content.find("-1 50 m -1 56.075 3.925 61 10 61 c 90 61 l 96.075 61 101 56.075 101 50 c S"),
            std::string::npos)
      << content;
  EXPECT_NE(content.find("1 50 m 1 54.971 5.029 59 10 59 c 90 59 l 94.971 59 99 54.971 99 50 c S"),
            std::string::npos)
      << content;
}

TEST(RoundedBorders, ACellWithoutRoundedCornersIsASquareCell) {
  PdfCellBorder border;
  std::string square, rounded;
  DrawCellBorder(square, border, {.Box = kBox});
  // No corner is chosen, so the radius of 10 has no effect.
  DrawRoundedCellBorder(rounded, border, {.Frame = {kBox, 10, {}}});
  EXPECT_EQ(rounded, square);
}

TEST(RoundedBorders, ARoundedCellDrawsEachSideInItsBand) {
  PdfCellBorder border;
  border.Top = std::make_shared<PdfCellBorderSide>();
  border.Top->Color = OfficeColor(255, 0, 0);
  border.Top->SetWidth(Pt(2));
  border.Right = std::make_shared<PdfCellBorderSide>();
  border.Right->Color = kBlue;
  border.Right->SetWidth(Pt(2));
  border.ShowDiagonalUp = true;
  std::string content;
  DrawRoundedCellBorder(content, border, {.ReferenceWidth = 2, .Frame = {kBox, 10, {.TopRight = true}}});
  // The top and the right go round the corner; the square bottom and left
  // are plain rules; the diagonal is clipped to the rounded cell.
  const std::size_t red = content.find("1 0 0 RG");
  const std::size_t blue = content.find("0 0 1 RG");
  ASSERT_NE(red, std::string::npos);
  // The top is painted before the right side, so the order of the colours in the stream is fixed.
  EXPECT_LT(red, blue);
  // One clip each for the bands of the top and the right, and one for the diagonal.
  EXPECT_EQ(Count(content, " W n\n"), 3);
  EXPECT_NE(content.find("0 0 m 100 0 l S"), std::string::npos);
  EXPECT_NE(content.find("0 60 m 0 0 l S"), std::string::npos);
  EXPECT_NE(content.find("0 0 m 100 60 l S\nQ\nQ\n"), std::string::npos);
}

}  // namespace
}  // namespace rounded_borders_test
}  // namespace marlune::pdf
