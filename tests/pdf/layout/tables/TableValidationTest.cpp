/*
 * Pins down which table styles and merged cells are refused, with the exact message, and how a
 * column layout drops padding that a narrow cell cannot hold. The validators are called for their
 * exceptions, so a bare call is itself a check: a throw there fails the test, while refusals go
 * through a helper that compares the text. Several cases pair an accepted value with one just past
 * the limit. The last test reuses one layout request, so the table and frame width set last are
 * the ones in force.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/TableValidation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"

using namespace tabletest;

namespace table_validation_test {

namespace {

// Exceptions of unrelated types are not caught here, so they escape and fail the calling test. The
// whole text must match, so rewording a message in the validators means changing it in these tests
// too.
void ExpectRefused(const std::function<void()>& check, const std::string& message) {
  try {
    check();
    ADD_FAILURE() << "no error: " << message;
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_EQ(error.what(), message);
  }
}

// An empty entry stays empty instead of becoming zero, and later entries keep their positions:
// {nullopt, nullopt, 10} sets index 2 alone.
std::vector<std::optional<marlune::core::OfficeLength>> Widths(
    const std::vector<std::optional<double>>& points) {
  std::vector<std::optional<marlune::core::OfficeLength>> lengths;
  for (const auto& p : points) lengths.push_back(p ? std::optional(Pt(*p)) : std::nullopt);
  return lengths;
}

}  // namespace

TEST(TableValidation, RefusesStylesThatDoNotFitTheGrid) {
  const auto table = TextTable({{u"a", u"b"}, {u"c", u"d"}});
  PdfTableStyle style;
  // Two header rows exactly fill a two-row table and pass. One footer row more makes 2 + 1 = 3,
  // over the limit, although neither count exceeds it alone.
  style.SetHeaderRowCount(2);
  ValidateTableRoleRowCounts(style, 2);
  style.SetFooterRowCount(1);
  ExpectRefused([&] { ValidateTableRoleRowCounts(style, 2); },
                "Table header and footer row counts cannot exceed the table row count.");
  PdfTableStyle repeats;
  // The header count is left at its default here, which is below 2, so the repeat count is refused
  // even though the table itself has two rows.
  repeats.SetRepeatHeaderRowCount(2);
  ExpectRefused([&] { ValidateTableRoleRowCounts(repeats, 2); },
                "Table repeating header row count cannot exceed the table header row count.");

  PdfTableStyle columns;
  // Three entries pass for two columns because the one beyond the grid is empty. Alignments have
  // no empty entry, so a third one is refused.
  columns.SetColumnWidths(Widths({10, std::nullopt, std::nullopt}));
  ValidateTableColumnStyleBounds(columns, 2);
  columns.SetAlignments({PdfAlign::Left, PdfAlign::Left, PdfAlign::Left});
  ExpectRefused([&] { ValidateTableColumnStyleBounds(columns, 2); },
                "Table column alignments must fit inside the table grid.");
  PdfTableStyle cells;
  // Coordinates are zero-based row and column. In this 2 x 2 table {0, 2} is one column too far,
  // {2, 0} below is one row too far, and {1, 1} is the last cell that fits.
  cells.SetCellFills({{{0, 2}, marlune::core::OfficeColor(0, 0, 0)}});
  ExpectRefused([&] { ValidateTableCellStyleCoordinates(cells, *table, 2); },
                "Table cell fill coordinates must fit inside the table grid.");
  PdfTableStyle bars;
  bars.SetCellDataBars({{{2, 0}, std::make_shared<PdfTableCellDataBar>()}});
  ExpectRefused([&] { ValidateTableCellStyleCoordinates(bars, *table, 2); },
                "Table cell data bar coordinates must fit inside the table grid.");
  PdfTableStyle icons;
  icons.SetCellIcons({{{1, 1}, std::make_shared<PdfTableCellIcon>()}});
  ValidateTableCellStyleCoordinates(icons, *table, 2);
  icons.SetCellIcons({{{0, 2}, std::make_shared<PdfTableCellIcon>()}});
  ExpectRefused([&] { ValidateTableCellStyleCoordinates(icons, *table, 2); },
                "Table cell icon coordinates must fit inside the table grid.");
  PdfTableStyle rows;
  rows.SetFixedRowHeights(Widths({std::nullopt, std::nullopt, 10}));
  ExpectRefused([&] { ValidateTableRowStyleBounds(rows, 2); },
                "Table fixed row heights must fit inside the table grid.");
}

TEST(TableValidation, KeepsMergedCellsOnTheirSideOfTheHeader) {
  // Cell "a" covers rows 0 and 1 of column 0, so "c" lands in column 1 and row 2 starts afresh.
  // The role pairs below are the header row count and the index of the first footer row.
  const auto crossing = Table({{Cell(u"a", 1, 2), Cell(u"b")}, {Cell(u"c")}, {Cell(u"d"), Cell(u"e")}});
  ExpectRefused(
      [&] {
        // With one header row the boundary runs between rows 0 and 1, right through "a".
        ValidateTableRowSpansWithinRoleBoundaries(*crossing, 2, {1, 3});
      },
      "Table cell row span cannot cross the table header boundary.");
  // Both rows of "a" are now header rows, so the span ends exactly on the boundary and is
  // accepted.
  ValidateTableRowSpansWithinRoleBoundaries(*crossing, 2, {2, 3});
  ExpectRefused(
      [&] {
        // The footer starts at row 1 while "a" starts in row 0, so the span enters it from the
        // body.
        ValidateTableRowSpansWithinRoleBoundaries(*crossing, 2, {0, 1});
      },
      "Table cell row span cannot cross the table footer boundary.");
}

TEST(TableValidation, ChecksAFlowTableInOrder) {
  auto style = std::make_shared<PdfTableStyle>();
  const auto table = TextTable({{u"a"}});
  ValidateFlowTable(*table, *style, 1);
  style->Caption = u"  ";
  ExpectRefused([&] { ValidateFlowTable(*table, *style, 1); },
                "Table caption cannot be empty or whitespace.");
  // The caption comes before the role row counts.
  style->SetHeaderRowCount(3);
  ExpectRefused([&] { ValidateFlowTable(*table, *style, 1); },
                "Table caption cannot be empty or whitespace.");
  style->Caption = u"Tablo 1";
  ExpectRefused([&] { ValidateFlowTable(*table, *style, 1); },
                "Table header row count cannot exceed the table row count.");
}

TEST(TableValidation, RelievesTooNarrowCellsOnTheLayoutsOwnCopy) {
  auto style = std::make_shared<PdfTableStyle>();
  style->ShrinkPaddingForNarrowCells = true;
  const auto table = TextTable({{u"a", u"b"}}, style);
  PdfCreateOptions options;
  options.SetDefaultTableStyle(style);
  TableColumnLayoutRequest request;
  request.Table = table.get();
  request.Options = &options;
  request.ColumnCount = 2;
  // The request is captured by reference, so assigning another table to it between calls changes
  // what the next call lays out. The working style is passed by reference too, because the layout
  // may point it at a relieved copy.
  const auto resolve = [&](double frameWidth, PdfTableStyleView& working) {
    request.FrameWidth = frameWidth;
    return ResolveTableColumnLayout(request, working);
  };
  // Two 6 pt columns cannot hold 4 + 4 pt of padding: this layout relieves them.
  PdfTableStyleView narrow = table->Style();
  EXPECT_DOUBLE_EQ(resolve(12, narrow).ColumnWidths[0], 6);
  EXPECT_NE(narrow, table->Style());
  EXPECT_DOUBLE_EQ(GetTableCellPaddingLeft(*narrow, 0, 0), 0);
  // The block's and the options' styles stay as they were, and the same
  // table laid out wider keeps its paddings.
  EXPECT_TRUE(table->Style()->CellPaddings().empty());
  // This table has no style of its own, so the options' default style is the one at risk of being
  // changed by the relief.
  const auto unstyled = TextTable({{u"a", u"b"}});
  request.Table = unstyled.get();
  PdfTableStyleView shared = options.DefaultTableStyleSnapshot();
  resolve(12, shared);
  EXPECT_NE(shared, options.DefaultTableStyleSnapshot());
  EXPECT_TRUE(options.DefaultTableStyleSnapshot()->CellPaddings().empty());
  request.Table = table.get();
  PdfTableStyleView wide = table->Style();
  // At 300 pt the two columns have ample room for 4 + 4 pt of padding, so the view is left
  // pointing at the table's own style.
  resolve(300, wide);
  EXPECT_EQ(wide, table->Style());
  EXPECT_DOUBLE_EQ(GetTableCellPaddingLeft(*wide, 0, 0), 4);

  // Without relief, or with a column narrower than 0.001 pt, the cell is refused.
  style->SetColumnWidths(Widths({0.0009, 100}));
  const auto thin = TextTable({{u"a", u"b"}}, style);
  request.Table = thin.get();
  PdfTableStyleView thinStyle = thin->Style();
  ExpectRefused([&] { resolve(300, thinStyle); },
                "Table horizontal cell padding must leave a positive text width.");
  // Clearing the widths brings back two 6 pt columns, so the missing relief is now what causes the
  // refusal.
  style->SetColumnWidths({});
  style->ShrinkPaddingForNarrowCells = false;
  const auto strict = TextTable({{u"a", u"b"}}, style);
  request.Table = strict.get();
  PdfTableStyleView strictStyle = strict->Style();
  ExpectRefused([&] { resolve(12, strictStyle); },
                "Table horizontal cell padding must leave a positive text width.");
}

}  // namespace table_validation_test
