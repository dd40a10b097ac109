/*
 * Checks the exact PDF operators that cell borders produce, by letting the drawing functions
 * append to a plain string and comparing the text. Simple borders collapse into one rectangle,
 * while hidden segments, double lines and neighbouring sides force separate strokes whose end
 * points are worked out from the box. The geometry helpers for outsets, segment lengths and insets
 * are also tested directly, because the strokes depend on them. Y grows upwards throughout, so the
 * top of a box is its Y plus its height.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/PdfTestSupport.h"
#include "pdf/layout/PaintTestSupport.h"
#include "pdf/layout/graphics/borders/CellBorderGeometry.h"
#include "pdf/layout/graphics/borders/CellBorders.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using painttest::Count;
using pdftest::Pt;

PdfCellBorderSidePtr DoubleSide(double width, bool extendsOutward) {
  auto side = std::make_shared<PdfCellBorderSide>();
  side->Color = OfficeColor(0, 0, 0);
  side->LineStyle = PdfCellBorderLineStyle::Double;
  side->ExtendsOutward = extendsOutward;
  side->SetWidth(Pt(width));
  return side;
}

// An untouched border already paints: grey 0.8, half a point wide, on all four sides. Equal sides
// allow a single rectangle in place of four strokes.
TEST(CellBorders, AUniformSingleBorderIsOneRectangle) {
  PdfCellBorder border;
  std::string content;
  DrawCellBorder(content, border, {.Box = {.X = 10, .Y = 20, .Width = 100, .Height = 50}});
  EXPECT_EQ(content, "q\n0.8 0.8 0.8 RG\n0.5 w\n10 20 100 50 re S\nQ\n");
}

TEST(CellBorders, AHiddenSegmentBreaksTheBorderIntoSides) {
  PdfCellBorder border;
  // Segments count from zero, so 1 hides the second column, from x 60 to 110. The top edge lies at
  // 20 + 50 = 70.
  border.HiddenTopSegments = {1};
  const std::vector<double> columns{50, 50};
  std::string content;
  DrawCellBorder(content, border,
                 {.HorizontalSegments = columns, .Box = {.X = 10, .Y = 20, .Width = 100, .Height = 50}});
  EXPECT_EQ(Count(content, " re"), 0);
  EXPECT_EQ(Count(content, " S\n"), 4);
  // The top runs over the first column only.
  EXPECT_NE(content.find("10 70 m 60 70 l S"), std::string::npos);
  EXPECT_NE(content.find("10 20 m 110 20 l S"), std::string::npos);
}

// At width 2 the two strokes lie 4 apart, at 102 and 98 when split or at 100 and 96 when not. At
// width 0.25 they are still 1 apart, although twice the width would be only 0.5.
TEST(CellBorders, DoubleSidesStraddleTheGridLineOnlyWhenSplit) {
  struct Case {
    double Width;
    bool Split;
    const char* Outer;
    const char* Inner;
  };
  // A top side at y 100: outward is up, inward down.
  const Case cases[] = {
      {0.25, true, "0 100.5 m 200 100.5 l S", "0 99.5 m 200 99.5 l S"},
      {0.25, false, "0 100 m 200 100 l S", "0 99 m 200 99 l S"},
      {2, true, "0 102 m 200 102 l S", "0 98 m 200 98 l S"},
      {2, false, "0 100 m 200 100 l S", "0 96 m 200 96 l S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Outer);
    const auto side = DoubleSide(c.Width, c.Split);
    std::string content;
    DrawCellHBorder(content, {.Side = side.get(), .Left = 0, .Right = 200, .Y = 100, .Direction = -1}, false);
    EXPECT_EQ(Count(content, " S\n"), 2);
    EXPECT_NE(content.find(c.Outer), std::string::npos) << content;
    EXPECT_NE(content.find(c.Inner), std::string::npos) << content;
  }
}

TEST(CellBorders, DoubleNeighboursLengthenTheOuterAndShortenTheInnerStroke) {
  const auto left = DoubleSide(1, true);  // outset 1, inset 1
  auto single = std::make_shared<PdfCellBorderSide>();
  single->Color = OfficeColor(0, 0, 0);
  std::string content;
  // The side starts at 80 and reaches 81 because the double neighbour's outer stroke lies 1
  // further out. The bottom has no neighbour, so that end stays at 20.
  DrawCellVBorder(
      content,
      {.Side = single.get(), .TopNeighbour = left.get(), .X = 50, .Top = 80, .Bottom = 20, .Direction = 1},
      false);
  EXPECT_EQ(content, "q\n0 0 0 RG\n0.5 w\n50 81 m 50 20 l S\nQ\n");
  EXPECT_EQ(GetCellBorderPairOutset(single.get()), 0);
  EXPECT_EQ(GetCellBorderPairInset(left.get()), 1);
}

// Starting at track 1, three tracks give 50 + 0.5, 70 + 0.5 and a plain 30. The result is empty
// for a single track, for a negative start, and for a range past the end, such as three tracks
// from index 2 of four.
TEST(CellBorders, SegmentLengthsWidenEveryTrackButTheLast) {
  const std::vector<double> grid{100, 50, 70, 30};
  EXPECT_EQ(GetCellBorderSegmentLengths(grid, 1, 0.5, 3), (std::vector<double>{50.5, 70.5, 30}));
  EXPECT_TRUE(GetCellBorderSegmentLengths(grid, 1, 0.5, 1).empty());
  EXPECT_TRUE(GetCellBorderSegmentLengths(grid, 2, 0.5, 3).empty());
  EXPECT_TRUE(GetCellBorderSegmentLengths(grid, -1, 0.5, 2).empty());
}

TEST(CellBorders, VerticalSegmentsWalkDownAndJoinNeighboursOnlyAtTheEnds) {
  const auto top = DoubleSide(1, true);
  auto side = std::make_shared<PdfCellBorderSide>();
  side->Color = OfficeColor(0, 0, 0);
  const std::vector<double> rows{30, 30, 30};
  std::string content;
  // The rows run from 100 to 70, 70 to 40 and 40 to 10, and the middle one is hidden. Only the
  // first stroke is lengthened, to 101, by the double neighbour at the top.
  DrawCellVBorderSegments(
      content,
      {.Side = side.get(), .TopNeighbour = top.get(), .X = 5, .Top = 100, .Bottom = 10, .Direction = 1},
      false, rows, {1});
  EXPECT_EQ(content,
            "q\n0 0 0 RG\n0.5 w\n5 101 m 5 70 l S\nQ\n"
            "q\n0 0 0 RG\n0.5 w\n5 40 m 5 10 l S\nQ\n");
}

TEST(CellBorders, InsetBordersAreDrawnInsideTheFrame) {
  PdfCellBorder border;
  border.SetWidth(Pt(2));
  border.InsetIntoCell = true;
  border.InsetTop = 3;
  border.ShowLeft = false;
  // Half the width, 1, comes off each shown side, and the top loses 3 more. That leaves a height
  // of 50 - 1 - 4 = 45 and a width of 99, as the hidden left side takes nothing.
  const PdfPaintBox inset = InsetCellBorderToFrame(border, {.X = 0, .Y = 0, .Width = 100, .Height = 50});
  EXPECT_EQ(inset.X, 0);
  EXPECT_EQ(inset.Y, 1);
  EXPECT_EQ(inset.Width, 99);
  EXPECT_EQ(inset.Height, 45);
  // The insets add up to more than the frame's height of 1, so the result stops at zero instead of
  // going negative.
  EXPECT_EQ(InsetCellBorderToFrame(border, {.Width = 1, .Height = 1}).Height, 0);
}

TEST(CellBorders, DiagonalsGoUpFirstAndClipToTheCellAcrossAnOuterBox) {
  PdfCellBorder border;
  border.ShowDiagonalUp = true;
  border.ShowDiagonalDown = true;
  border.DiagonalDown = std::make_shared<PdfCellBorderSide>();
  border.DiagonalDown->Color = OfficeColor(255, 0, 0);
  std::string plain;
  DrawTableCellDiagonals(plain, border, {.X = 0, .Y = 0, .Width = 40, .Height = 20}, std::nullopt, false);
  EXPECT_EQ(plain,
            "q\n0.8 0.8 0.8 RG\n0.5 w\n0 0 m 40 20 l S\nQ\n"
            "q\n1 0 0 RG\n0.5 w\n0 20 m 40 0 l S\nQ\n");
  std::string clipped;
  // With an outer box the lines run between its corners, from -5, -5 to 45, 25. The clip to the
  // cell encloses both strokes in one saved state, so it ends with them.
  DrawTableCellDiagonals(clipped, border, {.X = 0, .Y = 0, .Width = 40, .Height = 20},
                         PdfPaintBox{.X = -5, .Y = -5, .Width = 50, .Height = 30}, false);
  EXPECT_EQ(clipped,
            "q\n0 0 40 20 re W n\n"
            "q\n0.8 0.8 0.8 RG\n0.5 w\n-5 -5 m 45 25 l S\nQ\n"
            "q\n1 0 0 RG\n0.5 w\n-5 25 m 45 -5 l S\nQ\n"
            "Q\n");
}

TEST(CellBorders, ADoubleDiagonalAddsAStrokeAlongItsNormal) {
  const auto side = DoubleSide(1, false);
  std::string content;
  DrawCellDiagonalBorder(content, side.get(), false, false, {.X1 = 0, .Y1 = 0, .X2 = 30, .Y2 = 40});
  // Length 50, gap 2: the normal is (-1.6, 1.2).
  EXPECT_NE(content.find("0 0 m 30 40 l S"), std::string::npos);
  EXPECT_NE(content.find("-1.6 1.2 m 28.4 41.2 l S"), std::string::npos);
}

// A border counts as painting when it has a colour or a diagonal that is switched on. Setting the
// diagonal's side alone is not enough; its show flag decides.
TEST(CellBorders, WhatPaints) {
  EXPECT_FALSE(HasRenderableCellBorder(nullptr));
  PdfCellBorder border;
  EXPECT_TRUE(HasRenderableCellBorder(&border));
  border.SetColor(std::nullopt);
  EXPECT_FALSE(HasRenderableCellBorder(&border));
  border.DiagonalUp = DoubleSide(1, false);
  EXPECT_FALSE(HasRenderableCellBorder(&border));
  border.ShowDiagonalUp = true;
  EXPECT_TRUE(HasRenderableCellBorder(&border));
  PdfCellBorder none;
  none.SetColor(std::nullopt);
  std::string nothing;
  DrawCellBorder(nothing, none, {.Box = {.Width = 10, .Height = 10}});
  EXPECT_TRUE(nothing.empty());
}

}  // namespace
}  // namespace marlune::pdf
