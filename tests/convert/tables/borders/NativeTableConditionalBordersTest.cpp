/*
 * Checks how the conditional formats of a table style (first row, bands, last column) become
 * borders and paddings of single cells. Two tests convert a whole table with the shared style
 * sheet and read the built style by zero-based row and column. The other two call the functions
 * beneath that path: one tells from the table look whether a format with borders applies, the
 * other turns a w:tcBorders element into a cell border. In that border a side carries both a line
 * and a flag that it overrides the cell's own side.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/borders/NativeTableConditionalBorders.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_table_conditional_borders_test {
namespace {

using Edge = pdf::PdfCellBorderEdge;
using testing::Cell;
using testing::Table;

// w:sz counts eighths of a point, so each of these lines is 4 / 8 = 0.5 pt wide. The 0.5 pt top
// edge and the 0.25 pt padding expected below follow from it.
const std::string kGridBorders =
    "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/><w:bottom "
    "w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" "
    "w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>";

std::string Format(const std::string& type, const std::string& cellProperties) {
  return "<w:tblStylePr w:type=\"" + type + "\"><w:tcPr>" + cellProperties + "</w:tcPr></w:tblStylePr>";
}

// A boxed style whose first row draws a 1 pt blue line below, whose first
// band hides the line above and whose formats give cell margins.
const std::string kStyles = testing::TableStyle(
    "Banded", "",
    "<w:tblPr><w:tblStyleRowBandSize w:val=\"1\"/>" + kGridBorders + "</w:tblPr>" +
        Format("firstRow",
               "<w:tcBorders><w:bottom w:val=\"single\" w:sz=\"8\" w:color=\"4F81BD\"/></w:tcBorders>"
               "<w:tcMar><w:left w:w=\"0\" w:type=\"dxa\"/></w:tcMar>") +
        Format("band1Horz", "<w:tcBorders><w:top w:val=\"nil\"/></w:tcBorders>") +
        Format("lastCol", "<w:tcMar><w:right w:w=\"200\" w:type=\"dxa\"/></w:tcMar>"));

// The row properties go in front of the first cell because w:trPr has to precede the cells of its
// row.
std::vector<std::string> Rows(int count, const std::string& rowProperties = "") {
  std::vector<std::string> rows;
  for (int r = 0; r < count; ++r) rows.push_back(rowProperties + Cell("", "a") + Cell("", "b"));
  return rows;
}

// at() throws for a cell without an entry, so a missing border fails the test instead of reading
// as an empty one. The border belongs to the built table, which must stay alive while the
// reference is used.
const pdf::PdfCellBorder& BorderAt(const pdf::PdfTableStyle& style, std::int32_t row, std::int32_t column) {
  return *style.CellBorders().at({row, column});
}

TEST(NativeTableConditionalBorders, FormatsDrawOverTheTableGridByRowAndBand) {
  // The table gives no w:tblLook, and the expectations below still need the first-row and band
  // formats to apply.
  const auto built =
      testing::BuildTable(Table("<w:tblStyle w:val=\"Banded\"/>", {2000, 2000}, Rows(4)), kStyles);
  const pdf::PdfTableStyle& style = built.Style();
  // The uniform border became one per cell.
  EXPECT_FALSE(style.BorderColor);
  // Four rows of two cells give eight entries.
  ASSERT_EQ(style.CellBorders().size(), 8u);
  const pdf::PdfCellBorder& header = BorderAt(style, 0, 1);
  ASSERT_TRUE(header.Bottom);
  EXPECT_EQ(header.Bottom->Color, core::OfficeColor(0x4F, 0x81, 0xBD));
  // The format's w:sz of 8 is 8 / 8 = 1 pt.
  EXPECT_DOUBLE_EQ(header.Bottom->Width().ToPoints(), 1);
  // The first-row format sets no top, so the shown side is the grid's 0.5 pt line.
  EXPECT_DOUBLE_EQ(header.ShownSide(Edge::Top)->Width().ToPoints(), 0.5);
  // Band 1 (rows 1 and 3) hides its top, band 2 (row 2) keeps the grid's.
  for (std::int32_t row : {1, 3}) {
    // The first row takes no part in the banding, so with a band size of 1 the count starts at row
    // 1.
    const pdf::PdfCellBorder& band = BorderAt(style, row, 0);
    // ShowTop means that the side is overridden, not that a line is drawn. If "nil" left it false,
    // the grid's line would show through.
    EXPECT_TRUE(band.ShowTop) << row;
    EXPECT_EQ(band.ShownSide(Edge::Top)->IsRenderable(), false) << row;
  }
  EXPECT_TRUE(BorderAt(style, 2, 0).ShownSide(Edge::Top)->IsRenderable());
}

TEST(NativeTableConditionalBorders, FirstRowMarginsReachEveryHeaderRowItsBorderOnlyTheFirst) {
  const std::string header = "<w:trPr><w:tblHeader/></w:trPr>";
  std::vector<std::string> rows = Rows(3, header);
  rows.push_back(Cell("", "a") + Cell("", "b"));
  // 0x01A0 is 0x0020 + 0x0080 + 0x0100. Bit 0x0200 is clear, so the horizontal bands stay on too.
  const std::string look = "<w:tblLook w:val=\"01A0\"/>";  // first row, first and last column
  const auto built =
      testing::BuildTable(Table("<w:tblStyle w:val=\"Banded\"/>" + look, {2000, 2000}, rows), kStyles);
  const pdf::PdfTableStyle& style = built.Style();
  for (std::int32_t row = 0; row < 3; ++row) {
    ASSERT_TRUE(style.CellPaddings().contains({row, 0})) << row;
    // No margin of its own: the placement keeps half the 0.5 pt border.
    EXPECT_DOUBLE_EQ(style.CellPaddings().at({row, 0})->Left()->ToPoints(), 0.25) << row;
  }
  // Row 3 has no header mark, so the first-row margin doesn't reach it and its left side stays
  // unset. The entry itself exists because the last-column format gives the right margin.
  EXPECT_FALSE(style.CellPaddings().at({3, 1})->Left());
  // The last column's margin in every row, header rows included.
  EXPECT_DOUBLE_EQ(style.CellPaddings().at({0, 1})->Right()->ToPoints(), 10);
  // 200 twips / 20 = 10 pt.
  EXPECT_DOUBLE_EQ(style.CellPaddings().at({3, 1})->Right()->ToPoints(), 10);
  EXPECT_EQ(BorderAt(style, 0, 0).Bottom->Color, core::OfficeColor(0x4F, 0x81, 0xBD));
  // Row 1 is marked as a header like row 0, yet the blue line isn't repeated under it.
  EXPECT_FALSE(BorderAt(style, 1, 0).Bottom);
}

TEST(NativeTableConditionalBorders, TheLookDecidesWhichFormatsCount) {
  const std::string table = Table("<w:tblStyle w:val=\"Banded\"/>", {2000}, Rows(2));
  struct Case {
    // Bit 0x0020 switches the first row on, while bit 0x0200 switches the row bands off, so a look
    // of zero still has bands. The last-column format carries margins but no borders and can't
    // make a case true.
    std::int32_t look;
    bool borders;
  } const cases[] = {
      {0x04A0, true},   // first row and bands
      {0x0200, false},  // no format with borders on
      {0x0000, true},   // bands only
  };
  const auto built = testing::BuildTable(table, kStyles);
  const NativeTableStyleDefaults defaults =
      *GetNativeTableStyleDefaults(*built.Facade, false, GetNativeDocumentDefaults(*built.Document));
  for (const Case& c : cases)
    EXPECT_EQ(HasNativeConditionalCellBorders(c.look, defaults), c.borders) << c.look;
}

TEST(NativeTableConditionalBorders, SidesOverrideWheneverTheyCarryAValue) {
  auto document = word::fixture::LoadBody(
      "<w:tbl><w:tblPr><w:tcBorders><w:top w:val=\"none\"/><w:end w:val=\"dashed\" w:sz=\"8\"/>"
      "<w:bottom w:color=\"FF0000\"/></w:tcBorders></w:tblPr></w:tbl>");
  // The fragment keeps w:tcBorders directly in w:tblPr. That is enough here, since the search goes
  // by element name and the function under test gets just the element.
  const pugi::xml_node borders =
      core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::names::w::tcBorders);
  const pdf::PdfCellBorderPtr border = CreateNativeTableConditionalCellBorder(borders);
  ASSERT_TRUE(border);
  EXPECT_TRUE(border->ShowTop);  // "none" overrides with a hidden side
  ASSERT_TRUE(border->Top);
  EXPECT_FALSE(border->Top->IsRenderable());
  EXPECT_TRUE(border->ShowRight);  // w:end is the right side
  EXPECT_EQ(border->Right->DashStyle, pdf::PdfCellBorderDashStyle::Dashed);
  EXPECT_FALSE(border->ShowBottom);  // no w:val: the cell's side stays
  EXPECT_FALSE(border->ShowLeft);
  // An empty node gives a null border, so the result of a failed lookup can be passed on.
  EXPECT_FALSE(CreateNativeTableConditionalCellBorder({}));
}

}  // namespace
}  // namespace native_table_conditional_borders_test
}  // namespace marlune::convert
