/*
 * Checks how a table's style chain is folded into one record of defaults, covering table, cell,
 * run and paragraph properties and the conditional formats. Resolve builds a one-cell table under
 * the given styles and returns its record; most tests then trace single values from a base style
 * "Base" through the derived "Top". Three cases are kept apart throughout: a value that is set,
 * one that is explicitly cleared or zero, and one that is absent.
 */
#include <gtest/gtest.h>

#include "convert/StyleSheetFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/styles/NativeTableStyleResolution.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/tables/WordTable.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::LoadWithStyles;
using testing::Table;
using testing::TableStyle;

// The defaults of a one-cell table styled "Top" (or with the given
// properties) under the given styles.
NativeTableStyleDefaultsPtr Resolve(const std::string& styles,
                                    const std::string& properties = "<w:tblStyle w:val=\"Top\"/>",
                                    bool configured = false) {
  // The document and the table end with this call, so tests read only plain values from the
  // record. An XML element held in it, such as Borders, would no longer have a tree behind it.
  auto document = LoadWithStyles(styles, Table(properties, {1000}, {Cell("")}) + "<w:p/>");
  word::WordTable table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl),
                        true, false);
  NativeDocumentDefaults defaults;
  // The document's font size is 11, so a result based on another size has to come from the style.
  defaults.FontSize = 11;
  return GetNativeTableStyleDefaults(table, configured, defaults);
}

// With no style to resolve, the record keeps the empty one's band size of 0 and carries over the
// flag and the direction. Once a chain exists, even of one style without content, the flag is off
// and both band sizes default to 1.
TEST(NativeTableStyleResolution, WithoutAChainTheEmptyRecordKeepsDirectionAndFlag) {
  const auto none = Resolve("", "<w:bidiVisual/>", true);
  EXPECT_TRUE(none->UseConfiguredTypography);
  EXPECT_TRUE(none->RightToLeft);
  EXPECT_EQ(none->RowBandSize, 0);
  const auto styled = Resolve(TableStyle("Top", ""), "<w:tblStyle w:val=\"Top\"/>", true);
  EXPECT_FALSE(styled->UseConfiguredTypography);
  EXPECT_EQ(styled->RowBandSize, 1);
  EXPECT_EQ(styled->ColumnBandSize, 1);
}

// Size 21 is in half-points and gives 10.5; the derived 0 does not replace it. The indent of -144
// twentieths is -7.2 pt and survives because the derived one has a unit that is not used. Paddings
// merge side by side: top 108 / 20 = 5.4 from the base, left an explicit 0 from the derived style,
// bottom and right absent.
TEST(NativeTableStyleResolution, FoldsTableCellAndRunProperties) {
  const auto record = Resolve(
      TableStyle("Base", "",
                 "<w:rPr><w:sz w:val=\"21\"/><w:rFonts w:ascii=\"Cambria\"/><w:b/></w:rPr>"
                 "<w:tblPr><w:tblStyleColBandSize w:val=\"0\"/><w:tblInd w:w=\"-144\" w:type=\"dxa\"/>"
                 "<w:tblCellMar><w:top w:w=\"108\" w:type=\"dxa\"/></w:tblCellMar>"
                 "<w:tblCellSpacing w:w=\"0\" w:type=\"dxa\"/><w:jc w:val=\"end\"/></w:tblPr>"
                 "<w:tcPr><w:shd w:val=\"clear\" w:fill=\"FF0000\"/><w:vAlign w:val=\"bottom\"/></w:tcPr>") +
      TableStyle("Top", "Base",
                 "<w:rPr><w:sz w:val=\"0\"/></w:rPr>"
                 "<w:tblPr><w:tblCellMar><w:left w:w=\"0\" w:type=\"dxa\"/></w:tblCellMar>"
                 "<w:tblInd w:w=\"720\" w:type=\"pct\"/></w:tblPr>"
                 "<w:tcPr><w:shd w:val=\"nil\"/></w:tcPr>"));
  EXPECT_EQ(record->RunStyle->FontSize, 10.5);  // 0 sets nothing
  EXPECT_EQ(record->RunStyle->FontFamily, "Cambria");
  EXPECT_EQ(record->RunStyle->Bold, true);
  EXPECT_EQ(record->ColumnBandSize, 0);
  EXPECT_EQ(record->RowBandSize, 1);
  EXPECT_EQ(record->LeftIndent, -7.2);  // "pct" is ignored
  EXPECT_EQ(record->CellSpacing, 0.0);
  EXPECT_EQ(record->SeparateCellBorders, true);
  EXPECT_EQ(record->Alignment, "right");
  EXPECT_FALSE(record->CellFill.has_value());  // "nil" clears the red
  EXPECT_EQ(record->CellVerticalAlignment, pdf::PdfCellVerticalAlign::Bottom);
  ASSERT_TRUE(record->CellPadding);
  EXPECT_NEAR(record->CellPadding->Top()->ToPoints(), 5.4, 1e-9);
  EXPECT_EQ(record->CellPadding->Left()->Emu(), 0);
  EXPECT_FALSE(record->CellPadding->Bottom().has_value());
  EXPECT_FALSE(record->CellPadding->Right().has_value());

  // Spacing of type "auto" gives 0 whatever its number, and it does not separate the cell borders.
  // The explicit 0 in "dxa" above does separate them.
  const auto autoSpacing =
      Resolve(TableStyle("Top", "", "<w:tblPr><w:tblCellSpacing w:w=\"100\" w:type=\"auto\"/></w:tblPr>"));
  EXPECT_EQ(autoSpacing->CellSpacing, 0.0);
  EXPECT_EQ(autoSpacing->SeparateCellBorders, false);
}

