/*
 * Builds one-row tables from raw cell properties and checks how cell borders are read, written and
 * kept in order. Load places the given properties in a document that also has a theme and a
 * table-level top border, and hands back the document and table together. The reading test opens
 * the table as read-only, while the writing test compares the resulting XML exactly. The last test
 * runs the property normaliser on a bare w:tcPr without a document.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableCellBorder.h"
#include "word/tables/WordTableRow.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;
using core::OfficeLength;
using Side = WordTableCellBorder::Side;

// Defines accent1 alone, as 4F81BD, which differs from the literal FF0000 stored on the bottom
// border, so the test can tell which of the two was used.
const std::string kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
    "<a:clrScheme name=\"t\"><a:accent1><a:srgbClr "
    "val=\"4F81BD\"/></a:accent1></a:clrScheme></a:themeElements>"
    "</a:theme>";

// The table is built on a reference to the document, so the member order matters: members are
// destroyed in reverse, and the table goes first.
struct Loaded {
  std::unique_ptr<WordDocument> document;
  std::unique_ptr<WordTable> table;
  // Looks only in the first row. A bad index throws from at().
  WordTableCell& Cell(std::size_t i) { return *table->Rows().at(0)->GetCells().at(i); }
};

// Each string becomes one cell, placed before its paragraph, and an empty string gives a cell
// without w:tcPr. The table's own top border is there to show up if a cell lookup ever fell back
// to it.
Loaded Load(const std::vector<std::string>& cellProperties, bool readOnly = false) {
  std::string row;
  for (const std::string& properties : cellProperties) row += "<w:tc>" + properties + "<w:p/></w:tc>";
  Loaded loaded;
  loaded.document = fixture::LoadBody(
      "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\"/></w:tblBorders>"
      "</w:tblPr><w:tr>" +
          row + "</w:tr></w:tbl>",
      {{"word/theme/theme1.xml", kTheme, "theme", "rIdT"}});
  loaded.table = std::make_unique<WordTable>(
      *loaded.document, ox::FirstChild(loaded.document->BodyRoot(), names::w::tbl), readOnly, false);
  // Both objects live on the heap, so moving the struct out does not change the address the table
  // refers to.
  return loaded;
}

TEST(WordTableCellBorderTest, ReadsTheCellsOwnBordersOnly) {
  Loaded loaded = Load(
      {
          "<w:tcPr><w:tcBorders><w:top w:val=\"single\" w:sz=\"4\" w:color=\"00ff00\"/><w:start "
          "w:val=\"double\"/>"
          "<w:bottom w:val=\"dotted\" w:color=\"FF0000\" w:themeColor=\"accent1\"/><w:right "
          "w:color=\"#abc\"/>"
          "<w:tl2br w:val=\"dashed\" w:sz=\"8\" w:color=\"AUTO\"/></w:tcBorders></w:tcPr>",
          "",
      },
      true);
  WordTableCellBorder& borders = loaded.Cell(0).Borders();
  EXPECT_EQ(borders.TopStyle(), WordBorderStyle::Single);
  // Border sizes are stored in eighths of a point and a point is 12700 EMU, so 4 gives 6350 and 8
  // gives 12700.
  EXPECT_EQ(borders.Size(Side::Top), OfficeLength(6350));
  EXPECT_EQ(borders.ColorValue(Side::Top), "00FF00");
  EXPECT_EQ(borders.BottomColorValue(), "4F81BD");  // the theme colour wins over w:color
  // The hash is dropped and letters are raised to upper case, but a three-digit colour is not
  // expanded. The word AUTO goes the other way and comes back in lower case.
  EXPECT_EQ(borders.ColorValue(Side::Right), "ABC");
  EXPECT_FALSE(borders.Style(Side::Left));  // w:start is not read for the left side
  EXPECT_EQ(borders.Style(Side::TopLeftToBottomRight), WordBorderStyle::Dashed);
  EXPECT_EQ(borders.Size(Side::TopLeftToBottomRight), OfficeLength(12700));
  EXPECT_EQ(borders.ColorValue(Side::TopLeftToBottomRight), "auto");
  EXPECT_FALSE(borders.Style(Side::TopRightToBottomLeft));

  WordTableCellBorder& bare = loaded.Cell(1).Borders();  // read-only: no w:tcPr, table borders not consulted
  for (Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
    EXPECT_FALSE(bare.Style(side));
    EXPECT_FALSE(bare.ColorValue(side));
    EXPECT_FALSE(bare.Size(side));
  }
}

TEST(WordTableCellBorderTest, WritersEnsureElementsInSchemaOrder) {
  // The properties start out of order, with w:vAlign before w:tcW. The writers must create
  // w:tcBorders between them and leave the whole list in schema order.
  Loaded loaded = Load({"<w:tcPr><w:vAlign w:val=\"top\"/><w:tcW w:w=\"100\" w:type=\"dxa\"/></w:tcPr>"});
  WordTableCell& cell = loaded.Cell(0);
  WordTableCellBorder& borders = cell.Borders();
  borders.SetTopSize(OfficeLength(12700));
  // Spacing is stored in whole points and rounded: 17780 EMU is 1.4 points and becomes 1, while
  // 19050 is 1.5 and becomes 2.
  borders.SetSpace(Side::Top, OfficeLength(17780));
  borders.SetSpace(Side::Left, OfficeLength(19050));
  borders.SetStyle(Side::Left, WordBorderStyle::Double);
  WordTableCellBorder::SetLiteralColor(borders.SideElement(Side::Left), std::string("#a1b2c3"));
  // Attributes appear in the order they were written, so reordering the calls above changes the
  // expected text.
  EXPECT_EQ(ox::OuterXml(cell.CellProperties()),
            "<w:tcPr><w:tcW w:w=\"100\" w:type=\"dxa\"/><w:tcBorders><w:top w:sz=\"8\" w:space=\"1\"/>"
            "<w:left w:space=\"2\" w:val=\"double\" w:color=\"A1B2C3\"/></w:tcBorders><w:vAlign "
            "w:val=\"top\"/></w:tcPr>");
  // An empty size removes the attribute and leaves the border element, whereas a negative size is
  // rejected.
  borders.SetSize(Side::Top, std::nullopt);
  EXPECT_FALSE(ox::Attribute(borders.SideElement(Side::Top), names::w::sz));
  EXPECT_THROW(borders.SetSize(Side::Top, OfficeLength(-1)), core::ArgumentOutOfRangeError);
}

TEST(WordTableCellPropertiesNormalizerTest, StableSortByRank) {
  std::string xml =
      "<w:tcPr xmlns:w=\"" + fixture::kW + "\"><w:vAlign/><w:tcW/><w:headers/><w:shd/><w:other/></w:tcPr>";
  auto tree = ox::XmlTree::Parse(std::vector<std::uint8_t>(xml.begin(), xml.end()));
  WordTableCellPropertiesNormalizer::Normalize(tree->Root());
  std::vector<std::string> order;
  for (pugi::xml_node child : ox::ElementChildren(tree->Root())) order.emplace_back(child.name());
  // Known properties move into rank order and the unknown w:other ends up last. An empty node is
  // also given a rank, 100, rather than an error.
  EXPECT_EQ(order, (std::vector<std::string>{"w:tcW", "w:shd", "w:vAlign", "w:headers", "w:other"}));
  EXPECT_EQ(WordTableCellPropertiesNormalizer::GetOrder(pugi::xml_node()), 100);
}

}  // namespace
}  // namespace marlune::word
