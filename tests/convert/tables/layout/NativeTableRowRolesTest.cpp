/*
 * Checks how the header, footer and stripe roles of a converted Word table give way to what the
 * table's own cells say. Load turns row markup into a WordTable, Layout computes the layout of
 * that table, and the tests run one conversion step on a PdfTableStyle they have prepared, then
 * read back the role counts and the fills per cell. The steps change the style in place, so counts
 * and colours have to be set before the call.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableRowRoles.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/WordFixture.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace native_table_row_roles_test {
namespace {

using testing::Cell;
using testing::Table;

const core::OfficeColor kHeader(0x1F, 0x38, 0x64);
const core::OfficeColor kStripe(0xD9, 0xE2, 0xF3);

// Facade works on the tree that Document owns, so Document is declared first and destroyed after
// it.
struct Fixture {
  std::unique_ptr<word::WordDocument> Document;
  std::unique_ptr<word::WordTable> Facade;
  TableLayoutCache Cache;
  const NativeTableLayout& Layout() { return Cache.GetLayout(*Facade, 0); }
};

std::unique_ptr<Fixture> Load(const std::vector<std::string>& rows) {
  auto fixture = std::make_unique<Fixture>();
  fixture->Document = word::fixture::LoadBody(Table("", {1000, 1000, 1000}, rows) + "<w:p/>");
  fixture->Facade = std::make_unique<word::WordTable>(
      *fixture->Document, core::ooxml::FirstChild(fixture->Document->BodyRoot(), core::ooxml::names::w::tbl),
      true, false);
  return fixture;
}

// A missing entry gives nullopt, which lets a test tell "no fill" from any colour. Rows and
// columns count from 0.
std::optional<core::OfficeColor> FillAt(const pdf::PdfTableStyle& style, std::int32_t row,
                                        std::int32_t column) {
  const auto found = style.CellFills().find({row, column});
  if (found == style.CellFills().end()) return std::nullopt;
  return found->second;
}

// The merged cell covers rows 0 and 1 and so crosses the boundary below the single header row.
// Both counts fall to 0 and the header colour moves to the cells (0,0), (0,1) and (0,2): three
// entries, none of them for row 1.
TEST(NativeTableRowRoles, MergeAcrossTheHeaderGivesUpTheHeaderRoleButKeepsItsFill) {
  auto fixture = Load({Cell("<w:vMerge w:val=\"restart\"/>") + Cell("") + Cell(""),
                       Cell("<w:vMerge/>") + Cell("") + Cell("")});
  pdf::PdfTableStyle style;
  style.SetHeaderRowCount(1);
  style.SetRepeatHeaderRowCount(1);
  style.HeaderFill = kHeader;
  SuppressNativeTableRoleBoundariesCrossedByRowSpans(style, fixture->Layout());
  EXPECT_EQ(style.HeaderRowCount(), 0);
  EXPECT_EQ(style.RepeatHeaderRowCount(), 0);
  EXPECT_EQ(style.CellFills().size(), 3u);  // the merged cell once
  EXPECT_EQ(FillAt(style, 0, 0), kHeader);
}

// With the merge over rows 1 and 2 the footer count stays 0. The font size of 9 arrives in both
// passes, while the format's bold leaves FooterBold unset in both.
TEST(NativeTableRowRoles, LastRowIsAFooterUnlessAMergeReachesIt) {
  NativeTableConditionalStyleDefaults last;
  last.Bold = true;
  last.FontSize = 9;
  // Takes a copy, because Empty() hands out one shared record.
  NativeTableStyleDefaults defaults = *NativeTableStyleDefaults::Empty();
  defaults.LastRowStyle = NativeTableConditionalStyle(last);
  for (bool merged : {false, true}) {
    auto fixture = Load({Cell("") + Cell("") + Cell(""),
                         Cell(merged ? "<w:vMerge w:val=\"restart\"/>" : "") + Cell("") + Cell(""),
                         Cell(merged ? "<w:vMerge/>" : "") + Cell("") + Cell("")});
    pdf::PdfTableStyle style;
    style.SetHeaderRowCount(1);
    ApplyNativeLastRowConditionalStyle(0x40, style, defaults, fixture->Layout());
    EXPECT_EQ(style.FooterRowCount(), merged ? 0 : 1);
    EXPECT_FALSE(style.FooterBold);
    EXPECT_DOUBLE_EQ(style.FooterFontSize()->ToPoints(), 9);
  }
}

TEST(NativeTableRowRoles, CellFillsPreferTheWordShading) {
  auto fixture =
      Load({Cell("<w:shd w:val=\"nil\"/>") + Cell("<w:shd w:val=\"clear\" w:fill=\"FFFF00\"/>") + Cell(""),
            Cell("") + Cell("") + Cell(""), Cell("") + Cell("") + Cell(""),
            "<w:trPr><w:gridBefore w:val=\"2\"/></w:trPr>" + Cell("")});
  // Row 0 is the header and rows 1 to 3 are the body. The stripe starts at the second body row, so
  // row 2 gets it and rows 1 and 3 do not.
  pdf::PdfTableStyle style;
  style.SetHeaderRowCount(1);
  style.HeaderFill = kHeader;
  style.AlternateRowFill = kStripe;
  style.SetCellFills({{{0, 1}, core::OfficeColor(1, 2, 3)}});
  ApplyNativeTableCellBackgrounds(fixture->Layout(), style);
  EXPECT_EQ(FillAt(style, 0, 0), std::nullopt);                    // "nil": no fill, not the header's
  EXPECT_EQ(FillAt(style, 0, 1), core::OfficeColor(255, 255, 0));  // the shading over the explicit fill
  EXPECT_EQ(FillAt(style, 0, 2), kHeader);
  EXPECT_EQ(FillAt(style, 1, 0), std::nullopt);  // the first body row has no role fill
  EXPECT_EQ(FillAt(style, 2, 0), kStripe);
  EXPECT_EQ(FillAt(style, 3, 2), std::nullopt);  // row 3 after w:gridBefore 2 is a body row at column 2
  EXPECT_FALSE(style.HeaderFill || style.AlternateRowFill || style.FooterFill);

  auto plain = Load({Cell("") + Cell("") + Cell("")});
  pdf::PdfTableStyle empty;
  // Removes any header colour a new style starts with, so that nothing is left that could give a
  // cell a fill.
  empty.HeaderFill.reset();
  ApplyNativeTableCellBackgrounds(plain->Layout(), empty);
  EXPECT_TRUE(empty.CellFills().empty());
}

}  // namespace
}  // namespace native_table_row_roles_test
}  // namespace marlune::convert
