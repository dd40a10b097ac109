/*
 * Reads paragraph, run, table and cell formatting from a corpus of real documents, mainly to prove
 * that the getters cope with what they meet. ReadParagraph and ReadTable call the getters and drop
 * the results, with ReadTable calling itself for nested tables. The corpus test also counts tables
 * and paragraphs directly in the XML and compares them with what the sections hand out, so content
 * lost or repeated by the model shows up. A last test checks the text form of equations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/paragraphs/values/WordTabStop.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableCellBorder.h"
#include "word/tables/WordTableCellSpanResolver.h"
#include "word/tables/WordTableRow.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Passes if nothing throws; no value is compared.
void ReadParagraph(const WordParagraph& paragraph) {
  paragraph.Text();
  paragraph.GetNonTextBreakPositions();
  paragraph.Break();
  paragraph.StyleId();
  paragraph.Style();
  paragraph.ParagraphAlignment();
  paragraph.IndentationBefore();
  paragraph.IndentationFirstLine();
  paragraph.LineSpacingBefore();
  paragraph.LineSpacingAfter();
  // The comma operator makes all three calls in one statement.
  for (const WordTabStop& stop : paragraph.TabStops()) stop.Alignment(), stop.Leader(), stop.Position();
  paragraph.NativeFontSizePoints();
  paragraph.FontFamilyEastAsia();
  WordRunFormatting::ResolveRunShadingFillColorHex(paragraph);
  WordRunFormatting::GetHighlightColorHex(WordRunFormatting::ResolveRunHighlight(paragraph, std::nullopt));
  WordRunFormatting::ResolveContainingTableCellShading(paragraph);
  // A run without w:rPr or without w:color ends in an empty node, and the colour is then not
  // resolved.
  if (pugi::xml_node color =
          ox::FirstChild(ox::FirstChild(paragraph.Run(), names::w::rPr), names::w::color)) {
    WordRunFormatting::ResolveColorHex(color, paragraph.Document());
  }
}

// Reads every row and cell, returns the number of tables walked (nested included).
int ReadTable(WordTable& table) {
  // Starts at 1 for the table itself; a table with one nested table returns 2.
  int tables = 1;
  table.GridColumnWidth();
  table.Title();
  WordRunFormatting::ResolveTableShading(table);
  // Kept to compare with a second walk at the end. The pointers are not owned here.
  std::vector<WordTableRow*> rows = table.Rows();
  for (WordTableRow* row : rows) {
    row->Height();
    row->AllowRowToBreakAcrossPages();
    std::vector<WordTableCell*> cells = row->GetCells();
    for (WordTableCell* cell : cells) {
      WordTableCellSpanResolver::GetColumnSpan(cell->Element());
      WordTableCellSpanResolver::GetRowSpan(*cell);
      cell->VerticalAlignment();
      cell->MarginLeft();
      cell->WrapText();
      WordTableWidthNative::ResolveCellType(ox::FirstChild(cell->CellProperties(), names::w::tcW));
      WordTableWidthNative::AbsoluteCellPoints(*cell);
      WordRunFormatting::ResolveTableCellShading(*cell);
      // A sample of the sides: two edges and one diagonal.
      for (auto side : {WordTableCellBorder::Side::Left, WordTableCellBorder::Side::Top,
                        WordTableCellBorder::Side::TopLeftToBottomRight}) {
        cell->Borders().Style(side);
        cell->Borders().ColorValue(side);
        cell->Borders().Size(side);
      }
      for (const std::unique_ptr<WordElement>& element : cell->GetWordElements()) {
        // Kind decides the static_cast, so the two have to agree for each element.
        if (element->Kind() == WordElementKind::Paragraph)
          ReadParagraph(static_cast<const WordParagraph&>(*element));
        if (element->Kind() == WordElementKind::Table) tables += ReadTable(static_cast<WordTable&>(*element));
      }
    }
    EXPECT_EQ(row->GetCells(), cells);  // the same cell facades on a second walk
  }
  // Compares pointers: after the cells and nested tables have been read, the table must still hand
  // out the same row objects.
  EXPECT_EQ(table.Rows(), rows);
  return tables;
}

TEST(WordFormattingCorpusTest, EveryParagraphRunAndTableReadsItsFormatting) {
  MARLUNE_REQUIRE_SHARED(shared);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shared / "corpus" / "docx")) {
    if (entry.path().extension() != ".docx") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    std::string bytes = testsupport::ReadFileBytes(entry.path());
    core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::unique_ptr<WordDocument> document = WordDocument::Load(&stream);
    // Held to the end of this file's iteration. Being declared after the document, it is destroyed
    // before it.
    auto scope = WordRunFormatting::BeginConversionScope();

    int expectedTables = 0;
    int paragraphsWithRuns = 0;
    // The expected numbers come from the XML and not from the model. They cover direct children of
    // the body: tables, and paragraphs with a direct w:r child that are more than a section break.
    for (pugi::xml_node child : ox::ElementChildren(document->BodyRoot())) {
      if (ox::Is(child, names::w::tbl)) ++expectedTables;
      if (ox::Is(child, names::w::p) && ox::FirstChild(child, names::w::r) &&
          !WordSection::IsPureSectionBreakParagraph(child)) {
        ++paragraphsWithRuns;
      }
    }
    int tables = 0;
    int paragraphsWithFacades = 0;
    for (const std::unique_ptr<WordSection>& section : document->Sections()) {
      // Counts the tables a section lists. Nested tables are not in the expected number, which is
      // why the result of ReadTable is not added below.
      tables += static_cast<int>(section->GetTablesList().size());
      pugi::xml_node last;
      for (const std::unique_ptr<WordElement>& element : section->GetWordElements()) {
        if (element->Kind() == WordElementKind::Paragraph) {
          const auto& paragraph = static_cast<const WordParagraph&>(*element);
          ReadParagraph(paragraph);
          EXPECT_EQ(paragraph.Parent().section, section.get());
          // One w:p can yield several paragraph objects in a row, so it is counted when it differs
          // from the one before: three objects for the same w:p add 1. This relies on those
          // objects being adjacent.
          if (paragraph.Paragraph() != last && ox::FirstChild(paragraph.Paragraph(), names::w::r)) {
            ++paragraphsWithFacades;
          }
          last = paragraph.Paragraph();
        } else if (element->Kind() == WordElementKind::Table) {
          ReadTable(static_cast<WordTable&>(*element));
        }
      }
    }
    // Totals over all sections must match the whole body, so an element that falls between two
    // sections or lands in both is noticed.
    EXPECT_EQ(tables, expectedTables);
    EXPECT_EQ(paragraphsWithFacades, paragraphsWithRuns);
  }
  // Guards against passing on a directory without .docx files.
  EXPECT_GT(files, 0);
}

TEST(WordFormattingCorpusTest, EquationsReadAsLinearText) {
  MARLUNE_REQUIRE_SHARED(shared);
  std::string bytes = testsupport::ReadFileBytes(shared / "corpus" / "docx" / "docling__equations.docx");
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  std::unique_ptr<WordDocument> document = WordDocument::Load(&stream);
  int equations = 0;
  bool areaFormula = false;
  for (const WordParagraph& paragraph : WordSection::GetParagraphsOfAllSections(*document)) {
    // An equation can sit inline or in a math paragraph of its own; either one counts.
    if (!paragraph.Math() && !paragraph.MathParagraph()) continue;
    ++equations;
    std::u16string text = paragraph.Text();
    EXPECT_FALSE(text.empty());
    // The superscript is written as ^(2) and the trailing space belongs to the expected text. It
    // is enough that one equation matches, so a match is kept once found.
    areaFormula = areaFormula || text == u"A=\u03C0r^(2) ";
  }
  EXPECT_GT(equations, 0);
  EXPECT_TRUE(areaFormula);
}

}  // namespace
}  // namespace marlune::word
