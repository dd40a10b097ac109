/*
 * Checks the step that turns a table, a style and an available width into fixed column widths, row
 * heights, a corner radius and the list of cells whose blocks flow. Each test builds a layout
 * context and a style, then reads the prepared geometry. The geometry refers back to the caller's
 * table and hands out views into its own rows, so lifetimes matter. Replacing the rows must also
 * renew the list of flowing cells, because its entries refer to the layouts held by those rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"

using namespace tabletest;

namespace table_geometry_test {

namespace {

// Another test of a unity batch may bring a Pt of its own.
using pdftest::Pt;

// Fixes the default font size at 10 pt for every test here. With no argument the token is a
// default one, which does not stop the layout.
std::unique_ptr<LayoutContext> Context(marlune::core::CancellationToken cancellation = {}) {
  auto options = std::make_shared<PdfCreateOptions>();
  options->SetDefaultFontSize(Pt(10));
  LayoutContextInputs inputs;
  inputs.Options = options;
  inputs.Cancellation = cancellation;
  return std::make_unique<LayoutContext>(std::move(inputs));
}

// The style is returned as non-const so that a test can go on setting it up before building a
// table from it.
PdfTableStylePtr RoundedStyle(double radius) {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetCornerRadius(Pt(radius));
  return style;
}

}  // namespace

TEST(TableGeometry, LimitsTheCornerRadiusByTheEdgesItRounds) {
  struct Case {
    double Radius;
    std::vector<double> Columns;
    bool Top, Bottom;
    double Expected;
  };
  const std::vector<double> rows{30, 8};
  // The radius is capped at half of each edge it touches. With the bottom rounded, the 8 pt last
  // row gives 4; with only the top, the 30 pt first row allows 15 and the wanted 6 stays. The
  // outer columns limit it in either case: 5 / 2 = 2.5 on the left and 7 / 2 = 3.5 on the right.
  for (const Case& c : {Case{6, {100, 100}, false, true, 4}, Case{6, {100, 100}, false, false, 6},
                        Case{6, {100, 100}, true, false, 6}, Case{6, {5, 100}, false, false, 2.5},
                        Case{6, {100, 7}, false, false, 3.5}, Case{0, {100, 100}, true, true, 0}}) {
    EXPECT_DOUBLE_EQ(ResolveTableCornerRadius(*RoundedStyle(c.Radius), 200, c.Columns, rows, c.Top, c.Bottom),
                     c.Expected)
        << c.Radius << " " << c.Columns[0] << " " << c.Top << c.Bottom;
  }
  // Without columns or rows only the table width limits it.
  EXPECT_DOUBLE_EQ(ResolveTableCornerRadius(*RoundedStyle(6), 10, {}, {}, true, true), 5);
  EXPECT_EQ(MapTableCellAlignment(static_cast<PdfAlign>(3)), PdfAlign::Left);
}

TEST(TableGeometry, FixesColumnsRowsAndRadiusForTheWidth) {
  const auto context = Context();
  auto style = RoundedStyle(6);
  style->SetHeaderRowCount(0);
  // The open column takes what the fixed one leaves: 200 - 50 = 150.
  style->SetColumnWidths({Pt(50), std::nullopt});
  style->SetFixedRowHeights({std::nullopt, Pt(8)});
  const auto table = TextTable({{u"Kod", u"Aciklama"}, {u"1", u"2"}}, style);
  const PreparedTableGeometry geometry =
      PrepareTableGeometry(*context, *table, table->Style(), 200, true, true);
  // The geometry keeps a plain pointer to the caller's table, so the table has to outlive it.
  EXPECT_EQ(geometry.Table, table.get());
  EXPECT_EQ(geometry.ColumnWidths, (std::vector<double>{50, 150}));
  EXPECT_DOUBLE_EQ(geometry.TableWidth, 200);
  EXPECT_EQ(geometry.Rows.RowCount(), 2);
  EXPECT_DOUBLE_EQ(geometry.Rows.Heights[1], 8);
  // The last row is fixed at 8 pt, so rounding the bottom caps the radius at 4; the next call
  // leaves the bottom square and gets the full 6.
  EXPECT_DOUBLE_EQ(geometry.CornerRadius, 4);
  EXPECT_DOUBLE_EQ(PrepareTableGeometry(*context, *table, table->Style(), 200, true, false).CornerRadius, 6);
  const PreparedTableRowsView view = geometry.RowsView();
  // The view points at the rows inside the geometry and is valid only while that object lives and
  // stays in place.
  EXPECT_EQ(view.Rows, &geometry.Rows);
  EXPECT_EQ(view.ColumnCount, 2);

  // A relative width is made absolute for the width given.
  auto relative = std::static_pointer_cast<PdfTableStyle>(style->Clone());
  // The fixed widths and heights copied by the clone are cleared, so the fraction alone sets the
  // width: 0.5 * 300 = 150.
  relative->SetColumnWidths({});
  relative->SetFixedRowHeights({});
  relative->PreferredWidthFraction = 0.5;
  const auto half = TextTable({{u"a", u"b"}}, relative);
  const PreparedTableGeometry narrow = PrepareTableGeometry(*context, *half, half->Style(), 300, true, true);
  EXPECT_DOUBLE_EQ(narrow.TableWidth, 150);
  // The resolved width goes into another style object, so the table's own style can serve again
  // for a different width.
  EXPECT_NE(narrow.Style, half->Style());

  // Validation and cancellation stop it.
  auto bad = std::static_pointer_cast<PdfTableStyle>(style->Clone());
  // A caption made only of blanks is refused with an argument error.
  bad->Caption = u"  ";
  const auto refused = TextTable({{u"a", u"b"}, {u"c", u"d"}}, bad);
  EXPECT_THROW(PrepareTableGeometry(*context, *refused, refused->Style(), 200, true, true),
               marlune::core::ArgumentError);
  marlune::core::CancellationSource source;
  // The source is cancelled before the context is built, so the layout meets a token that is
  // already cancelled.
  source.Cancel();
  const auto cancelled = Context(source.Token());
  EXPECT_THROW(PrepareTableGeometry(*cancelled, *table, table->Style(), 200, true, true),
               marlune::core::OperationCanceledError);
}

// The cells whose blocks flow in order are kept by row with their column
// and content width; a plain table keeps none. A table laid out again as a
// continuation keeps those of its new rows.
TEST(TableGeometry, KeepsTheCellsWhoseBlocksFlowByRow) {
  const auto context = Context();
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(0);
  style->SetCellPaddingX(Pt(2));
  style->SetColumnWidths({Pt(60), Pt(100)});
  const auto plain = TextTable({{u"a", u"b"}, {u"c", u"d"}}, style);
  EXPECT_TRUE(
      PrepareTableGeometry(*context, *plain, plain->Style(), 160, false, false).ContainedCells.empty());

  const PdfRunList runs{Text(u"inner")};
  PdfTableCell::Parameters parameters;
  parameters.Blocks = {std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr)};
  // The only cell built from blocks sits in row 1, column 1; the other three hold plain text.
  const PdfTableRows rows{{Cell(u"a"), Cell(u"b")}, {Cell(u"c"), std::make_shared<PdfTableCell>(parameters)}};
  const auto table = Table(rows, style);
  PreparedTableGeometry geometry = PrepareTableGeometry(*context, *table, table->Style(), 160, false, false);
  // This has to be an assertion that ends the test, since begin() is dereferenced next.
  ASSERT_EQ(geometry.ContainedCells.size(), 1u);
  const auto& [row, cells] = *geometry.ContainedCells.begin();
  EXPECT_EQ(row, 1);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].Column, 1);
  ASSERT_NE(cells[0].Cell, nullptr);
  EXPECT_EQ(cells[0].Cell->Column, 1);
  // The 100 pt column loses the 2 pt padding on both sides: 100 - 2 * 2 = 96.
  EXPECT_DOUBLE_EQ(cells[0].ContentWidth(), 96);
  // The kept cell refers to the very flow object of the row layout, not to a copy.
  EXPECT_EQ(cells[0].Flow.get(), geometry.Rows.CellLayout(1, 1).Contained());

  // The argument is a separate copy of the current rows, complete before they are replaced.
  // Afterwards the entry must refer to the layout in the new rows; one left over from the old rows
  // would fail the pointer check.
  geometry.SetRows(PreparedFlowTableRows(geometry.Rows));
  EXPECT_EQ(geometry.ContainedCells.at(1).front().Flow.get(), geometry.Rows.CellLayout(1, 1).Contained());
  // These rows have no flowing cell, so the entry for row 1 must go and not linger from the
  // earlier rows.
  geometry.SetRows(PrepareTableGeometry(*context, *plain, plain->Style(), 160, false, false).Rows);
  EXPECT_TRUE(geometry.ContainedCells.empty());
}

}  // namespace table_geometry_test
