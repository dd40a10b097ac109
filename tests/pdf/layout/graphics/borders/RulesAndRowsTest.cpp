/*
 * Checks the operators for straight rules, dashed rules, row fills and row frames, and the dash
 * presets behind them. Each drawing call wraps its colour, width and dash in its own graphics
 * state, so calls can be appended to one stream without affecting each other. The artifact flag
 * only adds marked-content operators around that output.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/graphics/shapes/StrokeDash.h"

namespace marlune::pdf {
namespace rules_and_rows_test {
namespace {

using core::OfficeColor;
using core::OfficeStrokeDashStyle;

const OfficeColor kBlack(0, 0, 0);

// Fixes the line and the colour, leaving the dash style and the width as the only things that vary
// between the cases.
std::string StyledRule(OfficeStrokeDashStyle dash, double width) {
  std::string content;
  DrawStyledHLine(content, dash, false, {.X1 = 10, .X2 = 90, .Y = 50}, width, kBlack);
  return content;
}

TEST(RulesAndRows, StyledRulesWriteTheirPresetDashes) {
  struct Case {
    OfficeStrokeDashStyle Dash;
    double Width;
    std::string Expected;
  };
  // Patterns are multiples of the width: Dash at 2 gives 3 × 2 = 6 on and 1.5 × 2 = 3 off. The dot
  // at 0.05 is reckoned from 0.1 instead, giving [0.1 0.15] while the line keeps its 0.05.
  // DashDotDot has no pattern here and comes out solid.
  const Case cases[] = {
      {OfficeStrokeDashStyle::Dot, 0.05, "q\n0 0 0 RG\n0.05 w\n1 J\n[0.1 0.15] 0 d\n10 50 m 90 50 l S\nQ\n"},
      {OfficeStrokeDashStyle::Dash, 2, "q\n0 0 0 RG\n2 w\n[6 3] 0 d\n10 50 m 90 50 l S\nQ\n"},
      {OfficeStrokeDashStyle::DashDot, 1, "q\n0 0 0 RG\n1 w\n1 J\n[3 1.5 1 1.5] 0 d\n10 50 m 90 50 l S\nQ\n"},
      {OfficeStrokeDashStyle::DashDotDot, 1, "q\n0 0 0 RG\n1 w\n10 50 m 90 50 l S\nQ\n"},
      {OfficeStrokeDashStyle::Solid, 1, "q\n0 0 0 RG\n1 w\n10 50 m 90 50 l S\nQ\n"},
  };
  for (const Case& c : cases) {
    // Names the style's number in a failure, as all cases share one assertion.
    SCOPED_TRACE(static_cast<int>(c.Dash));
    EXPECT_EQ(StyledRule(c.Dash, c.Width), c.Expected);
  }
}

TEST(RulesAndRows, PlainRulesRunFromTheirFirstEnd) {
  std::string content;
  // The ends are not sorted: a rule from 90 to 10 is written in that direction, which also decides
  // where a dash pattern would start.
  DrawHLine(content, false, {.X1 = 90, .X2 = 10, .Y = 5}, 0.5, kBlack);
  DrawVLine(content, true, {.X = 3, .Y1 = 80, .Y2 = 20}, 1, kBlack);
  DrawStyledLine(content, OfficeStrokeDashStyle::Solid, false, {.X1 = 0, .Y1 = 0, .X2 = 4, .Y2 = 3}, 1,
                 kBlack);
  EXPECT_EQ(content,
            "q\n0 0 0 RG\n0.5 w\n90 5 m 10 5 l S\nQ\n"
            "/Artifact << /Type /Layout >> BDC\nq\n0 0 0 RG\n1 w\n3 80 m 3 20 l S\nQ\nEMC\n"
            "q\n0 0 0 RG\n1 w\n0 0 m 4 3 l S\nQ\n");
}

TEST(RulesAndRows, RowFillsAndRectanglesSitInTheirOwnState) {
  const PdfPaintBox box{.X = 10, .Y = 20, .Width = 30, .Height = 40};
  std::string fill;
  DrawRowFill(fill, false, box, OfficeColor(255, 0, 0));
  EXPECT_EQ(fill, "q\n1 0 0 rg\n10 20 30 40 re f\nQ\n");
  std::string marked;
  DrawRowFill(marked, true, box, OfficeColor(255, 0, 0));
  EXPECT_EQ(marked, "/Artifact << /Type /Layout >> BDC\n" + fill + "EMC\n");
  std::string rect;
  DrawRowRect(rect, false, box, 0.6, kBlack);
  EXPECT_EQ(rect, "q\n0 0 0 RG\n0.6 w\n10 20 30 40 re S\nQ\n");
}

TEST(StrokeDash, AnExplicitCapKeepsTheDottedCapOff) {
  std::string content;
  ContentStreamBuilder builder(content);
  // The flag says the caller has set a cap itself, so the preset's "1 J" is left out and only the
  // dash is written: 1 × 2 on, 1.5 × 2 off.
  ApplyStrokeDashStyle(builder, OfficeStrokeDashStyle::Dot, true, 2);
  EXPECT_EQ(content, "[2 3] 0 d\n");
  EXPECT_TRUE(PdfPresetLineCap(OfficeStrokeDashStyle::DashDot));
  EXPECT_FALSE(PdfPresetLineCap(OfficeStrokeDashStyle::Dash));
  // A value without a preset gives an empty pattern, which leaves the line solid.
  EXPECT_EQ(PdfPresetDashPattern(static_cast<OfficeStrokeDashStyle>(9), 1).Count, 0u);
}

}  // namespace
}  // namespace rules_and_rows_test
}  // namespace marlune::pdf
