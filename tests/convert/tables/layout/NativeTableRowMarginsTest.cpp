/*
 * Checks how cell margins and borders feed into row heights, border insets and the smallest column
 * widths. RowFixture supplies a one-row table with a style whose margins differ between the two
 * cells. The functions under test read that style and change it in place, so a test adjusts the
 * style first, makes the call and then reads the style again. Heights and widths are lists by row
 * or column in which an entry may be unset.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/cells/NativeCellMarginWidths.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableRowMargins.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/WordFixture.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace native_table_row_margins_test {
namespace {

// NativeTablePlacementTest.cpp has a helper of the same name. The named namespace around this one
// keeps the two apart even when both files are compiled as one translation unit.
core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

// A one-row table of two cells under a 1 pt uniform border, 2 pt top
// margins, a 5 pt bottom margin in the first cell only, and the row's
// w:trPr.
struct RowFixture {
  // The table, the cache and the layout are built in member order, each relying on those before
  // it. The body then sets up the style.
  explicit RowFixture(const std::string& rowProperties, const std::vector<int>& grid = {1000, 1000})
      : document(word::fixture::LoadBody(
            testing::Table("", grid, {rowProperties + testing::Cell("") + testing::Cell("")}) + "<w:p/>")),
        table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl), true,
              false),
        layout(cache.GetLayout(table, 0)) {
    style.SetCellPaddingTop(Points(2));
    style.SetCellPaddingBottom(core::OfficeLength(0));
    auto own = std::make_shared<pdf::PdfCellPadding>();
    own->SetBottom(Points(5));
    // Only the first cell has margins of its own. An entry for {0, 1} seen later was therefore
    // added by the function under test.
    style.SetCellPaddings({{{0, 0}, own}});
    style.BorderColor = core::OfficeColor(0, 0, 0);
    style.SetBorderWidth(Points(1));
  }

  std::unique_ptr<word::WordDocument> document;
  word::WordTable table;
  TableLayoutCache cache;
  // Points into the cache member above, which must be declared first and must not move.
  const NativeTableLayout& layout;
  pdf::PdfTableStyle style;
};

// Returns the height of row 0 in points. Both an empty list and an unset first entry give -1, the
// value the cases use for none.
double Height(const std::vector<std::optional<core::OfficeLength>>& heights) {
  return heights.empty() || !heights[0] ? -1 : heights[0]->ToPoints();
}

TEST(NativeTableRowMargins, RowHeightsTakeTheMarginsOfTouchingCells) {
  struct Case {
    const char* height;
    double exact;    // -1 for none
    // 400 / 20 = 20 pt. An exact row adds the 5 pt bottom margin and becomes 25. A minimum also
    // adds the 2 pt top margin and two border halves of 0.5 pt: 20 + 5 + 2 + 1 = 28. A missing
    // w:hRule acts like atLeast, while auto or a height of 0 sets neither.
    double minimum;  // -1 for none
  } const cases[] = {
      // The top margin is not added to an exact row.
      {"<w:trHeight w:val=\"400\" w:hRule=\"exact\"/>", 25, -1},
      // Borders' halves, 20 pt and both margins.
      {"<w:trHeight w:val=\"400\" w:hRule=\"atLeast\"/>", -1, 28},
      {"<w:trHeight w:val=\"400\"/>", -1, 28},
      {"<w:trHeight w:val=\"400\" w:hRule=\"auto\"/>", -1, -1},
      {"<w:trHeight w:val=\"0\"/>", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    RowFixture fixture(std::string("<w:trPr>") + c.height + "</w:trPr>");
    ApplyNativeUnspacedTableRowMargins(fixture.table, fixture.layout, fixture.style);
    EXPECT_DOUBLE_EQ(Height(fixture.style.FixedRowHeights()), c.exact);
    EXPECT_NEAR(Height(fixture.style.RowMinHeights()), c.minimum, 1e-4);
    // The first cell's bottom margin reaches its neighbour in every case.
    ASSERT_TRUE(fixture.style.CellPaddings().contains({0, 1}));
    EXPECT_DOUBLE_EQ(fixture.style.CellPaddings().at({0, 1})->Bottom()->ToPoints(), 5);
  }

  // With cell spacing the function leaves the style alone: no fixed height is set, and the bottom
  // margin does not spread to the neighbour.
  RowFixture spaced("<w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/></w:trPr>");
  spaced.style.SetCellSpacing(Points(2));
  ApplyNativeUnspacedTableRowMargins(spaced.table, spaced.layout, spaced.style);
  EXPECT_TRUE(spaced.style.FixedRowHeights().empty());
  EXPECT_FALSE(spaced.style.CellPaddings().contains({0, 1}));
}

TEST(NativeTableRowMargins, RowBorderInsetIsTheThickestShownSide) {
  RowFixture fixture("");
  // The last argument selects the top side when true and the bottom side when false. Half of the
  // uniform 1 pt border is 0.5 pt.
  EXPECT_DOUBLE_EQ(GetNativeTableRowBorderInset(fixture.layout, fixture.style, 0, true), 0.5);
  auto border = std::make_shared<pdf::PdfCellBorder>();
  border->SetWidth(Points(3));
  border->SetColor(core::OfficeColor(0, 0, 0));
  // With its bottom side hidden, the 3 pt border counts only at the top, as 1.5 pt. At the bottom
  // the other cell's uniform border still gives 0.5 pt.
  border->ShowBottom = false;
  fixture.style.SetCellBorders({{{0, 1}, border}});
  EXPECT_DOUBLE_EQ(GetNativeTableRowBorderInset(fixture.layout, fixture.style, 0, true), 1.5);
  EXPECT_DOUBLE_EQ(GetNativeTableRowBorderInset(fixture.layout, fixture.style, 0, false), 0.5);
  // The table has only row 0, so asking for row 1 gives an inset of 0.
  EXPECT_DOUBLE_EQ(GetNativeTableRowBorderInset(fixture.layout, fixture.style, 1, true), 0);
}

TEST(NativeTableRowMargins, ColumnsHoldTheirCellsMarginsAndAPoint) {
  // 160 / 20 = 8 pt per column is less than a cell needs: 5.4 + 5.4 + 1 = 11.8 pt.
  RowFixture fixture("", {160, 160});
  fixture.style.SetCellPaddingLeft(Points(5.4));
  fixture.style.SetCellPaddingRight(Points(5.4));
  // Both lists are indexed by column, and nullopt leaves a column without a value. The fixed width
  // and the maximum sit in different columns so that each is seen to grow by itself.
  fixture.style.SetColumnWidths({Points(8), std::nullopt});
  fixture.style.SetColumnMaxWidths({std::nullopt, Points(4)});
  fixture.style.SetMaxWidth(Points(20));
  ApplyNativeCellMarginMinimumWidths(fixture.layout, fixture.style);
  ASSERT_EQ(fixture.style.ColumnMinWidths().size(), 2u);
  EXPECT_NEAR(fixture.style.ColumnMinWidths()[0]->ToPoints(), 11.8, 1e-4);
  EXPECT_NEAR(fixture.style.ColumnWidths()[0]->ToPoints(), 11.8, 1e-4);     // a fixed 8 pt grows
  EXPECT_NEAR(fixture.style.ColumnMaxWidths()[1]->ToPoints(), 11.8, 1e-4);  // so does a maximum
  // Two columns of 11.8 pt need 23.6 pt, so the table maximum of 20 pt is raised along with them.
  EXPECT_NEAR(fixture.style.MaxWidth()->ToPoints(), 23.6, 1e-4);

  // A cell spanning both columns needs nothing of either.
  auto document = word::fixture::LoadBody(
      testing::Table("", {160, 160}, {testing::Cell("<w:gridSpan w:val=\"2\"/>")}) + "<w:p/>");
  word::WordTable table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl),
                        true, false);
  TableLayoutCache cache;
  pdf::PdfTableStyle style;
  ApplyNativeCellMarginMinimumWidths(cache.GetLayout(table, 0), style);
  EXPECT_TRUE(style.ColumnMinWidths().empty());
}

TEST(NativeTableRowMargins, MaximumWidthHoldsTheSumOfTheMinimums) {
  RowFixture fixture("", {400, 400, 400});
  // These minimums are set before the call and exceed the 20 pt grid columns. They have to be kept
  // and added up: 3 × 40 = 120 pt, which lifts the maximum of 100.
  fixture.style.SetColumnMinWidths({Points(40), Points(40), Points(40)});
  fixture.style.SetMaxWidth(Points(100));
  ApplyNativeCellMarginMinimumWidths(fixture.layout, fixture.style);
  EXPECT_NEAR(fixture.style.MaxWidth()->ToPoints(), 120, 1e-4);
}

}  // namespace
}  // namespace native_table_row_margins_test
}  // namespace marlune::convert
