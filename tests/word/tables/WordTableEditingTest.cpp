/*
 * Edits Word tables through their facades and checks the XML that results. An Edited pairs a
 * document with an editable, eager facade over its first body table; Reopened saves that package
 * and loads the bytes into a second document under a read-only facade, so what is read there has
 * come through the file. Rows, cells and XML nodes point into their document, so the owning object
 * must stay in scope while they are used. Child order is compared as a list of names because the
 * schema fixes it. Look masks, default widths and paragraph content are also checked through
 * static helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../WordFixture.h"
#include "../WordPackageSave.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableAlignmentResolver.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"
#include "word/tables/WordTableWidth.h"

namespace marlune::word {
namespace word_table_editing_test {
namespace {

namespace ox = core::ooxml;
namespace w = core::ooxml::names::w;
using core::OfficeLength;

// In EMU, 635 to the twip, so one inch is 914400 / 635 = 1440 wherever the XML is checked.
const OfficeLength kInch(914400);

std::string Cell(const std::string& text = "x") {
  return "<w:tc><w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc>";
}

// Twips: 12240 - 1440 - 1440 leaves 9360 for text, which the column width test relies on. It is
// appended last because w:sectPr has to close the body.
const std::string kLetterSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// Member order matters: document is initialised first because table is built from it, and
// destroyed last because table refers to it. The two facade flags are read-only and eager. A
// reopened copy is read-only, so looking at it adds nothing to the XML under test. The body text
// must hold a w:tbl as a direct child.
struct Edited {
  std::unique_ptr<WordDocument> document;
  std::unique_ptr<WordTable> table;

  explicit Edited(const std::string& body)
      : document(fixture::LoadBody(body + kLetterSection)),
        table(std::make_unique<WordTable>(*document, ox::FirstChild(document->BodyRoot(), w::tbl), false,
                                          true)) {}
  WordTableRow& Row(std::size_t index) { return *table->Rows().at(index); }
  WordTableCell& CellAt(std::size_t row, std::size_t column) { return *Row(row).GetCells().at(column); }
  // The document saved and opened again, with its first body table.
  Edited Reopened() const { return Edited(document); }

 private:
  explicit Edited(const std::unique_ptr<WordDocument>& original)
      : document(fixture::LoadBytes(fixture::SavePackage(original->Package()))),
        table(std::make_unique<WordTable>(*document, ox::FirstChild(document->BodyRoot(), w::tbl), true,
                                          false)) {}
};

// Names keep their prefix. Comparing the whole list catches a wrong order, a duplicate and a stray
// child at once.
std::vector<std::string> ChildNames(pugi::xml_node element) {
  std::vector<std::string> names;
  for (pugi::xml_node child = ox::FirstElement(element); child; child = ox::NextElement(child))
    names.emplace_back(child.name());
  return names;
}

TEST(WordTableEditing, SettersWriteWhatTheReadersReadAfterASaveAndReopen) {
  Edited edited("<w:tbl><w:tblPr><w:tblStyle w:val=\"x\"/><w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid>"
                "<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr>" +
                Cell("a") + Cell("b") + "</w:tr><w:tr>" + Cell("c") + Cell("d") + "</w:tr></w:tbl><w:p/>");
  edited.table->SetAlignment(WordTableAlignment::Center);
  edited.table->SetLayoutMode(WordTableLayoutMode::Fixed);
  // One width per column, 1440 and 2880 twips in place of the two 2000s. The cell width set
  // further down must leave this grid alone.
  edited.table->SetGridColumnWidth({kInch, OfficeLength(914400 * 2)});
  edited.Row(0).SetAllowRowToBreakAcrossPages(false);
  edited.Row(0).SetRepeatHeaderRowAtTheTopOfEachPage(true);
  edited.Row(1).SetRepeatHeaderRowAtTheTopOfEachPage(false);
  WordTableCell& cell = edited.CellAt(0, 0);
  cell.SetHideMark(true);
  cell.SetVerticalAlignment(WordTableVerticalAlignment::Center);
  cell.SetTextDirection(WordTextDirection::BtLr);
  cell.SetMarginLeft(kInch);
  // 40 twips. The top margin is set after the left one, yet w:tcMar must list w:top first.
  cell.SetMarginTop(OfficeLength(635 * 40));
  // The hash sign is dropped and the digits go to upper case. The cell had no shading, so the
  // setter also has to supply a pattern, which comes out as clear.
  cell.SetShadingFillValue("#ff00aa");
  cell.SetWrapText(false);
  cell.SetFitText(true);
  cell.SetVerticalMerge(WordCellMerge::Restart);
  cell.SetWidth(WordTableWidth::Length(kInch));
  edited.CellAt(1, 0).SetVerticalMerge(WordCellMerge::Continue);
  // Saving keeps this as w:hMerge and does not fold it into a w:gridSpan, so the merge can be read
  // back below.
  edited.CellAt(0, 1).SetHorizontalMerge(WordCellMerge::Restart);

  Edited reopened = edited.Reopened();
  const pugi::xml_node properties = reopened.table->TableProperties();
  EXPECT_EQ(ChildNames(properties),
            (std::vector<std::string>{"w:tblStyle", "w:jc", "w:tblLayout", "w:tblLook"}));
  EXPECT_EQ(WordTableAlignmentResolver::Read(ox::FirstChild(properties, w::jc), false), "center");
  EXPECT_EQ(ox::Attribute(ox::FirstChild(properties, ox::QName{"w:tblLayout"}), w::type), "fixed");
  EXPECT_EQ(reopened.table->GridColumnWidth(), (std::vector<OfficeLength>{kInch, OfficeLength(914400 * 2)}));
  WordTableRow& first = reopened.Row(0);
  EXPECT_FALSE(first.AllowRowToBreakAcrossPages());
  EXPECT_TRUE(first.RepeatHeaderRowAtTheTopOfEachPage());
  EXPECT_FALSE(reopened.Row(1).RepeatHeaderRowAtTheTopOfEachPage());
  EXPECT_EQ(ChildNames(ox::FirstChild(first.Element(), w::trPr)),
            (std::vector<std::string>{"w:tblHeader", "w:cantSplit"}));

  WordTableCell& read = reopened.CellAt(0, 0);
  EXPECT_TRUE(read.HideMark());
  EXPECT_EQ(read.VerticalAlignment(), WordTableVerticalAlignment::Center);
  EXPECT_EQ(read.TextDirection(), WordTextDirection::BtLr);
  EXPECT_EQ(read.MarginLeft(), kInch);
  EXPECT_EQ(read.MarginTop(), OfficeLength(635 * 40));
  EXPECT_FALSE(read.WrapText());
  EXPECT_EQ(read.VerticalMerge(), WordCellMerge::Restart);
  EXPECT_EQ(reopened.CellAt(1, 0).VerticalMerge(), WordCellMerge::Continue);
  EXPECT_EQ(reopened.CellAt(0, 1).HorizontalMerge(), WordCellMerge::Restart);
  // In schema order, whatever order they were set in.
  const pugi::xml_node cellProperties = read.CellProperties();
  EXPECT_EQ(ChildNames(cellProperties),
            (std::vector<std::string>{"w:tcW", "w:vMerge", "w:shd", "w:noWrap", "w:tcMar", "w:textDirection",
                                      "w:tcFitText", "w:vAlign", "w:hideMark"}));
  const pugi::xml_node shading = ox::FirstChild(cellProperties, w::shd);
  EXPECT_EQ(ox::Attribute(shading, w::fill), "FF00AA");
  EXPECT_EQ(ox::Attribute(shading, w::val), "clear");
  const pugi::xml_node width = ox::FirstChild(cellProperties, w::tcW);
  EXPECT_EQ(ox::Attribute(width, w::wAttr), "1440");
  EXPECT_EQ(ox::Attribute(width, w::type), "dxa");
  EXPECT_EQ(ChildNames(ox::FirstChild(cellProperties, w::tcMar)), (std::vector<std::string>{"w:top", "w:left"}));
}

// Properties an edit adds take their schema place among those already
// there: w:tblW before w:tblLook, a row's w:trPr after its w:tblPrEx.
TEST(WordTableEditing, NewPropertiesTakeTheirSchemaPlace) {
  // Neither w:tblW nor w:trPr exists yet, so both setters must create their element. Plain
  // appending would put w:tblW behind w:tblLook and w:trPr behind the cell, which the schema does
  // not allow.
  Edited edited(
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"x\"/><w:tblLook w:val=\"04A0\"/></w:tblPr><w:tblGrid>"
      "<w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tblPrEx><w:tblBorders/></w:tblPrEx>" +
      Cell("a") + "</w:tr></w:tbl><w:p/>");
  edited.table->SetWidth(WordTableWidth::Length(kInch));
  edited.Row(0).SetRepeatHeaderRowAtTheTopOfEachPage(true);

  Edited reopened = edited.Reopened();
  const pugi::xml_node properties = reopened.table->TableProperties();
  EXPECT_EQ(ChildNames(properties), (std::vector<std::string>{"w:tblStyle", "w:tblW", "w:tblLook"}));
  EXPECT_EQ(ox::Attribute(ox::FirstChild(properties, w::tblW), w::wAttr), "1440");
  EXPECT_EQ(ChildNames(reopened.Row(0).Element()), (std::vector<std::string>{"w:tblPrEx", "w:trPr", "w:tc"}));
  EXPECT_TRUE(reopened.Row(0).RepeatHeaderRowAtTheTopOfEachPage());
}

// Clearing removes the element instead of writing an off value. Each property the cell starts with
// has its setter called below, so w:tcPr must end up without children.
TEST(WordTableEditing, NoneRemovesWhatASetterManages) {
  Edited edited("<w:tbl><w:tblPr><w:jc w:val=\"right\"/></w:tblPr><w:tr><w:tc><w:tcPr>"
                "<w:tcW w:w=\"100\" w:type=\"dxa\"/><w:vMerge/><w:shd w:val=\"pct10\" w:fill=\"FFFFFF\"/>"
                "<w:noWrap/><w:tcMar><w:left w:w=\"10\" w:type=\"dxa\"/></w:tcMar><w:textDirection "
                "w:val=\"btLr\"/><w:tcFitText/><w:vAlign w:val=\"bottom\"/><w:hideMark/></w:tcPr><w:p/>"
                "</w:tc></w:tr></w:tbl><w:p/>");
  edited.table->SetAlignment(std::nullopt);
  WordTableCell& cell = edited.CellAt(0, 0);
  cell.SetWidth(std::nullopt);
  cell.SetVerticalMerge(std::nullopt);
  // A null fill drops the whole w:shd, pattern included; a new fill keeps the pattern, as the
  // second half shows.
  cell.SetShadingFillValue(std::nullopt);
  cell.SetWrapText(true);
  // w:left is the sole side in w:tcMar, so the emptied container has to go with it.
  cell.SetMarginLeft(std::nullopt);
  cell.SetTextDirection(std::nullopt);
  cell.SetFitText(false);
  cell.SetVerticalAlignment(std::nullopt);
  cell.SetHideMark(false);
  Edited reopened = edited.Reopened();
  EXPECT_FALSE(ox::FirstChild(reopened.table->TableProperties(), w::jc));
  EXPECT_TRUE(ChildNames(reopened.CellAt(0, 0).CellProperties()).empty());

  // A shading kept its pattern; only the fill and the theme fills change.
  Edited shaded("<w:tbl><w:tr><w:tc><w:tcPr><w:shd w:val=\"pct10\" w:themeFill=\"accent1\" "
                "w:fill=\"FFFFFF\"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl><w:p/>");
  // The keyword auto stays in lower case, unlike a hex colour. The theme fill must go because Word
  // prefers w:themeFill to w:fill and would keep showing the old colour.
  shaded.CellAt(0, 0).SetShadingFillValue("auto");
  const pugi::xml_node shading = ox::FirstChild(shaded.CellAt(0, 0).CellProperties(), w::shd);
  EXPECT_EQ(ox::Attribute(shading, w::val), "pct10");
  EXPECT_EQ(ox::Attribute(shading, w::fill), "auto");
  EXPECT_FALSE(ox::Attribute(shading, w::themeFill));
}

// Widths have to be checked before the first one is written: in the pair below the first is valid
// and the second is one twip below zero, and the grid must still read 2000 twips afterwards.
TEST(WordTableEditing, LengthsBeyondTheirFieldsAreRefusedAndChangeNothing) {
  Edited edited("<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr>" + Cell() + "</w:tr></w:tbl><w:p/>");
  try {
    edited.table->SetGridColumnWidth({kInch, OfficeLength(-635)});
    ADD_FAILURE();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_EQ(error.ParamName(), "value");
  }
  EXPECT_EQ(edited.table->GridColumnWidth(), (std::vector<OfficeLength>{OfficeLength(2000 * 635)}));
  // 30 inches are 43200 twips, more than a margin accepts. The 1440 twips set next go through, so
  // the refused call leaves the cell usable.
  EXPECT_THROW(edited.CellAt(0, 0).SetMarginLeft(OfficeLength(914400LL * 30)), core::OverflowError);
  edited.CellAt(0, 0).SetMarginRight(kInch);
  EXPECT_EQ(edited.CellAt(0, 0).MarginRight(), kInch);
}

// The mask has one bit per option: 0x0020 first row, 0x0040 last row, 0x0080 first column, 0x0100
// last column, 0x0200 no row banding, 0x0400 no column banding. 0x04A0 is therefore first row,
// first column and no column banding, and all six together give 0x07E0.
TEST(WordTableEditing, TableLooksWriteTheirMask) {
  Edited edited("<w:tbl><w:tblPr><w:tblLook w:firstRow=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tr>" + Cell() +
                "</w:tr></w:tbl><w:p/>");
  const pugi::xml_node properties = edited.table->TableProperties();
  const pugi::xml_node look = ox::FirstChild(properties, w::tblLook);
  WordTable::SetTableLookMask(look, 0x04A0);
  EXPECT_EQ(ox::Attribute(look, w::val), "04A0");
  // When a look is read, expanded flags win over w:val, so any left behind would cancel the mask
  // just written.
  EXPECT_FALSE(ox::Attribute(look, w::firstRow));
  EXPECT_FALSE(ox::Attribute(look, w::noVBand));
  // CreateTableLook should start from properties without a look. The look handle is dead after
  // this.
  ox::RemoveElement(look);
  EXPECT_EQ(ox::Attribute(WordTable::CreateTableLook(properties, true, true, true, true, true, true), w::val),
            "07E0");
  ox::RemoveChildren(properties, w::tblLook);
  EXPECT_EQ(
      ox::Attribute(WordTable::CreateTableLook(properties, false, false, false, false, false, false), w::val),
      "0000");
}

// Three columns share 9360 twips as 3120 each. Ten would get 300 each out of 3000 and are raised
// to 360, so such a table is wider than the room it was given. A count of 0 gives the same result
// as 1 and never reaches a division by zero.
TEST(WordTableEditing, NewTablesShareTheirWidthAmongEqualColumns) {
  EXPECT_EQ(WordTable::GetDefaultColumnWidthTwips(9360, 3), 3120);
  EXPECT_EQ(WordTable::GetDefaultColumnWidthTwips(3000, 10), 360);
  EXPECT_EQ(WordTable::GetDefaultColumnWidthTwips(3000, 1), 3000);
  EXPECT_EQ(WordTable::GetDefaultColumnWidthTwips(3000, 0), 3000);
  Edited edited("<w:tbl><w:tr><w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p/></w:tc>"
                "<w:tc><w:tcPr><w:tcW w:w=\"2500\" w:type=\"pct\"/></w:tcPr><w:p><w:r><w:t>kept</w:t></w:r>"
                "</w:p></w:tc></w:tr></w:tbl><w:p/>");
  EXPECT_EQ(WordTable::GetSectionTextWidthTwips(*edited.document), 9360);
  // A length gives 3000 - 216 = 2784, which is 108 off for each side. The second cell's percentage
  // is not converted; the section's full text width stands in for it.
  EXPECT_EQ(WordTable::GetCellTextWidthTwips(*edited.document, edited.CellAt(0, 0).Element()), 2784);
  EXPECT_EQ(WordTable::GetCellTextWidthTwips(*edited.document, edited.CellAt(0, 1).Element()), 9360);
  // The empty paragraph gives way to the table; a paragraph with text stays.
  edited.CellAt(0, 0).AddTable(2, 2, WordTableStyle::VantreloxModern, false);
  edited.CellAt(0, 1).AddTable(1, 3, WordTableStyle::TableGrid, false);

  Edited reopened = edited.Reopened();
  const pugi::xml_node first = reopened.CellAt(0, 0).Element();
  // A cell has to end with a paragraph, so one follows the nested table; its spacing is zeroed to
  // keep the added height small.
  EXPECT_EQ(ChildNames(first), (std::vector<std::string>{"w:tcPr", "w:tbl", "w:p"}));
  const pugi::xml_node nested = ox::FirstChild(first, w::tbl);
  const pugi::xml_node spacing = ox::FirstChild(ox::FirstChild(ox::NextElement(nested), w::pPr), w::spacing);
  for (const ox::QName name : {w::before, w::after, w::line}) EXPECT_EQ(ox::Attribute(spacing, name), "0");
  WordTable table(*reopened.document, nested, true, false);
  // 2784 / 2 = 1392 twips, so the nested table just fills the cell's text width.
  EXPECT_EQ(table.GridColumnWidth(), (std::vector<OfficeLength>(2, OfficeLength(1392 * 635))));
  const pugi::xml_node look = ox::FirstChild(table.TableProperties(), w::tblLook);
  EXPECT_EQ(ox::Attribute(look, w::val), "04A0");
  EXPECT_EQ(ox::Attribute(ox::FirstChild(table.TableProperties(), w::tblStyle), w::val), "VantreloxModern");
  // Whether the first row repeats depends on the style: the plain grid table further down does not
  // repeat it.
  EXPECT_TRUE(table.Rows().at(0)->RepeatHeaderRowAtTheTopOfEachPage());
  EXPECT_FALSE(table.Rows().at(1)->RepeatHeaderRowAtTheTopOfEachPage());
  const pugi::xml_node second = reopened.CellAt(0, 1).Element();
  EXPECT_EQ(ChildNames(second), (std::vector<std::string>{"w:tcPr", "w:p", "w:tbl", "w:p"}));
  WordTable grid(*reopened.document, ox::FirstChild(second, w::tbl), true, false);
  EXPECT_EQ(grid.GridColumnWidth(), (std::vector<OfficeLength>(3, OfficeLength(3120 * 635))));
  EXPECT_FALSE(grid.Rows().at(0)->RepeatHeaderRowAtTheTopOfEachPage());
  // Each style's definition joined the styles part once.
  int definitions = 0;
  // Counts each w:style whatever its id, so a second copy of either definition would push the
  // total past two.
  ox::WalkDescendants(reopened.document->MainDocumentPartRoot().FirstPartOfType(
                          ox::RelationshipTypes::kStyles)->Root(),
                      [&](pugi::xml_node node) {
                        if (ox::Is(node, w::style)) ++definitions;
                        return true;
                      });
  EXPECT_EQ(definitions, 2);
}

TEST(WordTableEditing, ParagraphsJoinACellFromItsOwnStory) {
  Edited edited("<w:tbl><w:tr>" + Cell("a") + Cell("b") + "</w:tr></w:tbl><w:p><w:r><w:t>body</w:t></w:r></w:p>");
  WordTableCell& cell = edited.CellAt(0, 0);
  // Without a paragraph to take over, a new one is made. The true flag clears what the cell held:
  // the paragraph with the text a is gone and a single w:p is left.
  const WordParagraph added = cell.AddParagraph(nullptr, true);
  EXPECT_EQ(ChildNames(cell.Element()), (std::vector<std::string>{"w:tcPr", "w:p"}));
  EXPECT_EQ(ChildNames(added.Paragraph()), (std::vector<std::string>{"w:pPr"}));
  EXPECT_TRUE(added.Parent().cell);
  // A body paragraph moves into the cell.
  const WordParagraph body(*edited.document, ox::NextElement(edited.table->Element()));
  cell.AddParagraph(&body, false);
  pugi::xml_node last;
  // There is no break, so the loop ends on the last direct w:p, where an appended paragraph has to
  // be.
  for (pugi::xml_node paragraph : ox::ElementChildren(cell.Element(), w::p)) last = paragraph;
  EXPECT_EQ(ox::Text(ox::FirstDescendant(last, w::t)), "body");
  // One of another document is refused.
  auto other = fixture::LoadBody("<w:p><w:r><w:t>other</w:t></w:r></w:p>" + kLetterSection);
  const WordParagraph foreign(*other, ox::FirstChild(other->BodyRoot(), w::p));
  EXPECT_THROW(cell.AddParagraph(&foreign, false), core::InvalidOperationError);
}

// Blank text and empty property elements do not count, and no-break and ideographic spaces are
// blank like a plain one. A filled w:pPr or w:rPr or a bookmark counts even without text, since
// dropping the paragraph would lose it.
TEST(WordTableEditing, MeaningfulParagraphContent) {
  struct Case {
    const char* Xml;
    bool Meaningful;
  } const cases[] = {
      {"<w:p/>", false},
      {"<w:p><w:pPr/><w:r><w:rPr/><w:t> </w:t></w:r></w:p>", false},
      {"<w:p><w:r><w:t>\u00A0\u3000</w:t></w:r></w:p>", false},
      {"<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr></w:p>", true},
      {"<w:p><w:r><w:t>x</w:t></w:r></w:p>", true},
      {"<w:p><w:r><w:rPr><w:b/></w:rPr></w:r></w:p>", true},
      {"<w:p><w:bookmarkStart w:id=\"0\" w:name=\"b\"/></w:p>", true},
  };
  for (const Case& c : cases) {
    auto document = fixture::LoadBody(std::string(c.Xml));
    EXPECT_EQ(WordTableCell::HasMeaningfulParagraphContent(ox::FirstChild(document->BodyRoot(), w::p)),
              c.Meaningful)
        << c.Xml;
  }
}

}  // namespace
}  // namespace word_table_editing_test
}  // namespace marlune::word
