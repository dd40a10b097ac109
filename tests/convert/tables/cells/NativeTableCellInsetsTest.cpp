/*
 * Checks how borders, margins and insets of native table cells are worked out when a cell may have
 * settings of its own and the table style gives the rest. The tests fill a PdfTableStyle by hand
 * and read single values from it. The last one lays out a real Word table and applies row margins,
 * which are collected in a NativeTableCellMapEdits and reach the style through StoreInto.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/WordFixture.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

using Edge = pdf::PdfCellBorderEdge;

pdf::PdfCellBorderSidePtr Side(double points, core::OfficeColor color) {
  auto side = std::make_shared<pdf::PdfCellBorderSide>();
  side->SetWidth(core::OfficeLength::FromPoints(points));
  side->Color = color;
  return side;
}

TEST(NativeTableCellInsets, MergedBorderTakesOnlyTheOverlaysShownSides) {
  pdf::PdfCellBorder overlay;
  // Three sides are switched off, which leaves the red bottom side as the one thing the overlay
  // has to give.
  overlay.ShowTop = overlay.ShowRight = overlay.ShowLeft = false;
  overlay.Bottom = Side(1, {255, 0, 0});
  // With no border to start from, the result has a uniform width of 0, so the sides the overlay
  // does not show gain no line.
  const auto fresh = MergeNativeCellBorder(nullptr, overlay);
  EXPECT_EQ(fresh->Width().Emu(), 0);
  EXPECT_FALSE(fresh->ShowTop);
  EXPECT_TRUE(fresh->ShowBottom);
  EXPECT_EQ(fresh->Bottom->Color, core::OfficeColor(255, 0, 0));

  // The overlay's hidden top does not erase a top that is already there: the blue side stays and
  // the bottom is added.
  auto existing = std::make_shared<pdf::PdfCellBorder>();
  existing->Top = Side(2, {0, 0, 255});
  const auto over = MergeNativeCellBorder(existing, overlay);
  EXPECT_EQ(over->Top->Color, core::OfficeColor(0, 0, 255));
  EXPECT_NE(over->Bottom.get(), overlay.Bottom.get());  // a copy
}

TEST(NativeTableCellInsets, MarginsAndInsetsFallBackToTheTable) {
  pdf::PdfTableStyle style;
  style.SetCellPaddingLeft(core::OfficeLength::FromPoints(5.4));
  // Cell (0, 1) sets its right padding alone. Its left margin therefore falls back to the table's
  // 5.4, and cell (0, 0), which has no entry, takes the table's horizontal padding. The last
  // argument picks the side, true for the right.
  auto padding = std::make_shared<pdf::PdfCellPadding>();
  padding->SetRight(core::OfficeLength::FromPoints(2));
  style.SetCellPaddings({{{0, 1}, padding}});
  EXPECT_DOUBLE_EQ(GetNativeTableCellHorizontalMargin(style, 0, 1, false), 5.4);
  EXPECT_DOUBLE_EQ(GetNativeTableCellHorizontalMargin(style, 0, 1, true), 2);
  EXPECT_DOUBLE_EQ(GetNativeTableCellHorizontalMargin(style, 0, 0, true), style.CellPaddingX().ToPoints());

  // The inset is half the border's width: 1 point gives 0.5, and the cell's own 3 points below
  // give 1.5.
  style.BorderColor = core::OfficeColor(0, 0, 0);
  style.SetBorderWidth(core::OfficeLength::FromPoints(1));
  EXPECT_DOUBLE_EQ(GetNativeTableCellBorderInset(style, 0, 0, false), 0.5);
  auto border = std::make_shared<pdf::PdfCellBorder>();
  border->SetWidth(core::OfficeLength::FromPoints(3));
  border->SetColor(core::OfficeColor(0, 0, 0));
  // Once a cell has a border of its own, a hidden side gives 0 and does not fall back to the
  // table's 0.5.
  border->ShowLeft = false;
  style.SetCellBorders({{{0, 0}, border}});
  EXPECT_DOUBLE_EQ(GetNativeTableCellBorderInset(style, 0, 0, false), 0);   // not shown
  EXPECT_DOUBLE_EQ(GetNativeTableCellBorderInset(style, 0, 0, true), 1.5);  // the uniform side
}

TEST(NativeTableCellInsets, RowMarginsReachEveryCellButContinuations) {
  // Two rows by two columns, the first column merged downwards, so cell (1, 0) is the
  // continuation.
  auto document = word::fixture::LoadBody(
      testing::Table("", {1000, 1000},
                     {testing::Cell("<w:vMerge w:val=\"restart\"/>") + testing::Cell(""),
                      testing::Cell("<w:vMerge/>") + testing::Cell("")}) +
      "<w:p/>");
  word::WordTable table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl),
                        true, false);
  TableLayoutCache cache;
  const NativeTableLayout& layout = cache.GetLayout(table, 0);
  pdf::PdfTableStyle style;
  // Zero margins to begin with make sure that the 3 and 4 applied below exceed the current ones.
  style.SetCellPaddingTop(core::OfficeLength(0));
  style.SetCellPaddingBottom(core::OfficeLength(0));
  NativeTableCellMapEdits edits(style);
  // Row 1 gets 3 at the top and 4 at the bottom. The style is read after StoreInto, which writes
  // the collected edits into it.
  ApplyNativeRowVerticalMargins(layout, style, 1, 3, 4, edits);
  edits.StoreInto(style);
  EXPECT_FALSE(style.CellPaddings().contains({1, 0}));
  ASSERT_TRUE(style.CellPaddings().contains({1, 1}));
  EXPECT_DOUBLE_EQ(style.CellPaddings().at({1, 1})->Top()->ToPoints(), 3);
  EXPECT_DOUBLE_EQ(style.CellPaddings().at({1, 1})->Bottom()->ToPoints(), 4);
  NativeTableCellMapEdits none(style);
  ApplyNativeRowVerticalMargins(layout, style, 0, 0, 0, none);  // nothing above the current margins
  EXPECT_FALSE(none.PaddingsChanged);
}

}  // namespace
}  // namespace marlune::convert
