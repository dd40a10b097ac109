/*
 * Converts whole Word tables to PdfTableStyle and checks the borders, paddings, header counts and
 * row options that come out. Build runs the steps in the order they depend on each other: load the
 * document, wrap its first table, resolve the table style defaults, compute the layout, then
 * create the style from all of them. It returns the document and the defaults along with the
 * style, because some tests go on to query cells and change a copy of the defaults.
 */
#include <gtest/gtest.h>

#include "convert/StyleSheetFixture.h"
#include "convert/tables/styles/NativePdfTableStyle.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "convert/tables/TableStyleFixture.h"
#include "pdf/model/running/PdfRunningContent.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::Table;
using testing::TableStyle;

// Document owns the tree that Facade reads, so it comes first and is destroyed last. A test that
// uses Facade has to keep the whole struct alive.
struct Built {
  std::unique_ptr<word::WordDocument> Document;
  std::unique_ptr<word::WordTable> Facade;
  NativeTableStyleDefaultsPtr Defaults;
  std::shared_ptr<pdf::PdfTableStyle> Style;
};

// A non-null runningContent marks the table as part of a header or footer; null, the default,
// stands for a table in the body.
Built Build(const std::string& styles, const std::string& table,
            const pdf::PdfRunningContentContext* runningContent = nullptr) {
  Built built;
  built.Document = testing::LoadWithStyles(styles, table + "<w:p/>");
  built.Facade = std::make_unique<word::WordTable>(
      *built.Document, core::ooxml::FirstChild(built.Document->BodyRoot(), core::ooxml::names::w::tbl), true,
      false);
  NativeDocumentDefaults documentDefaults;
  documentDefaults.RunningContentContext = runningContent;
  built.Defaults = GetNativeTableStyleDefaults(*built.Facade, false, documentDefaults);
  // The cache ends with this call, so tests can read the finished style but not the layout it was
  // made from.
  TableLayoutCache cache;
  built.Style = CreateNativeTableStyle(*built.Facade, 468.0, documentDefaults, *built.Defaults,
                                       cache.GetLayout(*built.Facade, 0), nullptr);
  return built;
}

// Without any style or border markup nothing is drawn, yet the cell padding is not zero: left is
// 5.4 pt, which is 108 twentieths of a point, and top is 0. The header count of 1 adds no bold and
// no repeated row.
TEST(NativePdfTableStyle, AnUnstyledTableDrawsNothingWordDoesNot) {
  const Built built = Build("", Table("", {2000, 2000}, {Cell("") + Cell(""), Cell("") + Cell("")}));
  const pdf::PdfTableStyle& style = *built.Style;
  EXPECT_FALSE(style.BorderColor.has_value());
  EXPECT_EQ(style.BorderWidth().Emu(), 0);
  EXPECT_TRUE(style.CellBorders().empty());
  EXPECT_TRUE(style.CellFills().empty());
  EXPECT_FALSE(style.HeaderBold);
  EXPECT_EQ(style.HeaderRowCount(), 1);  // no w:tblLook: the first-row bit
  EXPECT_EQ(style.RepeatHeaderRowCount(), 0);
  EXPECT_EQ(style.MinimumBodyRowsOnFirstPage(), 0);
  EXPECT_EQ(style.MinimumBodyRowsOnLastPage(), 0);
  EXPECT_NEAR(style.CellPaddingLeft()->ToPoints(), 5.4, 1e-9);
  EXPECT_EQ(style.CellPaddingTop()->Emu(), 0);
  EXPECT_TRUE(style.CollapseBorders);
  ASSERT_TRUE(style.BorderFrame);
  EXPECT_EQ(style.PageContinuationSpacingBefore().Emu(), 0);
}

// The context is empty, since only its presence matters here. Borders still collapse, but the
// frame that a body table gets is missing, and the continuation spacing is 24 pt where the
// unstyled body table has 0.
TEST(NativePdfTableStyle, AHeaderOrFooterTableGetsNoCollapsedFrame) {
  const pdf::PdfRunningContentContext page{};
  const std::string header = "<w:trPr><w:tblHeader/></w:trPr>";
  const Built built = Build("", Table("", {2000}, {header + Cell(""), Cell("")}), &page);
  EXPECT_TRUE(built.Style->CollapseBorders);
  EXPECT_FALSE(built.Style->BorderFrame);
  EXPECT_EQ(built.Style->PageContinuationSpacingBefore().ToPoints(), 24);
}

