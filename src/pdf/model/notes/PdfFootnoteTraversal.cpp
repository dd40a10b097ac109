/*
 * Walks a block tree without recursion and hands each footnote reference, or each live paragraph,
 * to a visitor. Both walks pop a block from a stack, deal with what it holds itself and then let
 * PushChildren add its nested blocks in reverse, so that they come off in document order.
 * VisitOwnReferences and PushChildren divide the work by block kind: a kind that holds both runs
 * and nested blocks, as tables do, needs a case in each.
 */
#include "pdf/model/notes/PdfFootnoteTraversal.h"

#include <vector>

#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/tables/PdfTableCell.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/RowBlock.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/PdfTextRun.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// The cast is unchecked, so the caller must have matched the block's Kind to T first.
template <typename T>
const T& As(const IPdfBlock& block) {
  return static_cast<const T&>(block);
}

// Null entries are dropped here, which lets the walks dereference what they pop without a test.
void PushReversed(std::vector<const IPdfBlock*>& stack, const PdfBlockList& blocks) {
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
    if (*it) stack.push_back(it->get());
}

// The children pushed so that they pop in their order.
void PushChildren(std::vector<const IPdfBlock*>& stack, const IPdfBlock& block) {
  switch (block.Kind()) {
    case PdfBlockKind::Page:
      PushReversed(stack, As<PageBlock>(block).Blocks());
      return;
    case PdfBlockKind::Container:
      PushReversed(stack, As<ContainerBlock>(block).Blocks());
      return;
    case PdfBlockKind::MultiColumn:
      PushReversed(stack, As<MultiColumnBlock>(block).Blocks());
      return;
    case PdfBlockKind::Semantic:
      PushReversed(stack, As<SemanticBlock>(block).Blocks());
      return;
    case PdfBlockKind::Row: {
      const auto& columns = As<RowBlock>(block).Columns();
      for (auto it = columns.rbegin(); it != columns.rend(); ++it) PushReversed(stack, it->Blocks());
      return;
    }
    case PdfBlockKind::Table: {
      const PdfTableRows& rows = As<TableBlock>(block).Rows();
      // Rows, cells and each cell's blocks are all taken backwards; reversing only one level would
      // mix up the reading order.
      for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (auto cell = row->rbegin(); cell != row->rend(); ++cell)
          if (*cell) PushReversed(stack, (*cell)->Blocks());
      return;
    }
    default:
      return;
  }
}

bool VisitRuns(const PdfRunList& runs, const PdfFootnoteTraversal::ReferenceVisitor& visit) {
  // False means that the visitor asked to stop, and it is passed up through each caller to end the
  // whole walk.
  for (const PdfTextRunPtr& run : runs)
    if (run && run->FootnoteReference() && !visit(run->FootnoteReference())) return false;
  return true;
}

bool VisitOwnReferences(const IPdfBlock& block, const PdfFootnoteTraversal::ReferenceVisitor& visit) {
  switch (block.Kind()) {
    case PdfBlockKind::RichParagraph:
      return VisitRuns(As<RichParagraphBlock>(block).Runs(), visit);
    case PdfBlockKind::Heading: {
      const auto& runs = As<HeadingBlock>(block).Runs();
      // A heading may have no run list at all, which counts as fully visited.
      return runs == nullptr || VisitRuns(*runs, visit);
    }
    case PdfBlockKind::BulletList:
    case PdfBlockKind::NumberedList:
      for (const PdfListItemPtr& item : As<PdfListBlock>(block).Items())
        if (item && !VisitRuns(item->Runs(), visit)) return false;
      return true;
    case PdfBlockKind::Table:
      for (const PdfTableRow& row : As<TableBlock>(block).Rows()) {
        for (const PdfTableCellPtr& cell : row) {
          if (!cell) continue;
          if (!VisitRuns(cell->Runs(), visit)) return false;
          for (const PdfTableCellParagraphPtr& paragraph : cell->Paragraphs())
            if (paragraph && !VisitRuns(paragraph->Runs(), visit)) return false;
        }
      }
      return true;
    default:
      return true;
  }
}

}  // namespace

bool PdfFootnoteTraversal::VisitReferences(const IPdfBlock& block, const ReferenceVisitor& visit) {
  if (!PdfFootnoteDefinition::AnyDefined()) return true;
  std::vector<const IPdfBlock*> stack{&block};
  while (!stack.empty()) {
    const IPdfBlock* current = stack.back();
    stack.pop_back();
    if (!VisitOwnReferences(*current, visit)) return false;
    PushChildren(stack, *current);
  }
  return true;
}

// The visitor stops at the first reference, so a false result from the walk means that one was
// found.
bool PdfFootnoteTraversal::HasReferences(const IPdfBlock& block) {
  return !VisitReferences(block, [](const PdfFootnoteDefinitionPtr&) { return false; });
}

void PdfFootnoteTraversal::VisitLiveParagraphs(const IPdfBlock& block, const ParagraphVisitor& visit) {
  // There is no AnyDefined shortcut here: RequireFootnoteFlow marks paragraphs against references
  // added later, possibly before a footnote exists.
  std::vector<const IPdfBlock*> stack{&block};
  while (!stack.empty()) {
    const IPdfBlock* current = stack.back();
    stack.pop_back();
    if (current->Kind() == PdfBlockKind::RichParagraph) {
      const auto& paragraph = As<RichParagraphBlock>(*current).SourceParagraph();
      // A block without a source paragraph is passed over and the walk goes on.
      if (paragraph && !visit(paragraph)) return;
    }
    PushChildren(stack, *current);
  }
}

}  // namespace marlune::pdf
