/*
 * Checks which conditional format of a table style a cell gets, how that format is laid over the
 * style's defaults, and how header and last rows are counted. The conditional formats in the first
 * test differ just in font size, so the size found in the result names the format chosen. Cell
 * positions are given as plain numbers there, without a document; only the header test loads a
 * Word table.
 */
#include <gtest/gtest.h>

#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

// A format that only sets the font size, so that the result names it.
NativeTableConditionalStyle Sized(double size) {
  NativeTableConditionalStyleDefaults format;
  format.FontSize = size;
  return NativeTableConditionalStyle(format);
}

// Sizes 1 to 4 mark the bands, horizontal before vertical, and 5 to 8 the first row, last row,
// first column and last column. The shared empty defaults are copied first, so they stay unchanged
// for other users.
NativeTableStyleDefaultsPtr Banded(std::int32_t rowBand, std::int32_t columnBand) {
  NativeTableStyleDefaults d = *NativeTableStyleDefaults::Empty();
  d.RowBandSize = rowBand;
  d.ColumnBandSize = columnBand;
  d.Band1HorizontalStyle = Sized(1);
  d.Band2HorizontalStyle = Sized(2);
  d.Band1VerticalStyle = Sized(3);
  d.Band2VerticalStyle = Sized(4);
  d.FirstRowStyle = Sized(5);
  d.LastRowStyle = Sized(6);
  d.FirstColumnStyle = Sized(7);
  d.LastColumnStyle = Sized(8);
  return std::make_shared<const NativeTableStyleDefaults>(std::move(d));
}

