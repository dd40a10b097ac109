/*
 * Checks the PDF operators written for a panel's border, comparing whole streams where they are
 * short. A uniform border around a complete panel becomes a single frame, while an open edge or a
 * side with its own border makes the panel draw side by side. The flags after the box mark the
 * output as a layout artifact and say whether the top and the bottom are drawn. The return value
 * tells whether a border was drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/PdfTestSupport.h"
#include "pdf/layout/PaintTestSupport.h"
#include "pdf/layout/graphics/borders/PanelBorders.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using painttest::Count;
using pdftest::Pt;

// Spans x 100 to 300 and y 100 to 150, with y growing upwards; the coordinates expected below are
// offsets from these edges.
const PdfPaintBox kBox{.X = 100, .Y = 100, .Width = 200, .Height = 50};

PdfPanelStyle Bordered(double width) {
  PdfPanelStyle style;
  style.BorderColor = OfficeColor(0, 0, 0);
  style.SetBorderWidth(Pt(width));
  return style;
}

TEST(PanelBorders, AWholePanelIsOneFrame) {
  std::string content;
  EXPECT_TRUE(DrawPanelBorder(content, Bordered(1), kBox, false, true, true));
  EXPECT_EQ(content, "q\n0 0 0 RG\n1 w\n100 100 200 50 re S\nQ\n");
  PdfPanelStyle rounded = Bordered(1);
  rounded.SetCornerRadius(Pt(5));
  std::string round;
  EXPECT_TRUE(DrawPanelBorder(round, rounded, kBox, true, true, true));
  // The rounded outline starts one radius in from the left corner, at 100 + 5 = 105, and has one
  // curve for each of the four corners.
  EXPECT_EQ(round.rfind("/Artifact << /Type /Layout >> BDC\nq\n0 0 0 RG\n1 w\n105 100 m", 0), 0u) << round;
  EXPECT_EQ(Count(round, " c"), 4);
  std::string none;
  EXPECT_FALSE(DrawPanelBorder(none, PdfPanelStyle(), kBox, false, true, true));
  EXPECT_TRUE(none.empty());
}

TEST(PanelBorders, AContinuingPanelDrawsItsSidesOutsideTheBoxAndNoBottom) {
  std::string content;
  EXPECT_TRUE(DrawPanelBorder(content, Bordered(2), kBox, false, true, false));
  // Each line is moved out by its own width: the top to 150 + 2 = 152, the sides to 100 - 2 = 98
  // and 300 + 2 = 302. The top runs between the moved sides, and the sides end at y 100, the open
  // edge.
  EXPECT_EQ(content,
            "q\n0 0 0 RG\n2 w\n98 152 m 302 152 l S\nQ\n"
            "q\n0 0 0 RG\n2 w\n302 152 m 302 100 l S\nQ\n"
            "q\n0 0 0 RG\n2 w\n98 152 m 98 100 l S\nQ\n");
}

TEST(PanelBorders, OneSideBorderTakesTheSidePathWithTheUniformSides) {
  PdfPanelStyle style = Bordered(1);
  style.TopBorder = std::make_shared<PdfPanelBorder>();
  style.TopBorder->Color = OfficeColor(255, 0, 0);
  style.TopBorder->SetWidth(Pt(3));
  std::string content;
  EXPECT_TRUE(DrawPanelBorder(content, style, kBox, false, true, true));
  EXPECT_EQ(Count(content, " S\n"), 4);
  // The offsets are taken side by side: the 3 pt top lies at 150 + 3 = 153, but its ends follow
  // the 1 pt sides at 99 and 301.
  EXPECT_NE(content.find("1 0 0 RG\n3 w\n99 153 m 301 153 l S"), std::string::npos) << content;
}

TEST(PanelBorders, RoundedSidesLeaveTheOpenEdgeSquare) {
  PdfPanelStyle style = Bordered(1);
  style.SetCornerRadius(Pt(6));
  std::string content;
  EXPECT_TRUE(DrawPanelBorder(content, style, kBox, false, false, true));
  // Right, bottom and left, each in its band; the top corners stay square.
  EXPECT_EQ(Count(content, " W n\n"), 3);
  // Both bottom curves are part of the path stroked for each of the three sides, and the band's
  // clip lets just one side show.
  EXPECT_EQ(Count(content, " c"), 3 * 2);
}

TEST(PanelBorders, SidesThatLeaveNoBoxAreRefused) {
  PdfPanelStyle style;
  style.TopBorder = std::make_shared<PdfPanelBorder>();
  style.TopBorder->Color = OfficeColor(0, 0, 0);
  std::string content;
  pdftest::ExpectError<core::ArgumentError>(
      [&] { DrawPanelBorder(content, style, {.X = 0, .Y = 0, .Width = 0, .Height = 10}, false, true, true); },
      "", "Panel border offsets must leave positive border dimensions.");
  // The box is rejected before anything is written, so the caller's stream is left as it was.
  EXPECT_TRUE(content.empty());
  pdftest::ExpectError<core::ArgumentError>([] { PdfPanelBorder().SetWidth(Pt(-1)); }, "Width",
                                            "Panel border width must be a non-negative finite value.");
}

}  // namespace
}  // namespace marlune::pdf
