#include <algorithm>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/tables/TableCellLayoutCache.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/model/PdfFootnoteTraversal.h"
#include "pdf/model/PdfTableCellParagraph.h"

namespace marlune::pdf::table_flow {
namespace {

using CitedNotes = std::vector<const PdfFootnoteDefinition*>;

constexpr const char* kRowFragmentMessage =
    "The admitted table row fragment and its footnotes cannot fit within the page content frame.";

void CollectRuns(const PdfRunList& runs, CitedNotes& cited) {
  for (const PdfTextRunPtr& run : runs)
    if (run && run->FootnoteReference()) cited.push_back(run->FootnoteReference().get());
}

void CollectBlocks(const PdfBlockList& blocks, CitedNotes& cited) {
  for (const PdfBlockPtr& block : blocks) {
    if (!block) continue;
    PdfFootnoteTraversal::VisitReferences(*block, [&](const PdfFootnoteDefinitionPtr& note) {
      cited.push_back(note.get());
      return true;
    });
  }
}

// Every note the cell cites: its runs, its paragraphs, then its blocks.
void CollectWholeCell(const TableCellLayout& cell, CitedNotes& cited) {
  CollectRuns(cell.Runs, cited);
  for (const PdfTableCellParagraphPtr& paragraph : cell.Paragraphs)
    if (paragraph) CollectRuns(paragraph->Runs(), cited);
  CollectBlocks(cell.Blocks, cited);
}

// The notes cited by lines [start, start + count) of a cell's layout; the
// lines of a cell holding blocks stand for the units of its flow.
void CollectCellLines(const TableCellTextLayout& layout, std::int32_t start, std::int32_t count,
                      CitedNotes& cited) {
  const ContainedCellFlow* contained = layout.Contained();
  const auto size =
      static_cast<std::int32_t>(contained ? contained->Story.Units.size() : layout.Lines().size());
  const std::int32_t end = std::min(size, start + count);
  if (contained == nullptr) {
    if (start < end) CollectCitedFootnotes(layout.Lines(), start, end - start, cited);
    return;
  }
  for (std::int32_t i = start; i < end; ++i) {
    const FootnoteUnit& unit = contained->Story.Units[static_cast<std::size_t>(i)];
    if (unit.IsLine()) {
      const FootnoteParagraph& paragraph =
          contained->Story.Paragraphs[static_cast<std::size_t>(unit.Paragraph)];
      CollectCitedFootnotes(paragraph.Wrap->Lines, unit.LineIndex, unit.LineCount, cited);
    } else {
      CollectBlocks(unit.Block, cited);
    }
  }
}

// The notes cited by the lines [startLine, startLine + lineCount) of the
// row, cell by cell: a cell of one row by the lines the segment shows, a
// merged cell whole with the row's first segment.
CitedNotes RowFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                        std::int32_t lineCount) {
  CitedNotes cited;
  if (!PdfFootnoteDefinition::AnyDefined()) return cited;
  for (const TableCellLayout& cell : GetTableCellLayouts(*state.Block, row, state.ColumnCount)) {
    if (cell.RowSpan > 1) {
      if (startLine == 0) CollectWholeCell(cell, cited);
    } else {
      CollectCellLines(state.Rows().CellLayout(row, cell.Column), startLine, lineCount, cited);
    }
  }
  return cited;
}

}  // namespace

bool TryReserveTableRowFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                                 std::int32_t lineCount, double height) {
  const CitedNotes cited = RowFootnotes(state, row, startLine, lineCount);
  return cited.empty() || TryReserveCitedFootnotes(*state.Context, cited, state.Cursor() - height, false);
}

void RequireTableRowFootnotes(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                              std::int32_t lineCount, double height) {
  const CitedNotes cited = RowFootnotes(state, row, startLine, lineCount);
  if (!cited.empty() && !TryReserveCitedFootnotes(*state.Context, cited, state.Cursor() - height, true))
    throw core::ArgumentError(kRowFragmentMessage);
}

}  // namespace marlune::pdf::table_flow