TEST(NativeTableCellStyles, LookBandsAndEdgeFormatsChooseTheFormat) {
  struct Case {
    const char* name;
    std::int32_t look, rowBand, columnBand;
    NativeTableCellPosition position;  // row, column, span, columns, band start, last-row start
    std::optional<double> size;
  };
  // The look is the bit mask of w:tblLook: 0x20 first row, 0x40 last row, 0x80 first column, 0x100
  // last column, 0x200 no row bands, 0x400 no column bands. Bands count from the band start: with
  // band size 2 and start 1, row 2 gives (2 - 1) / 2 = 0, band 1, and row 3 gives 1, band 2. A
  // cell at column 2 spanning 3 of 5 columns ends at the last one, so it takes the last column's
  // format.
  const Case cases[] = {
      {"default look: row 1 is band 1", 0x4A0, 1, 1, {1, 1, 1, 3, 1, 5}, 1},
      {"default look: row 2 is band 2", 0x4A0, 1, 1, {2, 1, 1, 3, 1, 5}, 2},
      {"default look: row 0 first row", 0x4A0, 1, 1, {0, 1, 1, 3, 1, 5}, 5},
      {"column 0 first column over band", 0x4A0, 1, 1, {1, 0, 1, 3, 1, 5}, 7},
      {"band size 2: row 2 still band 1", 0x4A0, 2, 1, {2, 1, 1, 3, 1, 5}, 1},
      {"band size 2: row 3 band 2", 0x4A0, 2, 1, {3, 1, 1, 3, 1, 5}, 2},
      {"0x4E0: row 4 last row", 0x4E0, 1, 1, {4, 1, 1, 3, 1, 4}, 6},
      {"0x4E0: row 3 banded", 0x4E0, 1, 1, {3, 1, 1, 3, 1, 4}, 1},
      {"first column not counted: column 1 band 1", 0x080, 0, 1, {1, 1, 1, 3, 1, 5}, 3},
      {"first column not counted: column 2 band 2", 0x080, 0, 1, {1, 2, 1, 3, 1, 5}, 4},
      {"column 0 with first column off: band 1", 0x000, 0, 1, {1, 0, 1, 3, 1, 5}, 3},
      {"span reaches the last column", 0x100, 0, 0, {1, 2, 3, 5, 1, 5}, 8},
      {"top right: last column wins", 0x120, 0, 0, {0, 2, 1, 3, 1, 5}, 8},
      {"second repeated header row: nothing", 0x4A0, 1, 1, {1, 1, 1, 3, 2, 5}, std::nullopt},
      {"no bands at all", 0x600, 1, 1, {1, 1, 1, 3, 1, 5}, std::nullopt},
      {"band size 0 turns banding off", 0x000, 0, 0, {1, 1, 1, 3, 1, 5}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto defaults = Banded(c.rowBand, c.columnBand);
    const auto cell = GetNativeTableCellStyleDefaults(c.look, defaults, c.position);
    EXPECT_EQ(cell->RunStyle->FontSize, c.size) << c.name;
    if (!c.size) {
      // When no format applies, the very object passed in comes back, so such cells share one set
      // of defaults.
      EXPECT_EQ(cell.get(), defaults.get()) << c.name;  // no copy
    }
  }
}

TEST(NativeTableCellStyles, OverlayKeepsEmptyFormatsAndMapsAutoColour) {
  const NativeTableStyleDefaultsPtr& empty = NativeTableStyleDefaults::Empty();
  // A format with nothing but borders adds nothing to these defaults, so the result is the same
  // object as the input. The document is declared here because it owns the border node.
  NativeTableConditionalStyleDefaults bordersOnly;
  pugi::xml_document xml;
  bordersOnly.CellBorders = xml.append_child("w:tcBorders");
  EXPECT_EQ(ApplyNativeTableConditionalStyleDefaults(empty, bordersOnly).get(), empty.get());

  NativeTableStyleDefaults base = *empty;
  NativeTableRunStyleDefaults run;
  run.ColorHex = "1F3864";
  run.Color = core::OfficeColor(0x1F, 0x38, 0x64);
  run.FontFamily = "Calibri";
  base.RunStyle = NativeTableRunStyle(run);
  // A colour that is declared but has no value means automatic. It must clear the inherited 1F3864
  // and not let it show through.
  NativeTableConditionalStyleDefaults automatic;
  automatic.TextColorDeclared = true;
  automatic.FontFamilies.HighAnsi = "Cambria";
  const auto result = ApplyNativeTableConditionalStyleDefaults(
      std::make_shared<const NativeTableStyleDefaults>(base), automatic);
  EXPECT_FALSE(result->RunStyle->Color.has_value());
  EXPECT_EQ(result->RunStyle->ColorHex, "auto");
  EXPECT_EQ(result->RunStyle->FontFamily, "Cambria");
}

TEST(NativeTableCellStyles, HeaderRowCounts) {
  const std::string header = "<w:trPr><w:tblHeader/></w:trPr>";
  // Rows 0, 1 and 3 are marked as headers. Just the unbroken run at the top repeats, so the count
  // is 2, and the second argument caps it: 1 gives 1 and 0 gives 0.
  auto document = word::fixture::LoadBody(
      testing::Table("", {1000},
                     {header + testing::Cell(""), header + testing::Cell(""), testing::Cell(""),
                      header + testing::Cell(""), testing::Cell("")}) +
      "<w:p/>");
  word::WordTable table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl),
                        true, false);
  EXPECT_EQ(GetNativeTableRepeatedHeaderRowCount(table, 5), 2);
  EXPECT_EQ(GetNativeTableRepeatedHeaderRowCount(table, 1), 1);
  EXPECT_EQ(GetNativeTableRepeatedHeaderRowCount(table, 0), 0);
  // A table given no properties reads as 0x4A0: first row, first column and row bands.
  EXPECT_EQ(GetNativeTableLook(table.Element()), 0x4A0);
  struct Case {
    std::int32_t look, repeated, rows, visual;
  };
  // The count is the larger of the repeated rows and the one row a first-row format (0x20) asks
  // for, but not more than the table has: 3 repeated rows of 2 give 2. The function takes the row
  // count before the repeated count, unlike the fields of Case.
  for (const Case& c : {Case{0, 0, 5, 0}, Case{0x20, 0, 5, 1}, Case{0, 2, 5, 2}, Case{0x20, 3, 2, 2}}) {
    EXPECT_EQ(GetNativeTableVisualHeaderRowCount(c.look, c.rows, c.repeated), c.visual);
  }
  EXPECT_EQ(GetNativeTableLastRowStart(0x60, 1, 1), 1);  // a one-row table keeps only its first-row format
  // With the last-row bit 0x40 set, five rows put the last row at 4. Without it the result is the
  // row count, 5, which no row reaches.
  EXPECT_EQ(GetNativeTableLastRowStart(0x4E0, 5, 1), 4);
  EXPECT_EQ(GetNativeTableLastRowStart(0x4A0, 5, 1), 5);
}

}  // namespace
}  // namespace marlune::convert
