/*
 * Checks how a cell's text direction becomes a rotation in degrees and how much height the
 * paragraph mark of a turned cell claims. Directions go straight to GetNativeCellTextRotation.
 * MarkHeight puts cell and paragraph properties into a one-cell document and asks
 * GetNativeOrientedCellMarkHeight, which gives no value for a cell that isn't turned or that hides
 * its mark. The last test runs the full table build and reads the height stored on the finished
 * cells.
 */
#include <gtest/gtest.h>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/cells/NativeCellRotation.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"
#include "pdf/model/tables/PdfTableCell.h"

namespace marlune::convert {
namespace {

using Direction = word::WordTextDirection;

TEST(NativeCellRotation, DirectionsTurnAQuarterEitherWay) {
  // The sign tells which way the text turns: 90 for these two, -90 for the next group and 0 for
  // horizontal text. A cell without a direction counts as horizontal.
  for (Direction d : {Direction::BtLr, Direction::Lr}) EXPECT_EQ(GetNativeCellTextRotation(d), 90);
  for (Direction d :
       {Direction::TbRl, Direction::Rl, Direction::TbRlV, Direction::RlV, Direction::TbLrV, Direction::LrV})
    EXPECT_EQ(GetNativeCellTextRotation(d), -90);
  for (Direction d : {Direction::LrTb, Direction::Tb, Direction::LrTbV, Direction::TbV})
    EXPECT_EQ(GetNativeCellTextRotation(d), 0);
  EXPECT_EQ(GetNativeCellTextRotation(std::nullopt), 0);
}

// The mark height of a one-cell table's cell with the given w:tcPr and
// paragraph properties; the document's default size is 10 pt and no font is
// known, so a single line is 1.15 of its size.
std::optional<double> MarkHeight(const std::string& cellProperties, const std::string& paragraphProperties,
                                 const NativeTableStyleDefaults& cellStyle = *NativeTableStyleDefaults::Empty()) {
  // The default size of 20 half-points gives the 10 pt that unusable mark sizes fall back to.
  // Without it those cases would depend on a built-in default.
  auto document = word::fixture::LoadBody(
      testing::Table("", {2000},
                     {"<w:tc><w:tcPr>" + cellProperties + "</w:tcPr><w:p><w:pPr>" + paragraphProperties +
                      "</w:pPr><w:r><w:t>a</w:t></w:r></w:p></w:tc>"}) +
          "<w:p/>",
      {{"word/styles.xml",
        "<w:styles xmlns:w=\"" + word::fixture::kW +
            "\"><w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"20\"/></w:rPr></w:rPrDefault>"
            "</w:docDefaults></w:styles>",
        "styles", "rIdStyles"}});
  word::WordTable table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl),
                        true, false);
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  // The height is returned by value, so nothing refers to the local document afterwards.
  return GetNativeOrientedCellMarkHeight(*table.Rows().front()->GetCells().front(), {}, defaults, cellStyle,
                                         nullptr);
}

TEST(NativeCellRotation, ATurnedCellsMarkStandsItsLineHeight) {
  const std::string turned = "<w:textDirection w:val=\"btLr\"/>";
  const std::string size24 = "<w:rPr><w:sz w:val=\"24\"/></w:rPr>";
  struct Case {
    std::string cell;
    std::string paragraph;
    // Heights are in points. 24 half-points are 12 pt, so a single line is 12 * 1.15 = 13.8. With
    // the rule "auto" w:line counts 240ths of a line: 480 / 240 = 2 lines, 27.6. With "exact" it
    // is in twips, 300 / 20 = 15, and the font size plays no part.
    std::optional<double> height;
  } const cases[] = {
      {turned, size24, 12 * 1.15},
      {turned, "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>" + size24, 24 * 1.15},
      {turned, "<w:spacing w:line=\"300\" w:lineRule=\"exact\"/>" + size24, 15},
      // Unusable mark sizes fall through to the document's 10 pt default.
      {turned, "<w:rPr><w:sz w:val=\"0\"/></w:rPr>", 10 * 1.15},
      {turned, "<w:rPr><w:sz w:val=\"-4\"/></w:rPr>", 10 * 1.15},
      {turned, "<w:rPr><w:sz w:val=\"abc\"/></w:rPr>", 10 * 1.15},
      {turned + "<w:hideMark/>", size24, std::nullopt},
      {"<w:textDirection w:val=\"lrTb\"/>", size24, std::nullopt},
      {"", size24, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell + c.paragraph);
    const auto height = MarkHeight(c.cell, c.paragraph);
    // Has to stop the test on a mismatch, because both values are dereferenced below once the
    // height exists. When both are empty, nothing is left to compare.
    ASSERT_EQ(height.has_value(), c.height.has_value());
    if (height) {
      EXPECT_NEAR(*height, *c.height, 1e-6);
    }
  }
}

TEST(NativeCellRotation, TheMarkTakesTheTableStylesLineSpacing) {
  // Double spacing from the table style, unless the paragraph sets its own.
  NativeTableStyleDefaults cellStyle = *NativeTableStyleDefaults::Empty();
  // The value is kept raw, as in w:line, and the rule gives its unit: 480 with "auto" is two
  // lines, 2 * 12 * 1.15 = 27.6.
  cellStyle.LineSpacing.Value = 480;
  cellStyle.LineSpacing.Rule = "auto";
  const std::string turned = "<w:textDirection w:val=\"btLr\"/>";
  EXPECT_NEAR(*MarkHeight(turned, "<w:rPr><w:sz w:val=\"24\"/></w:rPr>", cellStyle), 24 * 1.15, 1e-6);
  // The paragraph's exact 300 twips replace the doubled spacing as a whole: 300 / 20 = 15.
  EXPECT_NEAR(*MarkHeight(turned,
                          "<w:spacing w:line=\"300\" w:lineRule=\"exact\"/><w:rPr><w:sz w:val=\"24\"/></w:rPr>",
                          cellStyle),
              15, 1e-6);
}

TEST(NativeCellRotation, ATurnedCellHoldingACheckBoxTakesNoHeightFromItsMark) {
  // The content control has an empty w:sdtContent, so the check box is known from its properties
  // alone.
  const std::string checkBox =
      "<w:sdt xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:sdtPr><w:id w:val=\"7\"/>"
      "<w14:checkbox><w14:checked w14:val=\"1\"/><w14:checkedState w14:val=\"2612\"/>"
      "<w14:uncheckedState w14:val=\"2610\"/></w14:checkbox></w:sdtPr><w:sdtContent/></w:sdt>";
  const std::string turned = "<w:tcPr><w:textDirection w:val=\"btLr\"/></w:tcPr>";
  // Both cells are turned the same way and differ in the check box. The second one shows that the
  // missing height of the first comes from the box and not from the direction.
  const testing::BuiltTable built = testing::BuildTable(testing::Table(
      "", {2000, 2000},
      {"<w:tc>" + turned + "<w:p><w:r><w:t>a</w:t></w:r>" + checkBox + "</w:p></w:tc><w:tc>" + turned +
       "<w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc>"}));
  const pdf::PdfTableRow& row = built.Block->Rows().front();
  ASSERT_EQ(row.size(), 2u);
  // The box must have been recognised first, or the missing height below would prove nothing about
  // it.
  ASSERT_EQ(row[0]->CheckBoxes().size(), 1u);
  EXPECT_FALSE(row[0]->OrientedRowTextHeight());
  EXPECT_TRUE(row[1]->OrientedRowTextHeight());
}

}  // namespace
}  // namespace marlune::convert