// Border sizes are eighths of a point, so 4 gives 0.5 pt, and "auto" becomes black. The explicit
// left margin of 0 replaces the default 5.4 pt instead of counting as unset. The blank caption
// adds nothing to the alternative text, which is the description alone.
TEST(NativePdfTableStyle, GridStyleAndRepeatedHeaders) {
  const std::string header = "<w:trPr><w:tblHeader/></w:trPr>";
  const Built built = Build(
      "<w:style w:type=\"table\" w:styleId=\"TableNormal\" w:default=\"1\"/>" +
          TableStyle("TableGrid", "TableNormal",
                     "<w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\" w:color=\"auto\"/>"
                     "<w:left w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/>"
                     "<w:right w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"4\"/>"
                     "<w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>"
                     "<w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr>"),
      Table("<w:tblStyle w:val=\"TableGrid\"/><w:tblDescription w:val=\"Items\"/><w:tblCaption w:val=\" \"/>",
            {2000}, {header + Cell(""), header + Cell("<w:vAlign w:val=\"top\"/>")}));
  const pdf::PdfTableStyle& style = *built.Style;
  EXPECT_EQ(style.BorderColor, core::OfficeColor(0, 0, 0));
  EXPECT_DOUBLE_EQ(style.BorderWidth().ToPoints(), 0.5);
  EXPECT_EQ(style.CellPaddingLeft()->Emu(), 0);
  EXPECT_EQ(style.HeaderRowCount(), 2);
  EXPECT_EQ(style.RepeatHeaderRowCount(), 2);
  EXPECT_EQ(style.MinimumBodyRowsOnFirstPage(), 1);  // legacy layout: the header keeps a body row
  EXPECT_EQ(style.AlternativeText, u"Items");

  // The cell's own w:vAlign wins over the table's default, a cell without one takes the default,
  // and with neither the result stays empty.
  NativeTableStyleDefaults centred = *built.Defaults;
  centred.CellVerticalAlignment = pdf::PdfCellVerticalAlign::Middle;
  const auto rows = built.Facade->Rows();
  EXPECT_EQ(ResolveNativeTableCellVerticalAlignment(*rows[1]->GetCells()[0], centred),
            pdf::PdfCellVerticalAlign::Top);
  EXPECT_EQ(ResolveNativeTableCellVerticalAlignment(*rows[0]->GetCells()[0], centred),
            pdf::PdfCellVerticalAlign::Middle);
  EXPECT_FALSE(ResolveNativeTableCellVerticalAlignment(*rows[0]->GetCells()[0], *built.Defaults).has_value());
}

// Heights are twentieths of a point: 300 gives 15 and 400 gives 20. An exact height goes to the
// fixed list and leaves its slot in the minimum list empty. Only the row with w:cantSplit is kept
// whole; the table-wide flag still allows breaks.
TEST(NativePdfTableStyle, RowOptions) {
  const Built built =
      Build("", Table("", {2000},
                      {"<w:trPr><w:cantSplit/><w:trHeight w:val=\"300\"/></w:trPr>" + Cell(""),
                       "<w:trPr><w:trHeight w:val=\"300\"/></w:trPr>" + Cell(""),
                       "<w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/></w:trPr>" + Cell("")}));
  const pdf::PdfTableStyle& style = *built.Style;
  EXPECT_TRUE(style.AllowRowBreakAcrossPages);
  ASSERT_EQ(style.RowAllowBreakAcrossPages.size(), 3u);
  EXPECT_EQ(style.RowAllowBreakAcrossPages[0], false);
  ASSERT_EQ(style.RowMinHeights().size(), 3u);  // 15, 15 and none: not uniform
  EXPECT_FALSE(style.RowMinHeights()[2].has_value());
  ASSERT_EQ(style.FixedRowHeights().size(), 3u);
  EXPECT_DOUBLE_EQ(style.FixedRowHeights()[2]->ToPoints(), 20);
}

}  // namespace
}  // namespace marlune::convert
