/*
 * Checks the layout of tables whose cells are drawn apart inside an outer frame, which a cell
 * spacing in dxa switches on. Each case joins spacing, borders, widths and margins into one table,
 * converts it and reads the finished PdfTableStyle. The expected numbers depend on each other:
 * spacing, frame sides and cell sides together decide the paddings, row heights and preferred
 * width. They are written as sums so that each term can be found again.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/borders/NativeTableBorderFrame.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"

namespace marlune::convert {
namespace native_table_border_frame_test {
namespace {

using testing::Cell;
using testing::Table;

using Built = testing::BuiltTable;

Built Build(const std::string& table) {
  return testing::BuildTable(table);
}

// One point is 20 twips, so Spacing(20) asks for 1 pt.
std::string Spacing(int twips) {
  return "<w:tblCellSpacing w:w=\"" + std::to_string(twips) + "\" w:type=\"dxa\"/>";
}

const std::string kBox =
    "<w:tblBorders><w:top w:val=\"single\" w:sz=\"8\" w:color=\"FF0000\"/><w:left w:val=\"single\" "
    "w:sz=\"8\"/>"
    "<w:bottom w:val=\"double\" w:sz=\"4\"/><w:right w:val=\"nil\"/><w:insideH w:val=\"single\" w:sz=\"4\"/>"
    "<w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>";

// An absent length becomes -1, which none of the expected values equals, so the comparison fails
// instead of reading an empty optional.
double Points(const std::optional<core::OfficeLength>& length) {
  return length ? length->ToPoints() : -1;
}

TEST(NativeTableBorderFrame, SpacedTablesDrawTheirCellsApartInsideAFrame) {
  const Built built =
      Build(Table(Spacing(20) + kBox +
                      "<w:tblW w:w=\"4000\" w:type=\"dxa\"/>"
                      "<w:shd w:val=\"clear\" w:fill=\"D9E2F3\"/>",
                  {2000, 2000}, {Cell("", "a") + Cell("", "b"), Cell("", "c") + Cell("", "d")}));
  const pdf::PdfTableStyle& style = built.Style();
  // Word's 1 pt is half the gap between two cells.
  EXPECT_DOUBLE_EQ(style.CellSpacing().ToPoints(), 2);
  // A frame can exist without a border, as the unspaced cases further down show, so both are
  // checked before they are dereferenced.
  ASSERT_TRUE(style.BorderFrame && style.BorderFrame->Border);
  const pdf::PdfTableBorderFrame& frame = *style.BorderFrame;
  // The distance from the frame to the outer cells is the full 2 pt gap, the same as between two
  // cells.
  EXPECT_DOUBLE_EQ(frame.Padding, 2);
  EXPECT_FALSE(frame.UseMeasuredOutsets);
  EXPECT_EQ(frame.BackgroundColor, core::OfficeColor(0xD9, 0xE2, 0xF3));
  // The frame takes the four outer sides only, "nil" hidden.
  const pdf::PdfCellBorder& border = *frame.Border;
  EXPECT_TRUE(border.ShowTop);
  EXPECT_EQ(border.Top->Color, core::OfficeColor(255, 0, 0));
  EXPECT_DOUBLE_EQ(border.Top->Width().ToPoints(), 1);
  EXPECT_TRUE(border.ShowBottom);
  EXPECT_TRUE(border.Bottom->IsDouble());
  // The nil side clears the flag and leaves no side object either, so code that reads Right has to
  // look at ShowRight or test for null.
  EXPECT_FALSE(border.ShowRight);
  EXPECT_FALSE(border.Right);
  // Every cell draws its own border inside itself; the first cell's left
  // side (1 pt) sets the frame's inset.
  ASSERT_EQ(style.CellBorders().size(), 4u);
  for (const auto& [key, cell] : style.CellBorders()) EXPECT_TRUE(cell->InsetIntoCell);
  // Half of that 1 pt side.
  EXPECT_DOUBLE_EQ(frame.InsetX, 0.5);
  EXPECT_TRUE(style.CollapseBorders);
  EXPECT_TRUE(style.ClipCellContent);
  EXPECT_TRUE(style.ShrinkColumnsProportionally);
  EXPECT_DOUBLE_EQ(style.PageContinuationSpacingBefore().ToPoints(), 0);
}

// The unit decides, not the amount: 0 in dxa separates the cells, while 20 with type auto does
// not.
TEST(NativeTableBorderFrame, SeparateBordersStartAtAnyDxaSpacing) {
  struct Case {
    const char* name;
    std::string spacing;
    bool separate;
  } const cases[] = {
      {"dxa 0", Spacing(0), true},
      {"dxa 20", Spacing(20), true},
      {"auto", "<w:tblCellSpacing w:w=\"20\" w:type=\"auto\"/>", false},
      {"none", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built = Build(Table(c.spacing + kBox, {2000}, {Cell("", "a")}));
    EXPECT_EQ(UsesNativeSeparateTableCellBorders(*built.Facade, built.Style(), NativeTableStyleDefaults{}),
              c.separate);
    const auto& frame = built.Style().BorderFrame;
    // All four tables have a frame object. What changes is whether it carries a border, so testing
    // for the frame alone does not tell separate borders from collapsed ones.
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Border != nullptr, c.separate);
  }
}

TEST(NativeTableBorderFrame, RowHeightsMakeRoomForTheFrameAndMargins) {
  // 40 and 100 twips are 2 pt above and 5 pt below the cell content.
  const std::string cellMargins =
      "<w:tblCellMar><w:top w:w=\"40\" w:type=\"dxa\"/><w:bottom w:w=\"100\" w:type=\"dxa\"/></w:tblCellMar>";
  // Row properties go in front of the cells, because Table wraps each row string in its row
  // element. All the heights are 400 twips, or 20 pt.
  const std::string exact = "<w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/></w:trPr>";
  // Without a rule the height is a minimum, so this row shows up in RowMinHeights.
  const std::string atLeast = "<w:trPr><w:trHeight w:val=\"400\"/></w:trPr>";
  const std::string automatic = "<w:trPr><w:trHeight w:val=\"400\" w:hRule=\"auto\"/></w:trPr>";
  const Built built = Build(Table(
      Spacing(20) + kBox + cellMargins, {2000},
      {exact + Cell("", "a"), exact + Cell("", "b"), atLeast + Cell("", "c"), automatic + Cell("", "d")}));
  const pdf::PdfTableStyle& style = built.Style();
  // s = 1 pt, frame top t = 1 pt, the cells' top sides T = 1 pt (the top
  // edge in row 0, insideH 0.5 pt below), bottom margin 5 pt, top 2 pt.
  ASSERT_EQ(style.FixedRowHeights().size(), 4u);
  // Row 0 loses the spacing and the frame's top side and gains the bottom margin: 20 - 2 - 0 + 5 =
  // 23 pt.
  EXPECT_DOUBLE_EQ(Points(style.FixedRowHeights()[0]), 20 - 2 * 1 - 0 + 5);
  // A later exact row loses the spacing once, and half the sum of two 0.5 pt inside lines comes
  // back: 20 - 1 + 0.5 + 5 = 24.5 pt.
  EXPECT_DOUBLE_EQ(Points(style.FixedRowHeights()[1]), 20 - 1 + (0.5 + 0.5) / 2 + 5);
  // The list has a place for each row, and one without an exact height is an empty optional there.
  EXPECT_FALSE(style.FixedRowHeights()[3]);
  ASSERT_EQ(style.RowMinHeights().size(), 4u);
  // A minimum height grows by both margins and by 0.5 pt twice: 28 pt in all.
  EXPECT_DOUBLE_EQ(Points(style.RowMinHeights()[2]), 0.5 + 20 + 0.5 + 2 + 5);
  // The auto row keeps what the row options gave it.
  EXPECT_DOUBLE_EQ(Points(style.RowMinHeights()[3]), 20);
  // The heights are kept per row, and the minimum for the whole table stays at zero.
  EXPECT_DOUBLE_EQ(style.MinRowHeight().ToPoints(), 0);
}

// 6000 twips are 300 pt, the sum of the three grid columns, which leaves 296 pt. The other width
// is in fiftieths of a percent, so 5000 means all of the 400 pt available, and the gaps bring it
// to 402 pt.
TEST(NativeTableBorderFrame, APreferredWidthMakesRoomForTheGaps) {
  struct Case {
    const char* name;
    std::string width;
    double expected;
  } const cases[] = {
      // Column preferences from the grid: the frame's two gaps come off.
      {"dxa", "<w:tblW w:w=\"6000\" w:type=\"dxa\"/>", 300 - 2 * 2},
      // Without them the gaps between columns are added.
      {"pct of 400 pt", "<w:tblW w:w=\"5000\" w:type=\"pct\"/>", 400 + 1 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built = Build(Table(Spacing(20) + kBox + c.width, {2000, 2000, 2000},
                                    {Cell("", "a") + Cell("", "b") + Cell("", "c")}));
    EXPECT_DOUBLE_EQ(Points(built.Style().PreferredWidth()), c.expected);
  }
}

TEST(NativeTableBorderFrame, FloatingAndCollapsedTablesGetNoFrameBorder) {
  const std::string floating = "<w:tblpPr w:tblpX=\"720\" w:tblpY=\"200\"/>";
  // The first table has spacing but floats, the second is in the text but has no spacing. Either
  // one is enough to lose the frame's border.
  for (const std::string& properties : {Spacing(20) + kBox + floating, kBox}) {
    const Built built = Build(Table(properties, {2000}, {Cell("", "a")}));
    const auto& frame = built.Style().BorderFrame;
    EXPECT_TRUE(!frame || !frame->Border);
    // Cells draw their borders inside themselves just where a frame border surrounds them, so
    // these must not.
    for (const auto& [key, cell] : built.Style().CellBorders()) EXPECT_FALSE(cell->InsetIntoCell);
  }
}

TEST(NativeTableBorderFrame, ZeroSpacingMarginsMakeRoomForTheFrameAndYieldToCellBorders) {
  // 2 pt frame sides, 1 pt cell sides, 5.4 pt margins.
  const std::string box =
      "<w:tblBorders><w:top w:val=\"single\" w:sz=\"16\"/><w:left w:val=\"single\" w:sz=\"16\"/>"
      "<w:bottom w:val=\"single\" w:sz=\"16\"/><w:right w:val=\"single\" w:sz=\"16\"/>"
      "<w:insideH w:val=\"single\" w:sz=\"8\"/><w:insideV w:val=\"single\" w:sz=\"8\"/></w:tblBorders>";
  const Built built =
      Build(Table(Spacing(0) + box, {2000, 2000, 2000}, {Cell("", "a") + Cell("", "b") + Cell("", "c")}));
  const pdf::PdfTableStyle& style = built.Style();
  EXPECT_DOUBLE_EQ(style.CellSpacing().ToPoints(), 0);
  // Looks up a cell of row 0 by its column and copies its paddings. A cell without an entry throws
  // from at().
  const auto padding = [&](std::int32_t column) { return *style.CellPaddings().at({0, column}); };
  // Outer sides: max(1 - 2 × 1, 5.4 - 1); inner ones 5.4 less half the
  // cell's own 1 pt side.
  EXPECT_DOUBLE_EQ(Points(padding(0).Left()), 4.4);
  // An inner side: 5.4 - 1 / 2 = 4.9. The middle column has two of these, and the last column's
  // right side is an outer one again.
  EXPECT_DOUBLE_EQ(Points(padding(0).Right()), 4.9);
  EXPECT_DOUBLE_EQ(Points(padding(1).Left()), 4.9);
  EXPECT_DOUBLE_EQ(Points(padding(2).Right()), 4.4);
}

}  // namespace
}  // namespace native_table_border_frame_test
}  // namespace marlune::convert
