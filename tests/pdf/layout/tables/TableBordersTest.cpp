/*
 * Checks how borders set on single cells change paddings, row outsets, clip frames and the PDF
 * operators that are drawn. A style is first prepared against its table, which gives a separate
 * style when borders need work, and the padding getters then read that prepared style. A page
 * break adds a second step that takes the prepared style and the first row of the new page. Cell
 * keys and getter arguments are in row, column order, and lengths are in points.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/layout/tables/PdfTableStyles.h"
#include "pdf/layout/tables/TableBorderGeometry.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/TableGridPainting.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"

using namespace tabletest;
using marlune::core::OfficeColor;

namespace table_borders_test {

namespace {

// Another test of a unity batch may bring a Pt of its own.
using pdftest::Pt;

// Makes a new black side on each call, so two borders share a side only when a test puts the same
// border object in both cells. The line style is left at its default unless a double line is asked
// for.
PdfCellBorderSidePtr Side(double width, bool isDouble = false) {
  auto side = std::make_shared<PdfCellBorderSide>();
  side->SetWidth(Pt(width));
  side->Color = OfficeColor(0, 0, 0);
  if (isDouble) side->LineStyle = PdfCellBorderLineStyle::Double;
  return side;
}

// The search moves on by one character after a hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(TableBorders, ClearsOwnDoubleBordersSplitBetweenCells) {
  auto border = std::make_shared<PdfCellBorder>();
  border->Top = Side(1, true);
  auto style = std::make_shared<PdfTableStyle>();
  style->SetCellBorders({{{0, 0}, border}, {{1, 0}, border}});
  const auto table = TextTable({{u"a"}, {u"b"}}, style);
  const PdfTableStyleView prepared = PreparePairedTableBorders(*table, table->Style());
  ASSERT_NE(prepared, table->Style());
  EXPECT_TRUE(prepared->BordersPaired);
  // Below a cell the pair straddles the line: 0.5 + 1; on the first row it
  // lies inside: 0.5 + 2.
  EXPECT_DOUBLE_EQ(GetTablePairedBorderClearance(*prepared, 1, 0, PdfCellBorderEdge::Top), 1.5);
  EXPECT_DOUBLE_EQ(GetTablePairedBorderClearance(*prepared, 0, 0, PdfCellBorderEdge::Top), 2.5);
  // The split side reaches into the cell above: its bottom padding clears it.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingBottom(*prepared, 0, 0), 2);
  // Only row 1 has a border of its own here, so it is the neighbour's side that raises the padding
  // of row 0.
  auto thin = std::make_shared<PdfTableStyle>();
  thin->SetCellPaddingY(Pt(0.5));
  thin->SetCellBorders({{{1, 0}, border}});
  const auto close = TextTable({{u"a"}, {u"b"}}, thin);
  // Reach 0.5 + 1: the cell above's 0.5 pt padding is raised to it.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingBottom(*PreparePairedTableBorders(*close, close->Style()), 0, 0), 1.5);
  // The source style is left as it was, and a prepared style passes unchanged.
  EXPECT_FALSE(table->Style()->CellBorders().at({1, 0})->Top->ExtendsOutward);
  EXPECT_EQ(PreparePairedTableBorders(*table, prepared), prepared);
  // With no cell borders of its own the style comes back as the same pointer, not as an equal
  // copy.
  const auto plain = TextTable({{u"a"}}, std::make_shared<PdfTableStyle>());
  EXPECT_EQ(PreparePairedTableBorders(*plain, plain->Style()), plain->Style());
}

TEST(TableBorders, PadsCollapsedRowsByTheirOwnBorders) {
  // A two-column cell in row 1 with a 2 pt top whose second segment is hidden.
  auto spanning = std::make_shared<PdfCellBorder>();
  spanning->Top = Side(2);
  // Segments are numbered from the cell's own first column, so 1 hides the stroke over the second
  // column and leaves the 2 pt line over the first.
  spanning->HiddenTopSegments = {1};
  auto style = std::make_shared<PdfTableStyle>();
  style->CollapseBorders = true;
  style->SetCellBorders({{{1, 0}, spanning}});
  const auto table = Table({{Cell(u"a"), Cell(u"b")}, {Cell(u"c", 2)}}, style);
  const PdfTableStyleView prepared = PreparePairedTableBorders(*table, table->Style());
  // The first column's cell above clears the stroke (reach 1 pt); the
  // second keeps half the table border width.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingBottom(*prepared, 0, 0), 3);
  // Half of the 0.5 pt table border plus the 2 pt cell padding gives 2.25; under the visible
  // stroke it was 2 / 2 + 2 = 3.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingBottom(*prepared, 0, 1), 2.25);
  EXPECT_DOUBLE_EQ(GetTableCellPaddingTop(*prepared, 1, 0), 3);
  // Collapsing is already worked into the prepared paddings, and the flag is off there. The
  // outsets below are therefore taken from the table's own style, where it was set.
  EXPECT_FALSE(prepared->CollapseBorders);

  // Outsets: half the table border everywhere, own sides by their half width.
  const auto outsets = MeasureTableCellBorderFlowOutsets(*table, table->Style());
  // There is one entry per row. The bottom of row 0 stays at 0.25 although row 1 has a thicker
  // top, because a side counts for the row that owns it: 2 / 2 = 1 for the top of row 1.
  ASSERT_EQ(outsets.size(), 2u);
  EXPECT_DOUBLE_EQ(outsets[0].Top, 0.25);
  EXPECT_DOUBLE_EQ(outsets[0].Bottom, 0.25);
  EXPECT_DOUBLE_EQ(outsets[1].Top, 1);
  auto doubled = std::make_shared<PdfCellBorder>();
  doubled->Bottom = Side(1, true);
  auto pairStyle = std::make_shared<PdfTableStyle>();
  pairStyle->SetCellBorders({{{0, 0}, doubled}});
  const auto pairTable = TextTable({{u"a"}, {u"b"}}, pairStyle);
  // Split below a cell: pair outset 1 + half the width.
  EXPECT_DOUBLE_EQ(MeasureTableCellBorderFlowOutsets(*pairTable, pairTable->Style())[0].Bottom, 1.5);
}

TEST(TableBorders, RepaysOwnTopBordersOnAContinuationPage) {
  auto thick = std::make_shared<PdfCellBorder>();
  thick->Top = Side(2);
  thick->Bottom = Side(4);
  auto style = std::make_shared<PdfTableStyle>();
  style->CollapseBorders = true;
  // With no header rows there is no repeated row above row 2 on the new page, so only its own top
  // is left to clear.
  style->SetHeaderRowCount(0);
  style->SetCellBorders({{{0, 0}, thick}, {{1, 0}, thick}, {{2, 0}, thick}});
  const auto table = TextTable({{u"a"}, {u"b"}, {u"c"}}, style);
  const PdfTableStyleView prepared = PreparePairedTableBorders(*table, table->Style());
  // Row 2 clears the 4 pt bottom of the row above: 2 + 2.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingTop(*prepared, 2, 0), 4);
  // On a new page only its own 2 pt top counts: 2 + 1.
  const PdfTableStyleView continued = PrepareTableBorderContinuation(*table, prepared, 2);
  EXPECT_DOUBLE_EQ(GetTableCellPaddingTop(*continued, 2, 0), 3);
  // The continuation works on a style of its own; the prepared one must keep its value of 4.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingTop(*prepared, 2, 0), 4);
  // Starting at row 0 continues nothing, so the same pointer is returned.
  EXPECT_EQ(PrepareTableBorderContinuation(*table, prepared, 0), prepared);
}

TEST(TableBorders, CutsSpanFragmentsAndClipsInkInsideInsetBorders) {
  PdfCellBorder border;
  border.Top = Side(1);
  border.HiddenTopSegments = {0};
  border.HiddenLeftSegments = {1, 2, 4};
  // Hidden left segments are renumbered from the start of the fragment. Here that is a shift of
  // one: 1 and 2 become 0 and 1, and 4 lies outside and is dropped. The cell's own top side is not
  // reused, and its hidden segments go with it.
  const auto fragment = PrepareTableSpanFragmentBorder(border, {3, 4, 5}, true, false);
  EXPECT_TRUE(fragment->HiddenTopSegments.empty());
  EXPECT_NE(fragment->Top, border.Top);
  EXPECT_EQ(fragment->HiddenLeftSegments, (PdfCellBorderSegments{0, 1}));

  auto inset = std::make_shared<PdfCellBorder>();
  inset->InsetIntoCell = true;
  inset->Left = Side(2);
  PdfTableStyle style;
  style.ClipCellContent = true;
  style.SetCellBorders({{{0, 0}, inset}});
  // The 2 pt left side moves X from 10 to 12. The three edges without a side of their own each
  // give up the 0.5 pt table border, so the height loses 0.5 at the top and 0.5 at the bottom.
  const PdfPaintBox clip = GetTableCellInkClipFrame(style, 0, 0, {10, 20, 100, 50});
  EXPECT_DOUBLE_EQ(clip.X, 12);
  EXPECT_DOUBLE_EQ(clip.Width, 100 - 2 - 0.5);
  EXPECT_DOUBLE_EQ(clip.Height, 50 - 1);
  // The neighbour has no inset border, so its frame keeps the full width even though clipping is
  // on.
  EXPECT_DOUBLE_EQ(GetTableCellInkClipFrame(style, 0, 1, {10, 20, 100, 50}).Width, 100);
}

TEST(TableBorders, FillsRowsAroundSkippedColumns) {
  const std::vector<double> widths(5, 20);
  std::vector<bool> skipped{false, false, true, true, false};
  std::string content;
  // The run holds pointers to both vectors, so they must outlive it, and the later change to
  // skipped[4] reaches it without a rebuild.
  const TableGridRun run{&widths, 10, 2, 100, &skipped, false};
  DrawTableRowFill(content, run, OfficeColor(255, 0, 0), 12);
  EXPECT_EQ(Count(content, " re"), 2u);
  // Columns 0 and 1 form one rectangle that also covers the gap between them: 20 + 2 + 20 = 42.
  // Column 4 starts at 10 + 4 * (20 + 2) = 98.
  EXPECT_NE(content.find("10 100 42 12 re"), std::string::npos) << content;
  EXPECT_NE(content.find("98 100 20 12 re"), std::string::npos) << content;
  skipped[4] = true;
  content.clear();
  DrawTableRowFill(content, run, OfficeColor(255, 0, 0), 12);
  EXPECT_EQ(Count(content, " re"), 1u);
  content.clear();
  // Without a skip list the line runs through all five columns and four gaps: 10 + 5 * 20 + 4 * 2
  // = 118. With the last flag set it is written as marked content, which BDC opens once.
  DrawTableHorizontalLine(content, {&widths, 10, 2, 100, nullptr, true}, OfficeColor(0, 0, 0), 0.5);
  EXPECT_NE(content.find("10 100 m"), std::string::npos) << content;
  EXPECT_NE(content.find("118 100 l"), std::string::npos) << content;
  EXPECT_EQ(Count(content, "BDC"), 1u);
}

TEST(TableBorders, TheLightStyle) {
  const auto light = PdfTableStyles::Light();
  // Without a row and column the padding getters answer for the table as a whole.
  EXPECT_DOUBLE_EQ(GetTableCellPaddingLeft(*light), 6);
  EXPECT_DOUBLE_EQ(GetTableCellPaddingTop(*light), 5);
  EXPECT_EQ(light->SpacingBefore(), Pt(4));
  EXPECT_EQ(light->SpacingAfter(), Pt(8));
  EXPECT_EQ(light->BorderWidth(), Pt(0.5));
  EXPECT_EQ(*light->BorderColor, OfficeColor(0xD2, 0xDA, 0xE2));
  EXPECT_EQ(*light->HeaderFill, OfficeColor(0x20, 0x4C, 0x78));
  EXPECT_EQ(*light->AlternateRowFill, OfficeColor(0xF8, 0xFA, 0xFC));
  EXPECT_EQ(*light->TextColor, OfficeColor(0x1F, 0x29, 0x37));
  EXPECT_EQ(*light->HeaderTextColor, OfficeColor(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(light->HeaderRowCount(), 1);
  // Every call gives a separate style object.
  EXPECT_NE(PdfTableStyles::Light(), light);
}

}  // namespace table_borders_test
