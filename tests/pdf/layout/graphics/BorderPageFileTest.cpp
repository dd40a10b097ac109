#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pdf/PdfTestSupport.h"
#include "pdf/layout/graphics/borders/CellBorders.h"
#include "pdf/layout/graphics/borders/PanelBorders.h"
#include "pdf/layout/graphics/borders/RoundedBorders.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/writer/PageRaster.h"
#include "pdf/writer/WriterTestPages.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using pdftest::Pt;

const OfficeColor kBlack(0, 0, 0);
const OfficeColor kRed(220, 0, 0);
const OfficeColor kBlue(0, 0, 220);
const OfficeColor kGrey(150, 150, 150);

PdfCellBorderSidePtr Side(const OfficeColor& color, double width,
                          PdfCellBorderDashStyle dash = PdfCellBorderDashStyle::Solid) {
  auto side = std::make_shared<PdfCellBorderSide>();
  side->Color = color;
  side->SetWidth(Pt(width));
  side->DashStyle = dash;
  return side;
}

PdfCellBorder Uniform(const OfficeColor& color, double width) {
  PdfCellBorder border;
  border.SetColor(color);
  border.SetWidth(Pt(width));
  return border;
}

// One page of what the table and panel painters draw, each in its own spot
// (points, y upwards).
std::string BorderPage() {
  std::string content;
  // Row one: a single border, a 2 pt double border, dashed and dotted sides.
  DrawCellBorder(content, Uniform(kBlack, 1), {.Box = {72, 650, 120, 60}});
  PdfCellBorder doubled = Uniform(kBlack, 2);
  doubled.SetLineStyle(PdfCellBorderLineStyle::Double);
  DrawCellBorder(content, doubled, {.Box = {222, 650, 120, 60}});
  PdfCellBorder styled = Uniform(kBlack, 1.5);
  styled.Top = Side(kBlack, 1.5, PdfCellBorderDashStyle::Dashed);
  styled.Bottom = Side(kBlack, 1.5, PdfCellBorderDashStyle::Dotted);
  styled.Left = Side(kBlack, 1.5, PdfCellBorderDashStyle::DashDot);
  DrawCellBorder(content, styled, {.Box = {372, 650, 120, 60}});

  // Row two: diagonals, rounded corners with a red top and a blue right
  // over a rounded fill, a spanning cell with a hidden top segment.
  PdfCellBorder diagonal = Uniform(kBlack, 1);
  diagonal.ShowDiagonalUp = true;
  diagonal.ShowDiagonalDown = true;
  diagonal.DiagonalDown = Side(kRed, 1);
  diagonal.DiagonalDown->LineStyle = PdfCellBorderLineStyle::Double;
  DrawCellBorder(content, diagonal, {.Box = {72, 540, 120, 60}});
  const PdfRoundedFrame rounded{{222, 540, 120, 60}, 15, PdfRoundedCorners::All()};
  DrawRoundedRowFill(content, rounded, true, OfficeColor(255, 245, 200));
  PdfCellBorder corners = Uniform(kGrey, 1);
  corners.Top = Side(kRed, 4);
  corners.Right = Side(kBlue, 4);
  DrawRoundedCellBorder(content, corners, {.ReferenceWidth = 4, .Frame = rounded});
  PdfCellBorder spanning = Uniform(kBlack, 1.5);
  spanning.HiddenTopSegments = {1};
  const std::vector<double> columns{60, 60};
  DrawCellBorder(content, spanning, {.HorizontalSegments = columns, .Box = {372, 540, 120, 60}});

  // Row three: a panel continuing on the next page, and collapsed rows: the
  // lower left cell's top is strong (kind 1) and covers the grey bottom
  // above it, the lower right one's top removes the line (kind 2).
  PdfPanelStyle panel;
  panel.BorderColor = OfficeColor(0, 120, 0);
  panel.SetBorderWidth(Pt(2));
  DrawPanelBorder(content, panel, {72, 420, 200, 60}, true, true, false);
  CollapsedTableBorders collector;
  const PdfCellBorder upper = Uniform(kGrey, 2);
  DrawCellBorder(content, upper, {.Collector = &collector, .Box = {320, 440, 100, 60}});
  DrawCellBorder(content, upper, {.Collector = &collector, .Box = {420, 440, 100, 60}});
  PdfCellBorder strong = Uniform(kGrey, 2);
  strong.Top = Side(kRed, 2);
  strong.TopPriority = PdfCellBorderPriority::Specified;
  DrawCellBorder(content, strong, {.Collector = &collector, .Box = {320, 380, 100, 60}});
  PdfCellBorder removed = Uniform(kGrey, 2);
  removed.TopPriority = PdfCellBorderPriority::ExplicitNone;
  DrawCellBorder(content, removed, {.Collector = &collector, .Box = {420, 380, 100, 60}});
  collector.Flush(content);
  DrawHLine(content, true, {72, 540, 360}, 0.5, kBlack);
  return content;
}

TEST(BorderPageFile, TableAndPanelBordersMakeAValidPageThatLooksRight) {
  PdfDocument document(std::make_shared<PdfCreateOptions>());
  writertest::PreparedPages prepared;
  prepared.Contents = {BorderPage()};
  const std::string file = writertest::Write(document, prepared);
  ASSERT_TRUE(file.starts_with("%PDF-"));
  if (!writertest::ToolAvailable("qpdf") || !writertest::ToolAvailable("pdftoppm"))
    GTEST_SKIP() << "qpdf or pdftoppm is not installed; the file was not checked";
  writertest::Raster page;
  ASSERT_NO_FATAL_FAILURE(writertest::RenderCheckedPage(file, "marlune-borders.pdf", page));
  ASSERT_EQ(page.Width, 1224);

  // The double line: a 2 pt stroke on the left edge, a 2 pt gap, the inner stroke.
  EXPECT_TRUE(page.IsDark(222, 680));
  EXPECT_TRUE(page.IsWhite(224, 680));
  EXPECT_TRUE(page.IsDark(226, 680));
  // The rounded cell: red along the top, blue round the top-right arc.
  EXPECT_TRUE(page.IsRed(282, 600));
  EXPECT_TRUE(page.IsBlue(337.6, 595.6));
  EXPECT_TRUE(page.IsBlue(342, 570));
  // The hidden segment leaves the second column's top open.
  EXPECT_TRUE(page.IsDark(400, 600));
  EXPECT_TRUE(page.IsWhite(462, 600));
  // Collapsed rows: the strong red top wins, the removed one leaves no ink.
  EXPECT_TRUE(page.IsRed(370, 440));
  EXPECT_TRUE(page.IsWhite(470, 440));
  // The continuing panel has no bottom line.
  EXPECT_TRUE(page.IsWhite(172, 419));
}

}  // namespace
}  // namespace marlune::pdf
