/*
 * Checks when a table inside a table cell is kept as a real nested table and when the cell falls
 * back to flat text. Most tests write a body as XML and hand it to Projected, which loads it and
 * bundles the options, fonts, layout cache and remembered answers the conversion needs; they then
 * ask for the decision alone or build the whole block. Built blocks are examined for their
 * contents, styles, widths and warnings. The last test runs the same path on a complete invoice
 * document.
 */
#include <gtest/gtest.h>

#include "../../StyleSheetFixture.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/NativeTableBlock.h"
#include "convert/tables/NativeTableContext.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/layout/NativeContainedTables.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"
#include "support/SharedData.h"
#include "word/WordFixture.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

using testing::Cell;
using testing::Table;

// The extra runs go into the same paragraph, behind the text, which is how a case adds a footnote
// reference to a cell.
std::string Text(const std::string& text, const std::string& runs = "") {
  return "<w:p><w:r><w:t>" + text + "</w:t></w:r>" + runs + "</w:p>";
}

// The first body table of the body, with the projection asked for.
struct Projected {
  // The context takes the addresses of the options, the font map and the answers in this same
  // object. A Projected must therefore stay where it was made; a copy's context would still point
  // into the original.
  explicit Projected(const std::string& body, const std::string& styles = "")
      : document(testing::LoadWithStyles(styles, body + "<w:p/>")),
        table(*document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::tbl), false,
              true),
        defaults(GetNativeDocumentDefaults(*document)),
        context{&options, defaults, &fontMap, layouts, nullptr, &answers, true} {}

  // Depth 0 asks for a table of the body, a higher depth for one that itself stands in a cell.
  bool CanProject(std::int32_t depth = 0) { return CanProjectNativeContainedTable(table, context, depth); }
  std::shared_ptr<pdf::TableBlock> Build() { return BuildNativeTableBlock(table, 400.0, 0, context); }

  // The order of these members matters, since they are set up as declared and not as the
  // constructor lists them. The table and the defaults read the document, and the context refers
  // to members above it, so it comes last.
  std::unique_ptr<word::WordDocument> document;
  word::WordTable table;
  NativeDocumentDefaults defaults;
  WordPdfExportOptions options;
  NativeFontMap fontMap;
  TableLayoutCache layouts;
  NativeContainedTableAnswers answers;
  NativeTableContext context;
};

// An outer one-row table whose first cell holds a 1 x 1 nested table.
std::string Outer(const std::string& nestedCell = Cell("", "inner"), const std::string& outerCell = "",
                  const std::string& nestedExtra = "", const std::string& rowProperties = "") {
  // The extra markup sits between the nested grid and the nested row, so a case can put in either
  // a stray bookmark or a whole row above the last one.
  const std::string nested = "<w:tbl><w:tblPr/><w:tblGrid><w:gridCol w:w=\"1000\"/></w:tblGrid>" +
                             nestedExtra + "<w:tr>" + nestedCell + "</w:tr></w:tbl>";
  // The first cell holds text, the nested table and a closing empty paragraph, in that order. The
  // second cell is the caller's, or plain text when none is given.
  return Table("", {3000, 3000},
               {rowProperties + "<w:tc>" + Text("before") + nested + "<w:p/></w:tc>" +
                (outerCell.empty() ? Cell("", "right") : outerCell)});
}

