/*
 * Covers what the table, row and cell facades read from XML, with the results for missing, empty
 * and malformed values, and the helpers behind spans, logical columns, preferred widths and
 * alignment. LoadTable puts a facade over the first table of a body, editable and not eager unless
 * told otherwise; Parse serves static readers that need just an element. Facades and nodes point
 * into the document or tree they came from, so the owner has to live as long as they are used.
 * Lengths are compared in EMU, 635 to the twip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableAlignmentResolver.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableCellSpanResolver.h"
#include "word/tables/WordTableRow.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::word {
namespace word_table_test {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;
using core::OfficeLength;

// Members are destroyed in reverse order, so table goes before the document it refers to. Both
// live on the heap, so returning a Loaded by value leaves that reference intact.
struct Loaded {
  std::unique_ptr<WordDocument> document;
  std::unique_ptr<WordTable> table;
};

Loaded LoadTable(const std::string& table, bool readOnly = false, bool eager = false) {
  Loaded loaded;
  loaded.document = fixture::LoadBody(table);
  loaded.table = std::make_unique<WordTable>(
      *loaded.document, ox::FirstChild(loaded.document->BodyRoot(), names::w::tbl), readOnly, eager);
  return loaded;
}

// The wrapper binds the w prefix for the fragment. Nodes are handles into the returned tree, so
// the caller must hold on to it while using them.
std::unique_ptr<ox::XmlTree> Parse(const std::string& xml) {
  std::string full = "<w:x xmlns:w=\"" + fixture::kW + "\">" + xml + "</w:x>";
  return ox::XmlTree::Parse(std::vector<std::uint8_t>(full.begin(), full.end()));
}

std::string Cell(const std::string& properties = "", const std::string& text = "x") {
  return "<w:tc>" + properties + "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc>";
}

// w:val is hex with surrounding blanks trimmed. Empty counts as missing and gives the default
// 0x04A0, while text that is not plain hex, a 0x prefix included, gives 0. Once an expanded flag
// is present w:val is ignored and unwritten flags count as on, so w:firstRow=0 leaves 0x07E0 -
// 0x0020 = 0x07C0.
TEST(WordTableTest, LookMaskFromValueOrExpandedFlags) {
  struct Case {
    std::string look;
    std::int32_t mask;
  } cases[] = {
      {"<w:tblLook w:val=\"04A0\"/>", 0x04A0},
      {"<w:tblLook w:val=\" 0620 \"/>", 0x0620},
      {"<w:tblLook w:val=\"\"/>", 0x04A0},
      {"<w:tblLook w:val=\"0x04A0\"/>", 0},
      {"<w:tblLook w:val=\"zz\"/>", 0},
      {"<w:tblLook w:firstRow=\"0\"/>", 0x07C0},
      {"<w:tblLook w:val=\"0000\" w:firstRow=\"1\"/>", 0x07E0},
  };
  for (const Case& c : cases) {
    auto tree = Parse(c.look);
    EXPECT_EQ(WordTable::GetTableLookMask(ox::FirstElement(tree->Root())), c.mask) << c.look;
  }
  EXPECT_EQ(WordTable::GetTableLookMask(pugi::xml_node()), 0x04A0);
}

TEST(WordTableTest, PropertiesGridAndDefaults) {
  Loaded bare = LoadTable("<w:tbl><w:tr>" + Cell() + "</w:tr></w:tbl>");
  EXPECT_FALSE(bare.table->TableProperties());
  EXPECT_FALSE(bare.table->Title());
  // Follows from the default mask, since 0x04A0 contains the first-row bit 0x0020.
  EXPECT_TRUE(WordTable::HasFirstRowFormatting(bare.table->Element()));
  EXPECT_TRUE(bare.table->GridColumnWidth().empty());
  EXPECT_FALSE(bare.table->IsNestedTable());

  Loaded described = LoadTable(
      "<w:tbl><w:tblPr><w:tblCaption w:val=\"Fatura\"/><w:tblDescription w:val=\"Kalemler\"/></w:tblPr>"
      "<w:tblGrid><w:gridCol w:w=\"1440\"/><w:gridCol/><w:gridCol w:w=\"-20\"/></w:tblGrid><w:tr>" +
      Cell() + "</w:tr></w:tbl>");
  EXPECT_EQ(described.table->Title(), u"Fatura");
  EXPECT_EQ(described.table->Description(), u"Kalemler");
  // The w:gridCol without a width is skipped, so three columns give two entries and a position in
  // this list need not match a column. A negative width is read as it stands, -20 * 635 = -12700,
  // although the setter refuses one.
  EXPECT_EQ(described.table->GridColumnWidth(),
            (std::vector<OfficeLength>{OfficeLength(914400), OfficeLength(-12700)}));

  // A missing width is skipped, but one that is present must be an integer: a fraction and an
  // empty string both throw. The table itself loads, because the grid is parsed on request.
  for (const char* width : {"12.5", ""}) {
    Loaded bad =
        LoadTable(std::string("<w:tbl><w:tblGrid><w:gridCol w:w=\"") + width + "\"/></w:tblGrid></w:tbl>");
    EXPECT_THROW(bad.table->GridColumnWidth(), core::FormatError) << width;
  }
}

TEST(WordTableTest, RowsAndCellsThroughContainers) {
  // Rows and cells are found through w:sdt and w:customXml as if the wrappers were not there. The
  // w:sdt without content adds no row, and the third row has one wrapped and one direct cell.
  Loaded loaded = LoadTable(
      "<w:tbl><w:tr>" + Cell("", "a") + "</w:tr><w:sdt><w:sdtContent><w:tr>" + Cell("", "b") +
      "</w:tr></w:sdtContent></w:sdt><w:sdt><w:sdtPr/></w:sdt><w:customXml><w:tr>" + "<w:customXml>" +
      Cell("", "c") + "</w:customXml>" + Cell("", "d") + "</w:tr></w:customXml></w:tbl>");
  std::vector<WordTableRow*> rows = loaded.table->Rows();
  ASSERT_EQ(rows.size(), 3u);
  std::vector<WordTableCell*> cells = rows[2]->GetCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(loaded.table->Cells().size(), 4u);
  EXPECT_EQ(loaded.table->Paragraphs().size(), 4u);
  EXPECT_EQ(loaded.table->Rows(), rows);  // the same row facades again
  EXPECT_EQ(rows[2]->GetCells(), cells);
}

// Two table facades over one w:tbl hand out distinct row and cell facades
// that are equal to each other and hash alike; a row without an element
// hashes to 0.
TEST(WordTableTest, RowsAndCellsAreKnownByTheirElements) {
  Loaded loaded = LoadTable("<w:tbl><w:tr>" + Cell("", "a") + Cell("", "b") + "</w:tr><w:tr>" +
                            Cell("", "c") + "</w:tr></w:tbl>");
  WordTable again(*loaded.document, loaded.table->Element(), false, false);
  const std::vector<WordTableRow*> rows = loaded.table->Rows();
  const std::vector<WordTableRow*> otherRows = again.Rows();
  ASSERT_NE(rows[0], otherRows[0]);
  EXPECT_TRUE(*rows[0] == *otherRows[0]);
  EXPECT_EQ(std::hash<WordTableRow>{}(*rows[0]), std::hash<WordTableRow>{}(*otherRows[0]));
  EXPECT_FALSE(*rows[0] == *otherRows[1]);
  // Equality does not demand different hashes; this shows that the hash depends on the element and
  // is not a constant.
  EXPECT_NE(rows[0]->GetHashCode(), otherRows[1]->GetHashCode());
  const std::vector<WordTableCell*> cells = rows[0]->GetCells();
  const std::vector<WordTableCell*> otherCells = otherRows[0]->GetCells();
  EXPECT_TRUE(*cells[1] == *otherCells[1]);
  EXPECT_EQ(cells[1]->GetHashCode(), otherCells[1]->GetHashCode());
  EXPECT_FALSE(*cells[0] == *otherCells[1]);
  WordTableRow detached(*loaded.table, false, *loaded.document, pugi::xml_node());
  EXPECT_EQ(detached.GetHashCode(), 0);
}

// The limit bounds how deep the search for rows descends. 128 levels load and 129 do not, and the
// error comes while loading, before Rows() is called.
TEST(WordTableTest, ContainerNestingIsLimited) {
  auto nested = [](int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) open += "<w:customXml>", close += "</w:customXml>";
    return "<w:tbl>" + open + "<w:tr>" + Cell() + "</w:tr>" + close + "</w:tbl>";
  };
  EXPECT_EQ(LoadTable(nested(128)).table->Rows().size(), 1u);
  try {
    LoadTable(nested(129));
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Table row or cell containers exceed the supported limit of 128 levels.");
  }
}

TEST(WordTableTest, EditableViewsAddCellPropertiesReadOnlyViewsDoNot) {
  const std::string table = "<w:tbl><w:tr>" + Cell() + "</w:tr><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
  Loaded readOnly = LoadTable(table, true, false);
  // Taken once the facade exists, so the comparison covers what Cells() and CellProperties() do.
  std::string before = ox::OuterXml(readOnly.table->Element());
  for (WordTableCell* cell : readOnly.table->Cells()) EXPECT_FALSE(cell->CellProperties());
  EXPECT_EQ(ox::OuterXml(readOnly.table->Element()), before);
  EXPECT_FALSE(readOnly.document->TablesNeedNormalization());

  Loaded editable = LoadTable(table, false, true);
  for (WordTableCell* cell : editable.table->Cells()) {
    EXPECT_TRUE(cell->CellProperties());
    // The schema wants w:tcPr first in a cell, so an added one must go ahead of the paragraph.
    EXPECT_EQ(ox::FirstElement(cell->Element()), cell->CellProperties());
  }
  // This mark lets the document-wide pass rewrite merges and grids, so a read-only view must leave
  // it unset.
  EXPECT_TRUE(editable.document->TablesNeedNormalization());
}

// 397 twips are 397 * 635 = 252095 EMU, and a w:trHeight without a value means no height, not 0. A
// flag without w:val is on; false and off switch it off regardless of case, and another word such
// as yes counts as on.
TEST(WordTableTest, RowFlagsAndHeights) {
  struct Case {
    std::string rowProperties;
    std::optional<OfficeLength> height;
    bool allowBreak;
    bool repeatHeader;
  } cases[] = {
      {"", std::nullopt, true, false},
      {"<w:trPr><w:trHeight w:val=\"397\" w:hRule=\"exact\"/><w:cantSplit/></w:trPr>", OfficeLength(252095),
       false, false},
      {"<w:trPr><w:trHeight/><w:cantSplit w:val=\"FALSE\"/><w:tblHeader/></w:trPr>", std::nullopt, true,
       true},
      {"<w:trPr><w:cantSplit w:val=\"Off\"/><w:tblHeader w:val=\"off\"/></w:trPr>", std::nullopt, true,
       false},
      {"<w:trPr><w:cantSplit w:val=\"yes\"/><w:tblHeader w:val=\"true\"/></w:trPr>", std::nullopt, false,
       true},
  };
  for (const Case& c : cases) {
    Loaded loaded = LoadTable("<w:tbl><w:tr>" + c.rowProperties + Cell() + "</w:tr></w:tbl>");
    WordTableRow* row = loaded.table->Rows().at(0);
    EXPECT_EQ(row->Height(), c.height) << c.rowProperties;
    EXPECT_EQ(row->AllowRowToBreakAcrossPages(), c.allowBreak) << c.rowProperties;
    EXPECT_EQ(row->RepeatHeaderRowAtTheTopOfEachPage(), c.repeatHeader) << c.rowProperties;
    EXPECT_EQ(loaded.table->AllowRowToBreakAcrossPages(), c.allowBreak);
  }
}

TEST(WordTableTest, CellPropertiesKeepTheirReadings) {
  Loaded loaded = LoadTable(
      "<w:tbl><w:tr>" +
      Cell("<w:tcPr><w:tcMar><w:left w:w=\"40000\"/><w:right w:w=\"1.5\"/><w:top w:w=\"115\"/></w:tcMar>"
           "<w:noWrap w:val=\"1\"/><w:hideMark w:val=\"on\"/><w:vAlign w:val=\"center\"/>"
           "<w:textDirection w:val=\"btLr\"/><w:vMerge/></w:tcPr>") +
      Cell("<w:tcPr><w:noWrap/><w:hMerge w:val=\"restart\"/></w:tcPr>") + "</w:tr></w:tbl>");
  std::vector<WordTableCell*> cells = loaded.table->Rows().at(0)->GetCells();
  const WordTableCell& first = *cells[0];
  // 40000 exceeds a signed 16-bit value and 1.5 is no integer. Both read as unset and do not
  // throw, unlike a bad grid width. The top margin is 115 * 635 = 73025.
  EXPECT_FALSE(first.MarginLeft());
  EXPECT_FALSE(first.MarginRight());
  EXPECT_EQ(first.MarginTop(), OfficeLength(73025));
  EXPECT_TRUE(first.WrapText());  // only no value or "on" turns wrapping off
  EXPECT_TRUE(first.HideMark());
  EXPECT_EQ(first.VerticalAlignment(), WordTableVerticalAlignment::Center);
  EXPECT_EQ(first.TextDirection(), WordTextDirection::BtLr);
  // w:vMerge without a value means continue, whereas an absent merge element gives no state at
  // all.
  EXPECT_EQ(first.VerticalMerge(), WordCellMerge::Continue);
  EXPECT_FALSE(first.HorizontalMerge());
  EXPECT_FALSE(cells[1]->WrapText());
  EXPECT_EQ(cells[1]->HorizontalMerge(), WordCellMerge::Restart);
}

// Logical columns count from 0. The restart cell adds up the spans it merges, 1 + 1 + 2 = 4, so
// the plain cell after them starts at column 4, while each continue cell reports its own span. In
// the second row w:gridBefore skips two columns, so the first cell starts at 2.
TEST(WordTableTest, SpansAndLogicalColumns) {
  Loaded loaded = LoadTable("<w:tbl><w:tr>" + Cell("<w:tcPr><w:hMerge w:val=\"restart\"/></w:tcPr>") +
                            Cell("<w:tcPr><w:hMerge/></w:tcPr>") +
                            Cell("<w:tcPr><w:gridSpan w:val=\"2\"/><w:hMerge w:val=\"continue\"/></w:tcPr>") +
                            Cell() + "</w:tr><w:tr>" + "<w:trPr><w:gridBefore w:val=\"2\"/></w:trPr>" +
                            Cell("<w:tcPr><w:gridSpan w:val=\"0\"/></w:tcPr>") + Cell() + "</w:tr></w:tbl>");
  std::vector<WordTableCell*> first = loaded.table->Rows()[0]->GetCells(true);
  EXPECT_EQ(WordTableCellSpanResolver::GetColumnSpan(first[0]->Element()), 4);
  EXPECT_EQ(WordTableCellSpanResolver::GetColumnSpan(first[1]->Element()), 1);
  EXPECT_EQ(WordTableCellSpanResolver::GetColumnSpan(first[2]->Element()), 2);
  EXPECT_EQ(WordTableCellSpanResolver::TryGetLogicalColumn(first[3]->Element()), 4);
  std::vector<WordTableCell*> second = loaded.table->Rows()[1]->GetCells(true);
  EXPECT_EQ(WordTableCellSpanResolver::TryGetLogicalColumn(second[0]->Element()), 2);
  // A w:gridSpan of 0 counts as 1 here; taken literally, both cells would start at column 2.
  EXPECT_EQ(WordTableCellSpanResolver::TryGetLogicalColumn(second[1]->Element()), 3);
  EXPECT_EQ(WordTableCellSpanResolver::FindCellStartingAtLogicalColumn(*loaded.table->Rows()[1], 3),
            second[1]);
  // Column 1 lies in the stretch skipped by w:gridBefore, so no cell starts there and the result
  // is null.
  EXPECT_FALSE(WordTableCellSpanResolver::FindCellStartingAtLogicalColumn(*loaded.table->Rows()[1], 1));
}

TEST(WordTableTest, RowSpanStopsAtAMismatchedContinuation) {
  auto table = [](const std::string& middleSpan) {
    return "<w:tbl><w:tr>" + Cell("<w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr>") + Cell() +
           "</w:tr><w:tr>" + Cell("<w:tcPr>" + middleSpan + "<w:vMerge/></w:tcPr>") + Cell() +
           "</w:tr><w:tr>" + Cell("<w:tcPr><w:vMerge/></w:tcPr>") + Cell() + "</w:tr><w:tr>" + Cell() +
           Cell() + "</w:tr></w:tbl>";
  };
  Loaded aligned = LoadTable(table(""));
  // The restart and two continue cells make 3, and the plain cell in the last row ends the merge.
  // Asked about a continue cell, the answer is 1 and not the size of the merge around it.
  EXPECT_EQ(WordTableCellSpanResolver::GetRowSpan(*aligned.table->Rows()[0]->GetCells()[0]), 3);
  EXPECT_EQ(WordTableCellSpanResolver::GetRowSpan(*aligned.table->Rows()[1]->GetCells()[0]), 1);
  Loaded mismatched = LoadTable(table("<w:gridSpan w:val=\"2\"/>"));
  // The second row's cell now covers two columns against the restart cell's one, so the merge ends
  // there. The third row matches again but no longer counts, since a merge cannot skip a row.
  EXPECT_EQ(WordTableCellSpanResolver::GetRowSpan(*mismatched.table->Rows()[0]->GetCells()[0]), 1);
}

// The same width can mean different things for tables and cells. A zero length, nil and auto are
// all auto for a table, while a cell keeps nil apart and takes auto as dxa. A percent sign
// outranks the declared type, and an unknown type has no answer.
TEST(WordTableWidthTest, ClassifiesAndReadsPreferredWidths) {
  struct TypeCase {
    std::string width;
    std::optional<std::string> tableType;
    std::optional<std::string> cellType;
  } types[] = {
      {"<w:w w:w=\"0\" w:type=\"dxa\"/>", "auto", "dxa"},
      {"<w:w w:w=\"5000\" w:type=\"pct\"/>", "pct", "pct"},
      {"<w:w w:w=\"100%\" w:type=\"dxa\"/>", "pct", "pct"},
      {"<w:w w:w=\"9000\" w:type=\"nil\"/>", "auto", "nil"},
      {"<w:w w:type=\"auto\"/>", "auto", "dxa"},
      {"<w:w w:w=\"1\" w:type=\"foo\"/>", std::nullopt, std::nullopt},
  };
  for (const TypeCase& c : types) {
    auto tree = Parse(c.width);
    pugi::xml_node element = ox::FirstElement(tree->Root());
    EXPECT_EQ(WordTableWidthNative::ResolveType(element), c.tableType) << c.width;
    EXPECT_EQ(WordTableWidthNative::ResolveCellType(element), c.cellType) << c.width;
  }
  EXPECT_EQ(WordTableWidthNative::ResolveType(pugi::xml_node()), "auto");

  // Plain pct values are fiftieths, so 2500 / 50 = 50 percent. With a percent sign the number is
  // the percentage itself, exponents included: 1e3% is 1000. For nil the number is ignored.
  struct ReadCase {
    std::string width;
    std::optional<WordTableWidth> expected;
  } reads[] = {
      {"<w:w w:w=\"50%\" w:type=\"auto\"/>", WordTableWidth::Percent(50)},
      {"<w:w w:w=\"1e3%\"/>", WordTableWidth::Percent(1000)},
      {"<w:w w:w=\"1440\" w:type=\"dxa\"/>", WordTableWidth::Length(OfficeLength(914400))},
      {"<w:w w:w=\"2500\" w:type=\"pct\"/>", WordTableWidth::Percent(50)},
      {"<w:w w:w=\"7\" w:type=\"nil\"/>", WordTableWidth::Nil()},
  };
  for (const ReadCase& c : reads) {
    auto tree = Parse(c.width);
    EXPECT_EQ(WordTableWidthNative::Read(ox::FirstElement(tree->Root())), c.expected) << c.width;
  }
  auto negative = Parse("<w:w w:w=\"-5\" w:type=\"dxa\"/>");
  try {
    WordTableWidthNative::Read(ox::FirstElement(negative->Root()));
    FAIL();
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Unsupported Word preferred width: -5");
  }
  auto written = Parse("<w:tblW/>");
  // 33.333 * 50 = 1666.65 is rounded to 1667, so a percentage loses precision once written.
  WordTableWidthNative::Write(ox::FirstElement(written->Root()), WordTableWidth::Percent(33.333));
  EXPECT_EQ(ox::OuterXml(ox::FirstElement(written->Root())), "<w:tblW w:type=\"pct\" w:w=\"1667\"/>");

  // Results are fractions of 1, not percentages; zero and negative widths give no value.
  EXPECT_EQ(WordTableWidthNative::Percentage("2500"), 0.5);
  EXPECT_EQ(WordTableWidthNative::Percentage("50%"), 0.5);
  EXPECT_EQ(WordTableWidthNative::Percentage("12.5%"), 0.125);
  EXPECT_FALSE(WordTableWidthNative::Percentage("0"));
  EXPECT_FALSE(WordTableWidthNative::Percentage("-10"));
}

// Kind and value both count, which keeps 0 percent apart from auto and from a length of 0. 0.0 and
// -0.0 compare equal although their bits differ, so the hash must treat them alike or equal widths
// could end up in different buckets.
TEST(WordTableWidthTest, WidthsCompareAndHashMemberWise) {
  struct Case {
    WordTableWidth a;
    WordTableWidth b;
    bool equal;
  } cases[] = {
      {WordTableWidth::Percent(50), WordTableWidth::Percent(50), true},
      {WordTableWidth::Percent(0.0), WordTableWidth::Percent(-0.0), true},
      {WordTableWidth::Length(OfficeLength(635)), WordTableWidth::Length(OfficeLength(635)), true},
      {WordTableWidth::Auto(), WordTableWidth::Auto(), true},
      {WordTableWidth::Percent(50), WordTableWidth::Percent(25), false},
      {WordTableWidth::Length(OfficeLength(635)), WordTableWidth::Length(OfficeLength(1270)), false},
      {WordTableWidth::Auto(), WordTableWidth::Nil(), false},
      {WordTableWidth::Percent(0), WordTableWidth::Auto(), false},
      {WordTableWidth::Length(OfficeLength()), WordTableWidth::Percent(0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToNativeValue() << " " << c.b.ToNativeValue();
    EXPECT_EQ(c.a.GetHashCode() == c.b.GetHashCode(), c.equal)
        << c.a.ToNativeValue() << " " << c.b.ToNativeValue();
  }
}

TEST(WordTableWidthTest, CellWidthPreferences) {
  Loaded loaded =
      LoadTable("<w:tbl><w:tr>" + Cell("<w:tcPr><w:tcW w:type=\"auto\"/></w:tcPr>") +
                Cell("<w:tcPr><w:tcW w:w=\"2880\" w:type=\"dxa\"/></w:tcPr>") +
                Cell("<w:tcPr><w:tcW w:w=\"2880\" w:type=\"nil\"/></w:tcPr>") + Cell() + "</w:tr></w:tbl>");
  std::vector<WordTableCell*> cells = loaded.table->Rows()[0]->GetCells();
  // For a cell auto resolves to dxa, and without a number that makes 0 points, not an absent
  // value.
  EXPECT_EQ(WordTableWidthNative::AbsoluteCellPoints(*cells[0]), 0.0);
  EXPECT_TRUE(WordTableWidthNative::HasAbsoluteCellPreference(*cells[0]));
  // 2880 / 20 = 144, at 20 twips to the point.
  EXPECT_EQ(WordTableWidthNative::AbsoluteCellPoints(*cells[1]), 144.0);
  EXPECT_FALSE(WordTableWidthNative::CanDisableCellWrapping(*cells[1]));
  // nil has no size to report and still counts as an absolute preference, so that check being true
  // does not promise that AbsoluteCellPoints has a value.
  EXPECT_TRUE(WordTableWidthNative::PreservesCellGrid(*cells[2]));
  EXPECT_FALSE(WordTableWidthNative::AbsoluteCellPoints(*cells[2]));
  EXPECT_TRUE(WordTableWidthNative::HasAbsoluteCellPreference(*cells[2]));
  EXPECT_TRUE(WordTableWidthNative::CanDisableCellWrapping(*cells[3]));  // no w:tcW is auto
  EXPECT_EQ(loaded.table->TableWidthNativeValue(), 0);
  EXPECT_EQ(loaded.table->TableWidthFraction(), 0.0);
}

// start is the side where reading begins: right for right-to-left, left otherwise. center has no
// direction and stays as it is, and a missing w:jc gives no value, which leaves the default to the
// caller.
TEST(WordTableAlignmentTest, LogicalJustificationFollowsDirection) {
  auto tree = Parse(
      "<w:jc w:val=\"start\"/><w:jc w:val=\"center\"/><w:tblPr><w:bidiVisual w:val=\"0\"/></w:tblPr>"
      "<w:tblPr><w:bidiVisual w:val=\"off\"/></w:tblPr>");
  std::vector<pugi::xml_node> elements = ox::ChildElementList(tree->Root());
  EXPECT_EQ(WordTableAlignmentResolver::Read(elements[0], true), "right");
  EXPECT_EQ(WordTableAlignmentResolver::Read(elements[0], false), "left");
  EXPECT_EQ(WordTableAlignmentResolver::Read(elements[1], true), "center");
  EXPECT_FALSE(WordTableAlignmentResolver::Read(pugi::xml_node(), true));
  EXPECT_TRUE(WordTableAlignmentResolver::IsRightToLeft(elements[2]));  // only "off" turns it off
  EXPECT_FALSE(WordTableAlignmentResolver::IsRightToLeft(elements[3]));
}

}  // namespace
}  // namespace word_table_test
}  // namespace marlune::word
