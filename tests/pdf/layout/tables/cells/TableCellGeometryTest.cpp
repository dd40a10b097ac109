/*
 * Checks the arithmetic behind table cells: which padding applies, which grid columns a cell
 * takes, row fonts and heights, and where a cell's content lies. Most cases start from the style's
 * defaults, 4 pt of padding at the sides and 2 pt above and below, and change one value at a time.
 * Grid positions come from a cache kept for a table and column count, which the row and cell
 * queries build on. Later expectations in a test often rely on values set earlier in it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/TableCellContentFrame.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

using namespace tabletest;

namespace table_cell_geometry_test {

namespace {

// A side that is not given stays unset, which is different from zero: it lets the style's own
// padding show through.
PdfCellPaddingPtr Padding(std::optional<double> left, std::optional<double> top) {
  auto padding = std::make_shared<PdfCellPadding>();
  if (left) padding->SetLeft(Pt(*left));
  if (top) padding->SetTop(Pt(*top));
  return padding;
}

PdfCellBorderSidePtr DoubleSide(double width) {
  auto side = std::make_shared<PdfCellBorderSide>();
  side->SetWidth(Pt(width));
  side->LineStyle = PdfCellBorderLineStyle::Double;
  side->Color = marlune::core::OfficeColor(0, 0, 0);
  return side;
}

}  // namespace

TEST(TableCellGeometry, ResolvesPaddingsFromOverridesStyleAndOwnDoubleBorders) {
  PdfTableStyle style;
  // The second cell overrides its top alone, so its left padding falls back to the style's 4 pt.
  style.SetCellPaddings({{{0, 0}, Padding(1, 1)}, {{0, 1}, Padding(std::nullopt, 1)}});
  auto border = std::make_shared<PdfCellBorder>();
  border->Left = DoubleSide(1);
  style.SetCellBorders({{{1, 0}, border}});
  const auto table = TextTable({{u"a", u"b"}, {u"c", u"d"}});
  EXPECT_DOUBLE_EQ(GetTableCellPaddingLeft(style, 0, 0), 1);
  EXPECT_DOUBLE_EQ(GetTableCellPaddingLeft(style, 0, 1), 4);
  // Every cell of row 0 asks for 1 pt on top; the row still reports the style's 2 pt.
  EXPECT_DOUBLE_EQ(GetTableRowMaxPaddingTop(*table, style, 0, 2), 2);
  // A 1 pt double side not split: clearance 0.5 + 2 = 2.5, below the 4 pt padding.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingLeft(style, 1, 0), 4);
  // The larger of padding and border clearance counts. With the style's padding lowered to 1 pt,
  // the 2.5 pt clearance of the double border takes over.
  style.SetCellPaddingX(Pt(1));
  EXPECT_DOUBLE_EQ(GetTableCellPaddingLeft(style, 1, 0), 2.5);
  // The per-side values of the style come first.
  style.SetCellPaddingTop(Pt(3));
  EXPECT_DOUBLE_EQ(GetTableCellPaddingTop(style), 3);
  EXPECT_DOUBLE_EQ(GetTableCellPaddingBottom(style), 2);
}

TEST(TableCellGeometry, PlacesCellsInTheGridOnceAndClipsThemToIt) {
  // Row 1 needs 1 + 3 + 1 = 5 columns. Cut to three, "D" keeps columns 1 and 2 of its three, and
  // "E", which would start at column 4, has no place left.
  const auto table = Table({{Cell(u"A", 2), Cell(u"B")}, {Cell(u"C"), Cell(u"D", 3), Cell(u"E")}});
  ASSERT_EQ(table->ColumnCount(), 5);
  const auto cache = GetTableCellLayoutCache(*table, 3);
  // Row 0 fits; in row 1 D's span is clipped at the grid and E is dropped.
  ASSERT_EQ(cache->Row(0).size(), 2u);
  EXPECT_EQ(cache->Row(0)[1].Column, 2);
  ASSERT_EQ(cache->Row(1).size(), 2u);
  EXPECT_EQ(cache->Row(1)[1].Column, 1);
  EXPECT_EQ(cache->Row(1)[1].ColumnSpan, 2);
  // Row 2 lies past the last row; asking for it gives an empty list, not an error.
  EXPECT_TRUE(GetTableCellLayouts(*table, 2, 3).empty());
  // The same count reuses the block's cache; another count replaces it.
  EXPECT_EQ(GetTableCellLayoutCache(*table, 3), cache);
  EXPECT_NE(GetTableCellLayoutCache(*table, 5), cache);
  // A cell merged down keeps its columns from the next row's cells.
  const auto merged = Table({{Cell(u"A", 1, 2), Cell(u"B")}, {Cell(u"C")}});
  // "A" still occupies column 0 in row 1, so "C" moves on to column 1 although it is the first
  // cell of its row.
  EXPECT_EQ(GetTableCellLayouts(*merged, 1, 2)[0].Column, 1);
  EXPECT_EQ(GetTableCellLayoutCache(*merged, 2)->MaxRowSpan(), 2);
}

TEST(TableCellGeometry, AnswersRowFontsAlignmentsAndSums) {
  PdfTableStyle style;
  style.SetFontSize(Pt(9));
  style.SetHeaderFontSize(Pt(12));
  style.SetFooterFontSize(Pt(8));
  style.SetAlignments({PdfAlign::Left, PdfAlign::Right});
  style.SetCellAlignments({{{1, 1}, PdfAlign::Center}});
  // One header row, and a footer that starts at row 3, so rows 1 and 2 are body rows.
  const TableRowRoles roles{1, 3};
  EXPECT_DOUBLE_EQ(GetTableRowFontSize(style, 0, roles, 11), 12);
  EXPECT_DOUBLE_EQ(GetTableRowFontSize(style, 1, roles, 11), 9);
  EXPECT_DOUBLE_EQ(GetTableRowFontSize(style, 3, roles, 11), 8);
  EXPECT_DOUBLE_EQ(GetTableLeading(style, 10), 14);
  // A cell's own alignment wins over its column's. Column 2 has no entry and falls back to left,
  // even though its text is a number.
  EXPECT_EQ(GetTableCellAlignment(style, 0, 1, u"12"), PdfAlign::Right);
  EXPECT_EQ(GetTableCellAlignment(style, 1, 1, u"12"), PdfAlign::Center);
  EXPECT_EQ(GetTableCellAlignment(style, 0, 2, u"12"), PdfAlign::Left);
  EXPECT_EQ(MapTableCellAlignment(PdfAlign::Justify), PdfAlign::Left);
  // An empty entry means that the row may break; an explicit false is needed to keep it together.
  style.RowAllowBreakAcrossPages = {std::nullopt, false};
  EXPECT_TRUE(GetTableRowAllowBreakAcrossPages(style, 0));
  EXPECT_FALSE(GetTableRowAllowBreakAcrossPages(style, 1));
  EXPECT_EQ(GetTableRepeatHeaderRowCount(style), 1);
  const std::vector<double> heights{10, 20, 30};
  // The last row of the table takes no spacing after it; a range ending before it does.
  EXPECT_DOUBLE_EQ(GetTableRowsHeight(heights, 0, 2, 3), 64);
  EXPECT_DOUBLE_EQ(GetTableRowsHeight(heights, 0, 2, 2), 34);
  // Spacing counts just between the rows a cell spans. A span of 5 from row 1 is cut to the two
  // rows that exist: 20 + 2 + 30 = 52. The width works alike: 10 + 1 + 20 = 31.
  EXPECT_DOUBLE_EQ(GetTableCellHeight(heights, 1, 2, 5), 52);
  EXPECT_DOUBLE_EQ(GetTableCellWidth(heights, 0, 1, 2), 31);
}

TEST(TableCellGeometry, RotatedCellsTakeTheirOrientedRowTextHeight) {
  PdfTableCell::Parameters parameters;
  parameters.Runs = {Text(u"Dikey")};
  parameters.TextRotation = 90;
  auto cell = std::make_shared<PdfTableCell>(parameters);
  // The preset height replaces the sum of the lines: 40 pt, where the upright cell below gets 3 x
  // 12 = 36 pt from the same layout.
  cell->SetOrientedRowTextHeight(40);
  const auto table = Table({{cell}});
  const TableCellLayout& layout = GetTableCellLayouts(*table, 0, 1)[0];
  TableCellTextLayoutParts parts;
  parts.Lines.resize(3);
  parts.LineHeights = {12, 12, 12};
  const TableCellTextLayout text(std::move(parts));
  EXPECT_DOUBLE_EQ(MeasureTableCellContentHeight(text, 0, layout, 3, 12, std::nullopt), 40);
  // A turned cell adds nothing to the row's starting height, while an upright one brings the
  // height of one line.
  EXPECT_DOUBLE_EQ(GetTableRowInitialTextHeight(*table, 0, 1, 12), 0);
  const auto plain = TextTable({{u"a"}});
  EXPECT_DOUBLE_EQ(
      MeasureTableCellContentHeight(text, 0, GetTableCellLayouts(*plain, 0, 1)[0], 3, 12, std::nullopt), 36);
  EXPECT_DOUBLE_EQ(GetTableRowInitialTextHeight(*plain, 0, 1, 12), 12);
}

TEST(TableCellGeometry, ACellsContentFrameIsItsBoxMovedByItsViewport) {
  TableCellLayout cell = TableCellLayout::FromCell(*Cell(u"a"), 0, 1, 1);
  EXPECT_EQ(GetTableCellContentFrame(cell, 10, 700, 80, 24), (TableCellContentFrame{10, 700, 80, 24}));
  EXPECT_FALSE(GetTableCellViewportWindow(cell, {10, 676, 80, 24}));

  // The content moves right and down; the window keeps to the box.
  cell.Viewport = PdfTableCellViewport(30, 100, 5, 8);
  EXPECT_EQ(GetTableCellContentFrame(cell, 10, 700, 80, 24), (TableCellContentFrame{15, 692, 80, 24}));
  const auto window = GetTableCellViewportWindow(cell, {10, 676, 80, 24});
  ASSERT_TRUE(window);
  EXPECT_DOUBLE_EQ(window->X, 10);
  EXPECT_DOUBLE_EQ(window->Y, 676);
  EXPECT_DOUBLE_EQ(window->Width, 30);
  EXPECT_DOUBLE_EQ(window->Height, 24);

  // Adding the largest double to itself gives infinity, so the sum must be checked after the
  // addition; both inputs are still finite on their own.
  cell.Viewport = PdfTableCellViewport(30, 10, std::numeric_limits<double>::max());
  pdftest::ExpectError<marlune::core::ArgumentOutOfRangeError>(
      [&] { GetTableCellContentFrame(cell, std::numeric_limits<double>::max(), 700, 80, 24); }, "cell",
      "The scaled cell content viewport exceeds supported finite coordinates.");
}

}  // namespace table_cell_geometry_test