// An automatic line counts in 240ths, so 360 is 1.5 lines, and 1.5 x 1.15 = 1.725. The derived
// rule replaces the base's exact 15 pt completely, so the points must be empty; otherwise both
// would apply. The hanging 240 wins over w:firstLine and gives -12.
TEST(NativeTableStyleResolution, ParagraphLinesAndIndents) {
  const auto record =
      Resolve(TableStyle("Base", "", "<w:pPr><w:spacing w:line=\"300\" w:lineRule=\"exact\"/></w:pPr>") +
              TableStyle("Top", "Base",
                         "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"auto\" w:after=\"120\"/>"
                         "<w:ind w:firstLine=\"360\" w:hanging=\"240\"/><w:jc w:val=\"center\"/></w:pPr>"));
  EXPECT_FALSE(record->ParagraphLineSpacingPoints.has_value());
  EXPECT_NEAR(*record->ParagraphLineHeight, 1.725, 1e-12);
  EXPECT_EQ(record->ParagraphLineSpacingRule, "auto");
  EXPECT_EQ(record->ParagraphFirstLineIndent, -12.0);
  EXPECT_EQ(record->ParagraphAlignment, "center");
  EXPECT_EQ(record->ParagraphSpacingAfter, 6.0);

  // An at-least 12 pt line under a 24 pt style font: the single-line height
  // is the factor for spacing in lines.
  const auto atLeast = Resolve(
      TableStyle("Top", "",
                 "<w:rPr><w:sz w:val=\"48\"/></w:rPr><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"atLeast\" "
                 "w:beforeLines=\"100\"/></w:pPr>"));
  EXPECT_NEAR(*atLeast->ParagraphSpacingBefore, 24 * 1.15, 1e-9);
}

// A type that the style does not declare points to the shared empty format, which is why the last
// row is compared by address.
TEST(NativeTableStyleResolution, ConditionalFormatsAreResolvedPerType) {
  const auto record =
      Resolve(TableStyle("Top", "",
                         "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr></w:tblStylePr>"
                         "<w:tblStylePr w:type=\"band2Vert\"><w:tcPr><w:shd w:val=\"clear\" "
                         "w:fill=\"D9E2F3\"/></w:tcPr></w:tblStylePr>"));
  EXPECT_EQ(record->FirstRowStyle->Bold, true);
  EXPECT_EQ(record->Band2VerticalStyle->CellFill, core::OfficeColor(0xD9, 0xE2, 0xF3));
  EXPECT_EQ(record->LastRowStyle.operator->(), &NativeTableConditionalStyleDefaults::Empty());
}

}  // namespace
}  // namespace marlune::convert