TEST(NativeContainedTables, WhatKeepsANestedTableAsText) {
  const std::string footnote = "<w:r><w:footnoteReference w:id=\"1\"/></w:r>";
  const std::string anchor =
      "<w:p><w:r><w:drawing><wp:anchor xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/"
      "wordprocessingDrawing\"/></w:drawing></w:r></w:p>";
  // A case changes one thing against the plain table, in the nested table, the cell beside it, the
  // outer row or the body. Close pairs mark the borders: btLr text blocks the projection while
  // lrTb or a direction without a value does not, and an exact row height blocks it while a
  // minimum height does not.
  struct Case {
    const char* name;
    std::string body;
    bool projects;
  } const cases[] = {
      {"plain", Outer(), true},
      {"btLr nested cell", Outer(Cell("<w:textDirection w:val=\"btLr\"/>", "x")), false},
      {"lrTb nested cell", Outer(Cell("<w:textDirection w:val=\"lrTb\"/>", "x")), true},
      {"direction without value", Outer(Cell("<w:textDirection/>", "x")), true},
      {"control around a cell",
       Outer(Cell("", "x"), "<w:sdt><w:sdtContent>" + Cell("", "r") + "</w:sdtContent></w:sdt>"), false},
      {"footnote reference", Outer(Cell("", "x"), "<w:tc>" + Text("r", footnote) + "</w:tc>"), false},
      {"bookmark in the nested grid", Outer(Cell("", "x"), "", "<w:bookmarkStart w:id=\"0\" w:name=\"b\"/>"),
       false},
      {"vertical merge",
       Outer(Cell("<w:vMerge/>"), "", "<w:tr>" + Cell("<w:vMerge w:val=\"restart\"/>", "x") + "</w:tr>"),
       false},
      {"exact row height",
       Outer(Cell("", "x"), "", "", "<w:trPr><w:trHeight w:val=\"400\" w:hRule=\"exact\"/></w:trPr>"), false},
      {"at-least row height", Outer(Cell("", "x"), "", "", "<w:trPr><w:trHeight w:val=\"400\"/></w:trPr>"),
       true},
      {"anchored picture in the body", anchor + Outer(), false},
      // A shape is no picture, check box or field: it does not hold the
      // nested table back; a check box does.
      {"shape in a cell",
       Outer(Cell("", "x"),
             "<w:tc><w:p><w:r><w:pict><v:rect xmlns:v=\"urn:schemas-microsoft-com:vml\" "
             "style=\"width:20pt;height:10pt\"/></w:pict></w:r></w:p></w:tc>"),
       true},
      {"check box in a cell",
       Outer(Cell("", "x"),
             "<w:tc><w:p><w:sdt xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\">"
             "<w:sdtPr><w14:checkbox><w14:checked w14:val=\"0\"/></w14:checkbox></w:sdtPr><w:sdtContent/>"
             "</w:sdt></w:p></w:tc>"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps the layouts and answers remembered for one table away from
    // the next.
    Projected projected(c.body);
    EXPECT_EQ(projected.CanProject(), c.projects);
  }
  // A table inside another table's cell is not subject to the story test.
  Projected nested(anchor + Outer());
  // At depth 0 this body was refused because of its anchored picture; at depth 1 the same table
  // passes.
  EXPECT_TRUE(nested.CanProject(1));
}

TEST(NativeContainedTables, AProjectedTableBecomesBlocksOfItsCell) {
  // The nested row has two cells although its grid names one column; both must arrive in the
  // block.
  Projected projected(Outer(Cell("", "inner") + Cell("", "second")));
  const std::shared_ptr<pdf::TableBlock> block = projected.Build();
  const pdf::PdfTableCell& cell = *block->Rows()[0][0];
  // "before", the nested table; the empty paragraph after it is no block
  // but still a line of the flat text.
  ASSERT_EQ(cell.Blocks().size(), 2u);
  // The cast gives null for a paragraph block, and the assertion below then stops the test before
  // the pointer is used.
  const auto* table = dynamic_cast<const pdf::TableBlock*>(cell.Blocks()[1].get());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Rows()[0].size(), 2u);
  // The flat paragraphs are still kept beside the blocks: "before", "inner", "second" and the
  // empty one. Joined by line breaks they give the text below, whose final break comes from the
  // empty paragraph.
  EXPECT_EQ(cell.Paragraphs().size(), 4u);
  EXPECT_EQ(cell.Text(), u"before\ninner\nsecond\n");
  // The neighbouring cell holds no table, so it has no blocks and is described by its paragraphs
  // alone.
  EXPECT_TRUE(block->Rows()[0][1]->Blocks().empty());
  EXPECT_TRUE(projected.options.ExportWarnings.empty());

  // Switched off, the same table is read as text with the warning.
  projected.context.ProjectContainedTables = false;
  // The layouts cached by the first build are dropped, so the second one is worked out with the
  // projection switched off.
  projected.layouts = TableLayoutCache();
  const std::shared_ptr<pdf::TableBlock> flattened = projected.Build();
  EXPECT_TRUE(flattened->Rows()[0][0]->Blocks().empty());
  // The first build left no warning, so the single one here comes from flattening the nested
  // table.
  ASSERT_EQ(projected.options.ExportWarnings.size(), 1u);
  EXPECT_EQ(projected.options.ExportWarnings[0].Code(), "native-nested-table-layout-approximated");
}

// The style the check made goes to one block: the table built again (its
// answers remembered) gets a style of its own, alike.
TEST(NativeContainedTables, ATableBuiltAgainHasAStyleOfItsOwn) {
  // Both builds use one fixture, so the second finds the answers that the first has stored.
  Projected projected(Outer());
  const auto first = projected.Build();
  const auto second = projected.Build();
  ASSERT_TRUE(first && second);
  // The nested table is block 1, after the paragraph "before". Casting to a reference throws if
  // that block is no table, so a wrong block cannot pass unnoticed.
  const auto nestedStyle = [](const pdf::TableBlock& block) {
    return dynamic_cast<const pdf::TableBlock&>(*block.Rows()[0][0]->Blocks().at(1)).Style();
  };
  // The styles must be different objects, outer and nested alike, so that a change to one block's
  // style cannot reach the other block. Their column widths must still agree.
  EXPECT_NE(first->Style(), second->Style());
  EXPECT_NE(nestedStyle(*first), nestedStyle(*second));
  EXPECT_EQ(first->Style()->ColumnWidths(), second->Style()->ColumnWidths());
  EXPECT_EQ(nestedStyle(*first)->ColumnWidths(), nestedStyle(*second)->ColumnWidths());
}

TEST(NativeContainedTables, ANestedPercentageWidthIsAShareOfItsCell) {
  // Percentage widths count in fiftieths of a percent, so 2500 of 5000 is a fraction of 0.5. The
  // same number as dxa is a fixed length, 125 points, and leaves the fraction unset.
  for (const auto& [width, fraction] : std::vector<std::pair<std::string, std::optional<double>>>{
           {"<w:tblW w:w=\"2500\" w:type=\"pct\"/>", 0.5},
           {"<w:tblW w:w=\"2500\" w:type=\"dxa\"/>", std::nullopt}}) {
    SCOPED_TRACE(width);
    const std::string nested = "<w:tbl><w:tblPr>" + width +
                               "<w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"1000\"/>"
                               "</w:tblGrid><w:tr>" +
                               Cell("", "x") + "</w:tr></w:tbl>";
    Projected projected(Table("", {3000}, {"<w:tc>" + nested + "<w:p/></w:tc>"}));
    const auto block = projected.Build();
    // No text stands before the nested table here, so it is the cell's first block.
    const auto* table = dynamic_cast<const pdf::TableBlock*>(block->Rows()[0][0]->Blocks().at(0).get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Style()->MaxWidthFraction, fraction);
    // The permission to go beyond the frame is checked for the share alone; the fixed width makes
    // no statement about it.
    if (fraction) {
      EXPECT_TRUE(table->Style()->AllowWidthBeyondFrame);
    }
  }
}

// A nested table of fixed columns may grow to its cell and shrinks above
// its columns' minimums; an auto-fit one keeps its own rule, and so does a
// fixed table of the body.
TEST(NativeContainedTables, ANestedFixedTableShrinksItsColumnsAboveTheirMinimums) {
  for (const auto& [layout, shrinks] : std::vector<std::pair<std::string, bool>>{
           {"<w:tblLayout w:type=\"fixed\"/>", true}, {"<w:tblLayout w:type=\"autofit\"/>", false}}) {
    SCOPED_TRACE(layout);
    // The grid asks for 4000 + 1000 = 5000 twentieths of a point, but the table is just 3000 wide,
    // so its columns have to shrink.
    const std::string nested = "<w:tbl><w:tblPr><w:tblW w:w=\"3000\" w:type=\"dxa\"/>" + layout +
                               "</w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/><w:gridCol w:w=\"1000\"/>"
                               "</w:tblGrid><w:tr>" +
                               Cell("", "x") + Cell("", "y") + "</w:tr></w:tbl>";
    // The outer table is fixed as well. That its flag stays false below shows that nesting is
    // needed and the fixed layout alone does not set it.
    Projected projected(
        Table("<w:tblLayout w:type=\"fixed\"/>", {6000}, {"<w:tc>" + nested + "<w:p/></w:tc>"}));
    const auto block = projected.Build();
    const auto* table = dynamic_cast<const pdf::TableBlock*>(block->Rows()[0][0]->Blocks().at(0).get());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Style()->ShrinkColumnsProportionally, shrinks);
    EXPECT_FALSE(block->Style()->ShrinkColumnsProportionally) << "the body's table";
  }
}

