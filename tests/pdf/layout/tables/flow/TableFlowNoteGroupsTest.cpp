#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../FlowTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {
namespace {

using layoutflowtest::FlowLayout;

constexpr double kBody = 648;  // a letter page inside its margins
constexpr double kRow = 19.4;  // a row of one line of the default table

// A note of one rule, which cannot be cut.
std::shared_ptr<const PdfFootnoteDefinition> Note(PdfDocument& document, double height) {
  return document.DefineFootnote([height](PdfContentBuilder& content) {
    auto style = std::make_shared<PdfHorizontalRuleStyle>();
    style->SetThickness(core::OfficeLength::FromPoints(height));
    content.Document().AddBlock(std::make_shared<HorizontalRuleBlock>(style));
  });
}

// The start of the text as the page content shows it: its first three
// letters, which no kerning pair of the words used here cuts.
std::string Shown(const std::string& text) {
  std::string hex = "<";
  char digits[3];
  for (const unsigned char c : text.substr(0, 3)) {
    std::snprintf(digits, sizeof digits, "%02X", c);
    hex += digits;
  }
  return hex;
}

// The first page showing the text, -1 when none does.
int PageOf(const FlowLayout& layout, const std::string& text) {
  for (std::size_t page = 0; page < layout.result.Pages.size(); ++page)
    if (layout.Content(page).find(Shown(text)) != std::string::npos) return static_cast<int>(page);
  return -1;
}

// The page showing the note of the given rule height.
int NotePage(const FlowLayout& layout, double height) {
  const std::string rule = std::to_string(static_cast<int>(height)) + " w\n";
  for (std::size_t page = 0; page < layout.result.Pages.size(); ++page)
    if (layout.Content(page).find(rule) != std::string::npos) return static_cast<int>(page);
  return -1;
}

PdfTableCellPtr Citing(const std::u16string& text, const std::shared_ptr<const PdfFootnoteDefinition>& note) {
  PdfTableCell::Parameters citing;
  citing.Runs = {tabletest::Text(text), PdfTextRun::Normal(u"1")->WithFootnoteReference(note)};
  return std::make_shared<PdfTableCell>(citing);
}

PdfTableStylePtr PlainStyle() {
  auto style = std::make_shared<PdfTableStyle>();
  style->SetHeaderRowCount(0);
  style->SetMinimumBodyRowsOnFirstPage(0);
  style->SetMinimumBodyRowsOnLastPage(0);
  return style;
}

// A lead line, then a spacer that leaves 30 points below rows of the given
// height: room for those rows, not for a note of 60.
PdfBlockList BelowLead(const std::shared_ptr<TableBlock>& table, double rowsHeight) {
  return {layoutflowtest::Paragraph(u"Lead"), std::make_shared<SpacerBlock>(kBody - 14 - rowsHeight - 30),
          table};
}

// Three rows of one cell; the last cites the note.
PdfTableRows LastRowCiting(const std::shared_ptr<const PdfFootnoteDefinition>& note) {
  return {{tabletest::Cell(u"Alpha")}, {tabletest::Cell(u"Mike")}, {Citing(u"Cites", note)}};
}

// A letter page, a note of one 60-point rule and a table style with no
// header or minimum rows of its own, for the test to set.
class TableFlowNoteGroups : public ::testing::Test {
 protected:
  PdfCreateOptionsPtr options = layoutflowtest::LetterOptions();
  PdfDocument document{options};
  std::shared_ptr<const PdfFootnoteDefinition> note = Note(document, 60);
  PdfTableStylePtr style = PlainStyle();
};

// Rows that must stand together move to the next page whole when the note
// one of them cites cannot start below them, and the note stands with them.
TEST_F(TableFlowNoteGroups, RowsHeldTogetherMoveWithTheNotesTheyCite) {
  struct Case {
    const char* Name;
    std::function<void(PdfTableStyle&)> Change;
    bool Merged;            // a merged cell that cannot flow joins the first two rows
    bool Followed = false;  // a paragraph follows the table
  };
  const std::vector<Case> cases{
      {"kept table", [](PdfTableStyle& style) { style.KeepTogether = true; }, false},
      {"header with its first body rows",
       [](PdfTableStyle& style) {
         style.SetHeaderRowCount(1);
         style.SetMinimumBodyRowsOnFirstPage(2);
       },
       false},
      {"header with its first body piece", [](PdfTableStyle& style) { style.SetHeaderRowCount(1); }, false},
      {"rows joined by a merged cell that cannot flow",
       [](PdfTableStyle& style) {
         style.RowAllowBreakAcrossPages = {false, false, false};
       },
       true},
      {"table kept with the next paragraph", [](PdfTableStyle& style) { style.KeepWithNext = true; }, false,
       true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    style = PlainStyle();
    test.Change(*style);
    // Three rows; the second cites the note. The table fits below the
    // spacer, the note does not.
    PdfTableRows rows{{tabletest::Cell(u"Alpha", 1, test.Merged ? 2 : 1), tabletest::Cell(u"Left")},
                      {tabletest::Cell(u"Mike"), Citing(u"Cites", note)},
                      {tabletest::Cell(u"Delta"), tabletest::Cell(u"Right")}};
    if (test.Merged) rows[1].erase(rows[1].begin());
    PdfBlockList blocks = BelowLead(tabletest::Table(rows, style), 3 * kRow);
    if (test.Followed) blocks.push_back(layoutflowtest::Paragraph(u"Next"));
    const FlowLayout layout(blocks, options);
    EXPECT_EQ(PageOf(layout, "Alpha"), 1);
    EXPECT_EQ(PageOf(layout, "Cites"), 1);
    EXPECT_EQ(NotePage(layout, 60), 1);
  }
}

// A kept table whose note leaves no room for it even on a page of its own
// stops the layout with its own message.
TEST_F(TableFlowNoteGroups, AKeptTableWhoseNotesFitNoPageFails) {
  style->KeepTogether = true;
  try {
    LayoutBlocks({tabletest::Table(LastRowCiting(Note(document, kBody - 3 * kRow)), style)}, options, {});
    ADD_FAILURE() << "laid out";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "The kept table and its footnotes cannot fit within one page content frame.");
  }
}

// The last body rows start together on the page that can hold them with
// the note the last one cites; the rows before them stay.
TEST_F(TableFlowNoteGroups, TheFinalBodyRowsMoveWithTheNotesTheyCite) {
  style->SetMinimumBodyRowsOnLastPage(2);
  const FlowLayout layout(BelowLead(tabletest::Table(LastRowCiting(note), style), 3 * kRow), options);
  EXPECT_EQ(PageOf(layout, "Alpha"), 0);
  EXPECT_EQ(PageOf(layout, "Mike"), 1);
  EXPECT_EQ(PageOf(layout, "Cites"), 1);
  EXPECT_EQ(NotePage(layout, 60), 1);
}

// The spacing above a continuing table leaves room for the footnote area
// the continuing row's notes add: the row, its repeated header and its note
// stand on the new page together.
TEST_F(TableFlowNoteGroups, ContinuationSpacingLeavesRoomForTheNotesOfTheContinuingRow) {
  style->SetHeaderRowCount(1);
  style->SetPageContinuationSpacingBefore(layoutflowtest::Pt(100));
  style->SetRowMinHeights({std::nullopt, std::nullopt, layoutflowtest::Pt(500)});
  style->RowAllowBreakAcrossPages = {std::nullopt, std::nullopt, false};
  // The header and the first body row stand on the first page.
  const FlowLayout layout(BelowLead(tabletest::Table(LastRowCiting(note), style), 2 * kRow), options);
  EXPECT_EQ(PageOf(layout, "Mike"), 0);
  EXPECT_EQ(PageOf(layout, "Cites"), 1);
  EXPECT_EQ(NotePage(layout, 60), 1);
  EXPECT_EQ(layout.result.Pages.size(), 2u);
}

// A row moving on to a page that an earlier row's long note fills goes on
// with its repeated header to the page where its own note fits: no header
// is left alone above the continued note.
TEST_F(TableFlowNoteGroups, AContinuingRowMovesWithItsHeaderToThePageItsNoteFits) {
  // 95 lines: the first page takes 43, the second 46, the third the rest.
  const auto along = document.DefineFootnote([](PdfContentBuilder& content) {
    for (int i = 0; i < 95; ++i) content.Document().AddBlock(layoutflowtest::Paragraph(u"Long"));
  });
  style->SetHeaderRowCount(1);
  const PdfTableRows rows{{tabletest::Cell(u"Alpha")}, {Citing(u"First", along)}, {Citing(u"Cites", note)}};
  const FlowLayout layout({tabletest::Table(rows, style)}, options);
  ASSERT_EQ(layout.result.Pages.size(), 3u);
  EXPECT_EQ(PageOf(layout, "First"), 0);
  EXPECT_EQ(PageOf(layout, "Cites"), 2);
  EXPECT_EQ(NotePage(layout, 60), 2);
  const std::string header = Shown("Alpha");
  EXPECT_EQ(layoutflowtest::CountOf(layout.Content(1), header), 0u);
  EXPECT_EQ(layoutflowtest::CountOf(layout.Content(2), header), 1u);
}

// A row continues on the next page with a run of paragraphs that keep
// with the next, the first citing a note: the spacing above the
// continuation leaves room for the whole run, its header and its note, not
// for its first line alone.
TEST_F(TableFlowNoteGroups, TheContinuationSpacingLeavesRoomForTheFirstPieceThatCitesANote) {
  style->SetHeaderRowCount(1);
  style->SetPageContinuationSpacingBefore(layoutflowtest::Pt(600));
  const auto small = Note(document, 10);
  // 38 lines fill the first page under the header; the run of eight starts
  // the second.
  std::vector<PdfTableCellParagraphPtr> paragraphs;
  for (int i = 0; i < 38; ++i) paragraphs.push_back(tabletest::Paragraph({tabletest::Text(u"Filler")}));
  for (int i = 0; i < 8; ++i) {
    PdfTableCellParagraph::Fields fields;
    fields.KeepWithNext = i < 7;
    PdfRunList runs{tabletest::Text(i == 0 ? u"Kilo" : u"Kxlo")};
    if (i == 0) runs.push_back(PdfTextRun::Normal(u"1")->WithFootnoteReference(small));
    paragraphs.push_back(tabletest::Paragraph(runs, fields));
  }
  const PdfTableRows rows{{tabletest::Cell(u"Alpha")}, {tabletest::ParagraphCell(paragraphs)}};
  const FlowLayout layout({tabletest::Table(rows, style)}, options);
  ASSERT_EQ(layout.result.Pages.size(), 2u);
  EXPECT_EQ(layoutflowtest::CountOf(layout.Content(0), Shown("Filler")), 38u);
  EXPECT_EQ(PageOf(layout, "Kilo"), 1);
  EXPECT_EQ(layoutflowtest::CountOf(layout.Content(1), Shown("Kxlo")), 7u);
  EXPECT_EQ(NotePage(layout, 10), 1);
}

// A merged cell that continues over pages and cites, in a line its rows
// leave to a continuation, a note taller than any page's room below that
// line stops the layout with the merged cell's own message.
TEST_F(TableFlowNoteGroups, AMergedCellWhoseNoteFitsBelowNoContinuationFails) {
  std::u16string lines;
  for (int line = 1; line <= 60; ++line) lines += u"Line\n";
  PdfTableCell::Parameters merged;
  merged.Runs = {tabletest::Text(lines + u"Cites"),
                 PdfTextRun::Normal(u"1")->WithFootnoteReference(Note(document, kBody - 5)),
                 tabletest::Text(u"\n" + lines)};
  merged.RowSpan = 2;
  const PdfTableRows rows{{std::make_shared<PdfTableCell>(merged), tabletest::Cell(u"Left")},
                          {tabletest::Cell(u"Right")}};
  try {
    LayoutBlocks({tabletest::Table(rows, style)}, options, {});
    ADD_FAILURE() << "laid out";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(),
                 "The merged cell reference and the first legal footnote fragment cannot fit within a fresh "
                 "page content frame.");
  }
}

}  // namespace
}  // namespace marlune::pdf
