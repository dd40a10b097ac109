/*
 * Checks which tables may cite footnotes and what may share a page with a floating table. Small
 * documents go straight to LayoutBlocks, and the tests compare either the finished layout or the
 * exact text of the error. A citing table in a forbidden place raises ArgumentError, while notes,
 * continued stories and ordered cells beside a floating table raise NotSupportedError. Note and
 * CitingTable build the input: the note is defined on a document first, then a text run in a cell
 * refers to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/ContinuedFlow.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/layout/tables/TableTestSupport.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/tables/PdfTablePosition.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// The note's body is a single rule 4 pt thick, added through the builder's document, so the note
// has content without any text of its own. The returned definition is what a run cites.
std::shared_ptr<const PdfFootnoteDefinition> Note(PdfDocument& document) {
  return document.DefineFootnote([](PdfContentBuilder& content) {
    auto style = std::make_shared<PdfHorizontalRuleStyle>();
    style->SetThickness(core::OfficeLength::FromPoints(4));
    content.Document().AddBlock(std::make_shared<HorizontalRuleBlock>(style));
  });
}

// A header row and a body row; the cell at (row, 0) cites the note.
std::shared_ptr<TableBlock> CitingTable(const std::shared_ptr<const PdfFootnoteDefinition>& note, int row,
                                        const PdfTableStylePtr& style, std::int32_t rotation = 0) {
  // The table is built with plain cells first and the citing cell then replaces the one in column
  // 0, so row must be 0 or 1. Rotation applies to the citing cell alone.
  PdfTableCell::Parameters citing;
  citing.Runs = {tabletest::Text(u"Cites"), PdfTextRun::Normal(u"1")->WithFootnoteReference(note)};
  citing.TextRotation = rotation;
  PdfTableRows rows{{tabletest::Cell(u"Head"), tabletest::Cell(u"Head")},
                    {tabletest::Cell(u"Body"), tabletest::Cell(u"Body")}};
  rows[static_cast<std::size_t>(row)][0] = std::make_shared<PdfTableCell>(citing);
  return tabletest::Table(rows, style);
}

// The table's notes decide what the page flow accepts; the checks run in
// the layout itself, so a document laid out without the save's preflight
// meets them too.
TEST(TableFlowFootnotes, CitingCellsMustStandWhereTheirNotesCanFollow) {
  using Edit = std::function<void(PdfTableStyle&)>;
  // One variation of the same small table: where the citation stands, how the cell is turned, what
  // is changed in the style, and the error text expected.
  struct Case {
    const char* Name;
    int Row;
    std::int32_t Rotation;
    Edit Change;
    std::string Failure;  // empty: laid out
  };
  const Edit none = [](PdfTableStyle&) {};
  // A header row repeats unless told otherwise, so setting the count is enough for the refusal of
  // row 0. The variant below sets the repeat count to 0, which leaves row 0 a header that is
  // printed once and may cite.
  const Edit header = [](PdfTableStyle& style) { style.SetHeaderRowCount(1); };
  const Edit unrepeated = [](PdfTableStyle& style) {
    style.SetHeaderRowCount(1);
    style.SetRepeatHeaderRowCount(0);
  };
  const std::vector<Case> cases{
      {"body row", 1, 0, none, ""},
      {"header row that does not repeat", 0, 0, unrepeated, ""},
      {"repeated header row", 0, 0, header,
       "Footnote references in repeating table headers are not supported."},
      {"body row of a table with a repeated header", 1, 0, header, ""},
      {"turned cell in a body row", 1, 90, none,
       "Footnote references in rotated table cells are not supported."},
      {"floating table", 1, 0,
       [](PdfTableStyle& style) {
         // A position with default parameters is enough to make the table floating; no offset or
         // anchor has to be set.
         style.Position = std::make_shared<PdfTablePosition>(PdfTablePositionParameters{});
       },
       "Footnote references require an ordinary table in vertical document flow."},
      {"table out of the flow", 1, 0, [](PdfTableStyle& style) { style.InlineFlow = false; },
       "Footnote references require an ordinary table in vertical document flow."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    const auto options = std::make_shared<PdfCreateOptions>();
    PdfDocument document(options);
    auto style = std::make_shared<PdfTableStyle>();
    // The style is changed before the table is built from it, and a new document and style per
    // case keep one change from reaching the next.
    test.Change(*style);
    const PdfBlockList blocks{CitingTable(Note(document), test.Row, style, test.Rotation)};
    // Both outcomes are checked. If layout succeeds, a case that names a failure fails at the
    // first expectation; if it throws, a case with an empty text fails at the comparison, since
    // the message is not empty. An exception of another type leaves the loop and fails the test.
    try {
      const PdfWriter::LayoutResult result = LayoutBlocks(blocks, options, {});
      EXPECT_TRUE(test.Failure.empty()) << "laid out";
      EXPECT_EQ(result.Pages.size(), 1u);
    } catch (const core::ArgumentError& error) {
      EXPECT_EQ(error.what(), test.Failure);
    }
  }
}

// A table that cites nothing is laid out wherever it stands, also while
// other tables cite notes.
TEST(TableFlowFootnotes, TablesThatCiteNothingAreNotChecked) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  auto floating = std::make_shared<PdfTableStyle>();
  floating->Position = std::make_shared<PdfTablePosition>(PdfTablePositionParameters{});
  // This table floats and has a repeating header, two things that are refused when a table cites a
  // note. It cites none, so neither matters.
  floating->SetHeaderRowCount(1);
  auto header = std::make_shared<PdfTableStyle>();
  header->SetHeaderRowCount(1);
  // The citing table comes first: notes are refused on a page where
  // floating tables stand.
  const PdfBlockList blocks{CitingTable(Note(document), 1, header),
                            tabletest::TextTable({{u"Head"}, {u"Body"}}, floating)};
  EXPECT_NO_THROW(LayoutBlocks(blocks, options, {}));
}

}  // namespace
}  // namespace marlune::pdf

namespace marlune::pdf {
namespace {

// Page notes, continued stories and the ordered flow of cells cannot stand
// on a page beside a floating table: each is refused there.
TEST(TableFlowFootnotes, NotesStoriesAndCellFlowsAreRefusedBesideFloatingTables) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  auto floating = std::make_shared<PdfTableStyle>();
  floating->Position = std::make_shared<PdfTablePosition>(PdfTablePositionParameters{});
  const auto paragraph = [](PdfRunList runs) {
    return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
  };
  // The cell gets its content as a list of blocks instead of runs, which is what makes it ordered
  // cell content.
  PdfTableCell::Parameters ordered;
  ordered.Blocks = {paragraph({PdfTextRun::Normal(u"Ordered")})};
  // Pairs a block with the message its refusal must carry. The blocks are ordinary ones; what
  // rules them out is the floating table placed before them.
  const std::vector<std::pair<PdfBlockPtr, std::string>> cases{
      {paragraph(
           {PdfTextRun::Normal(u"Cites"), PdfTextRun::Normal(u"1")->WithFootnoteReference(Note(document))}),
       kFootnoteFlowMessage},
      {std::make_shared<ContinuedFlowBlock>(PdfBlockList{paragraph({PdfTextRun::Normal(u"Story")})},
                                            PdfBlockList{}, PdfBlockList{}, PdfBlockList{}, false, false),
       kContinuedFlowScopeMessage},
      {tabletest::Table({{std::make_shared<PdfTableCell>(ordered)}}, nullptr),
       "Ordered table cell content requires an ordinary stable-width single-column frame."},
  };
  for (const auto& [block, message] : cases) {
    SCOPED_TRACE(message);
    // The floating table goes first, so that it already stands on the page when the block under
    // test is reached.
    const PdfBlockList blocks{tabletest::TextTable({{u"Floating"}}, floating), block};
    try {
      LayoutBlocks(blocks, options, {});
      // Reached only if layout did not throw, which is a failure for all three blocks.
      ADD_FAILURE() << "laid out beside the floating table";
    } catch (const core::NotSupportedError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace marlune::pdf