TEST(NativeContainedTables, TheInvoicesDetailsBoxIsANestedTable) {
  MARLUNE_REQUIRE_SHARED(shared);
  const std::string bytes = testsupport::ReadFileBytes(shared / "acceptance" / "fatura.docx");
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const auto document = word::WordDocument::Load(&input);
  namespace w = core::ooxml::names::w;
  pugi::xml_node outer;
  // The loop walks the siblings in the body, paragraphs included, hence the test for a table. It
  // stops at the first table that has another one somewhere inside it.
  for (pugi::xml_node table = core::ooxml::FirstChild(document->BodyRoot(), w::tbl); table;
       table = table.next_sibling()) {
    if (core::ooxml::Is(table, w::tbl) && core::ooxml::FirstDescendant(table, w::tbl)) {
      outer = table;
      break;
    }
  }
  ASSERT_TRUE(outer);
  word::WordTable facade(*document, outer, false, true);
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  WordPdfExportOptions options;
  NativeFontMap fontMap;
  TableLayoutCache layouts;
  NativeContainedTableAnswers answers;
  // The same set-up as in Projected, written out because the document comes from a package and not
  // from a body string.
  const NativeTableContext context{&options, defaults, &fontMap, layouts, nullptr, &answers, true};
  const auto block = BuildNativeTableBlock(facade, 481.9, 0, context);
  const pdf::PdfTableCell* details = nullptr;
  for (const auto& row : block->Rows()) {
    for (const auto& cell : row) {
      // The cell is found by its heading and not by its position. The text is turned into UTF-8
      // first, to be searched for the heading's literal with its Turkish letters.
      if (core::text::Utf16ToUtf8(cell->Text()).find("FATURA BİLGİLERİ") != std::string::npos)
        details = cell.get();
    }
  }
  ASSERT_NE(details, nullptr);
  // The heading, then the table; the empty paragraph after the table is
  // left out of the blocks.
  ASSERT_FALSE(details->Blocks().empty());
  // The table is the last block because the empty paragraph behind it makes none.
  const auto* nested = dynamic_cast<const pdf::TableBlock*>(details->Blocks().back().get());
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->Rows().size(), 8u);
  const auto& widths = nested->Style()->ColumnWidths();
  ASSERT_EQ(widths.size(), 2u);
  // The two columns add up to 206.9 points; the tolerance of 0.05 allows for rounding when lengths
  // are converted.
  EXPECT_NEAR(widths[0]->ToPoints(), 85, 0.05);
  EXPECT_NEAR(widths[1]->ToPoints(), 121.9, 0.05);
  // Reading a nested table as flat text leaves a warning, so an empty list also confirms that no
  // table was flattened.
  EXPECT_TRUE(options.ExportWarnings.empty());
}

}  // namespace
}  // namespace marlune::convert
