#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/model/PdfFootnoteTraversal.h"
#include "pdf/model/PdfTableCell.h"
#include "pdf/model/PdfTableCellParagraph.h"

namespace marlune::pdf::table_flow {
namespace {

// The notes the row's cells cite, cell by cell: their runs, their
// paragraphs, then their nested blocks.
std::vector<const PdfFootnoteDefinition*> RowFootnotes(const TableFlowState& state, std::int32_t row) {
  std::vector<const PdfFootnoteDefinition*> cited;
  if (!PdfFootnoteDefinition::AnyDefined()) return cited;
  const auto collect = [&](const PdfRunList& runs) {
    for (const PdfTextRunPtr& run : runs)
      if (run && run->FootnoteReference()) cited.push_back(run->FootnoteReference().get());
  };
  for (const PdfTableCellPtr& cell : state.Block->Rows()[static_cast<std::size_t>(row)]) {
    if (!cell) continue;
    collect(cell->Runs());
    for (const PdfTableCellParagraphPtr& paragraph : cell->Paragraphs())
      if (paragraph) collect(paragraph->Runs());
    for (const PdfBlockPtr& block : cell->Blocks()) {
      if (!block) continue;
      PdfFootnoteTraversal::VisitReferences(*block, [&](const PdfFootnoteDefinitionPtr& note) {
        cited.push_back(note.get());
        return true;
      });
    }
  }
  return cited;
}

}  // namespace

bool TryReserveTableRowFootnotes(const TableFlowState& state, std::int32_t row, double height) {
  const std::vector<const PdfFootnoteDefinition*> cited = RowFootnotes(state, row);
  return cited.empty() || TryReserveCitedFootnotes(*state.Context, cited, state.Cursor() - height, false);
}

void RequireTableRowFootnotes(const TableFlowState& state, std::int32_t row, double height) {
  const std::vector<const PdfFootnoteDefinition*> cited = RowFootnotes(state, row);
  if (!cited.empty() && !TryReserveCitedFootnotes(*state.Context, cited, state.Cursor() - height, true))
    throw core::ArgumentError(kFootnoteSliceMessage);
}

}  // namespace marlune::pdf::table_flow
