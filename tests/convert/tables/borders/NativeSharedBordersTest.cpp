/*
 * Converts small tables and checks which of two neighbouring cells still paints the edge they
 * share. Table and Cell make the XML, BuildTable runs the conversion, and BorderAt and Paints read
 * the result out of the style's cell border map. The size case instead calls
 * ReconcileNativeSharedBorders itself on a layout made by hand, since it needs grids too large to
 * write as XML. PaintSharedBordersOnce on the style tells whether the shared edges were
 * reconciled.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/borders/NativeSharedBorders.h"
#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/Errors.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {
namespace native_shared_borders_test {
namespace {

using Edge = pdf::PdfCellBorderEdge;
using testing::Cell;
using testing::Table;

// Gives every cell side a line from the table, 4 eighths of a point (0.5 pt) wide. A side that a
// cell lacks in a result was therefore taken away by a cell's own setting or by its neighbour's.
const std::string kGrid =
    "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/><w:bottom "
    "w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" "
    "w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>";

// Sides written in the cell's own properties count as declared, which ranks them above the ones
// from kGrid.
std::string Borders(const std::string& sides) {
  return "<w:tcBorders>" + sides + "</w:tcBorders>";
}

// The key is the zero-based grid position. A position without an entry throws from at(), and the
// reference points into built, which has to outlive it.
const pdf::PdfCellBorder& BorderAt(const testing::BuiltTable& built, std::int32_t row, std::int32_t column) {
  return *built.Style().CellBorders().at({row, column});
}

// A side can be invisible in two ways: it is not shown at all, or it is shown but has nothing to
// render. Both count as not painting.
bool Paints(const pdf::PdfCellBorder& border, Edge side) {
  const pdf::PdfCellBorderSide* shown = border.ShownSide(side);
  return shown != nullptr && shown->IsRenderable();
}

TEST(NativeSharedBorders, ANilSideHidesTheNeighboursFacingSide) {
  const auto built = testing::BuildTable(
      Table(kGrid, {2000, 2000},
            {Cell(Borders("<w:right w:val=\"nil\"/>"), "a") + Cell("", "b"), Cell("", "c") + Cell("", "d")}));
  EXPECT_FALSE(Paints(BorderAt(built, 0, 0), Edge::Right));
  EXPECT_FALSE(Paints(BorderAt(built, 0, 1), Edge::Left));
  // Row 1 has no nil side, so hiding stays confined to the row that asked for it.
  EXPECT_TRUE(Paints(BorderAt(built, 1, 1), Edge::Left));
  EXPECT_TRUE(built.Style().PaintSharedBordersOnce);
}

// A nil side yields to the side its neighbour draws itself, on either hand.
TEST(NativeSharedBorders, ANilSideKeepsTheFacingSideTheNeighbourDeclares) {
  // The tail of an edge element: the cases put the opening name, left or right, in front of it.
  const std::string single = "w:val=\"single\" w:sz=\"8\"/>";
  struct Case {
    const char* name;
    std::string first, second;
    Edge kept;
  } const cases[] = {
      {"nil right, single left", Borders("<w:right w:val=\"nil\"/>"), Borders("<w:left " + single),
       Edge::Left},
      {"single right, nil left", Borders("<w:right " + single), Borders("<w:left w:val=\"nil\"/>"),
       Edge::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table has no borders of its own, so the two facing cell sides are the whole input.
    const auto built =
        testing::BuildTable(Table("", {2000, 2000}, {Cell(c.first, "a") + Cell(c.second, "b")}));
    // Left belongs to the second cell and Right to the first. Exactly one of the two may paint,
    // hence the negated second check.
    const bool leftDrawn = c.kept == Edge::Left;
    EXPECT_EQ(Paints(BorderAt(built, 0, 1), Edge::Left), leftDrawn);
    EXPECT_EQ(Paints(BorderAt(built, 0, 0), Edge::Right), !leftDrawn);
  }
}

// The second cell covers rows 0 to 2, but the nil side faces it in row 0 alone. Dropping its whole
// left side would also lose the line beside "c" and "e".
TEST(NativeSharedBorders, ANeighbourSpanningRowsLosesOnlyTheFacingSegment) {
  const std::string restart = "<w:vMerge w:val=\"restart\"/>";
  const auto built =
      testing::BuildTable(Table(kGrid, {2000, 2000},
                                {Cell(Borders("<w:right w:val=\"nil\"/>"), "a") + Cell(restart, "b"),
                                 Cell("", "c") + Cell("<w:vMerge/>"), Cell("", "e") + Cell("<w:vMerge/>")}));
  const pdf::PdfCellBorder& merged = BorderAt(built, 0, 1);
  // The side as a whole stays painted, and the gap is recorded as segment 0, the stretch beside
  // row 0.
  EXPECT_TRUE(Paints(merged, Edge::Left));
  EXPECT_EQ(merged.HiddenLeftSegments, pdf::PdfCellBorderSegments{0});
}

TEST(NativeSharedBorders, ADeclaredSideWinsOverATableSideUnlessBothAreDeclared) {
  const std::string red = "<w:right w:val=\"single\" w:sz=\"12\" w:color=\"FF0000\"/>";
  const std::string blue = "<w:left w:val=\"single\" w:sz=\"12\" w:color=\"0000FF\"/>";
  struct Case {
    const char* name;
    std::string neighbour;
    bool neighbourPaints;
  } const cases[] = {
      {"table side only", "", false},
      {"declared too", Borders(blue), true},
  };
  // In the first case the neighbour's left line comes from kGrid and gives way to the red one. In
  // the second both cells declare a side, and both remain.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto built =
        testing::BuildTable(Table(kGrid, {2000, 2000}, {Cell(Borders(red), "a") + Cell(c.neighbour, "b")}));
    EXPECT_TRUE(Paints(BorderAt(built, 0, 0), Edge::Right));
    EXPECT_EQ(Paints(BorderAt(built, 0, 1), Edge::Left), c.neighbourPaints);
  }
}

// Horizontal edges keep a priority next to the line itself: nil gives ExplicitNone, a declared
// line gives Specified. The top of row 1 has a line from kGrid, yet it is Unspecified because the
// cell says nothing about it.
TEST(NativeSharedBorders, TopAndBottomCarryHowStronglyTheyWereDeclared) {
  const auto built = testing::BuildTable(Table(
      kGrid, {2000},
      {Cell(Borders("<w:top w:val=\"nil\"/><w:bottom w:val=\"double\" w:sz=\"4\"/>"), "a"), Cell("", "b")}));
  EXPECT_EQ(BorderAt(built, 0, 0).TopPriority, pdf::PdfCellBorderPriority::ExplicitNone);
  EXPECT_EQ(BorderAt(built, 0, 0).BottomPriority, pdf::PdfCellBorderPriority::Specified);
  EXPECT_EQ(BorderAt(built, 1, 0).TopPriority, pdf::PdfCellBorderPriority::Unspecified);
}

// With cell spacing the neighbours have no edge in common, so the nil side of "a" leaves the left
// side of "b" alone.
TEST(NativeSharedBorders, SeparateBordersAreNotReconciled) {
  const auto built =
      testing::BuildTable(Table("<w:tblCellSpacing w:w=\"20\" w:type=\"dxa\"/>" + kGrid, {2000, 2000},
                                {Cell(Borders("<w:right w:val=\"nil\"/>"), "a") + Cell("", "b")}));
  EXPECT_TRUE(Paints(BorderAt(built, 0, 1), Edge::Left));
  EXPECT_FALSE(built.Style().PaintSharedBordersOnce);
}

// A grid of rows each one cell wide and span columns across.
NativeTableLayout WideLayout(std::int32_t rows, std::int32_t span) {
  // The number of grid positions is rows times span while the number of cells is just rows, so a
  // huge grid stays cheap to build.
  NativeTableLayout layout;
  layout.ColumnWidths.assign(static_cast<std::size_t>(span), 10.0f);
  for (std::int32_t r = 0; r < rows; ++r) {
    NativeTableCellPlacement cell;
    cell.Row = r;
    cell.ColumnSpan = span;
    layout.Rows.push_back({cell});
    // Zero start columns and end gaps make each row fill the grid from its first column to its
    // last.
    layout.RowStartColumns.push_back(0);
    layout.RowEndGaps.push_back(0);
  }
  return layout;
}

TEST(NativeSharedBorders, LargeGridsKeepTheirBordersOrFailWhenTheyHideSides) {
  const auto built =
      testing::BuildTable(Table(kGrid, {2000}, {Cell(Borders("<w:top w:val=\"single\"/>"), "a")}));
  // The map holds a pointer to the borders of a cell in built, so built has to stay alive through
  // the calls below.
  const NativeDirectCellBorders direct = {{{0, 0}, &built.Facade->Cells().front()->Borders()}};
  const NativeTableStyleDefaults defaults;
  // Makes a style with a single entry at row 0, column 0, whose top side is either left unset or
  // explicitly hidden.
  const auto withBorder = [](bool hidden) {
    pdf::PdfTableStyle style;
    auto border = std::make_shared<pdf::PdfCellBorder>();
    if (hidden) border->Top = NativeHiddenCellBorderSide();
    style.SetCellBorders({{{0, 0}, border}});
    return style;
  };
  {
    WordPdfExportOptions options;
    pdf::PdfTableStyle style = withBorder(false);
    // 600 × 500 is 300,000 positions, too many to reconcile. As no side is hidden here, the call
    // keeps the borders as they are, adds one warning and leaves the flag off.
    ReconcileNativeSharedBorders(0x4A0, WideLayout(600, 500), &options, direct, defaults, style);
    ASSERT_EQ(options.ExportWarnings.size(), 1u);
    EXPECT_EQ(options.ExportWarnings[0].Code(), "native-table-border-conflict-approximation");
    EXPECT_FALSE(style.PaintSharedBordersOnce);
  }
  {
    pdf::PdfTableStyle style = withBorder(true);
    // The same grid with a hidden side is an error and not a warning. No options are passed, so
    // there would be no list to put a warning in.
    EXPECT_THROW(ReconcileNativeSharedBorders(0x4A0, WideLayout(600, 500), nullptr, {}, defaults, style),
                 core::InvalidDataError);
  }
  {
    pdf::PdfTableStyle style = withBorder(true);
    // 512 × 512 is 262,144 positions and still goes through, hidden side included. The limit thus
    // lies at or above this and below 300,000.
    ReconcileNativeSharedBorders(0x4A0, WideLayout(512, 512), nullptr, {}, defaults, style);
    EXPECT_TRUE(style.PaintSharedBordersOnce);
  }
}

}  // namespace
}  // namespace native_shared_borders_test
}  // namespace marlune::convert
