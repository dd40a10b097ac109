/*
 * Visits the paragraphs of a cell in document order, including those in nested tables, and passes
 * over cells that continue a merge. An explicit stack of cells replaces recursion: a nested table
 * pauses its cell, and the cell resumes once the table's cells are done.
 */
#include "convert/tables/cells/NativeCellParagraphs.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {
namespace {

// One cell being walked: its elements (those of the cell the walk starts
// from, else its own), the next one to visit and the nesting depth of its
// table.
struct CellFrame {
  // Borrowed from the starting cell and not owned; when null, Owned holds the elements.
  const NativeElementList* Given = nullptr;
  NativeElementList Owned;
  std::size_t Next = 0;
  std::int32_t Depth = 0;

  const NativeElementList& Elements() const noexcept { return Given != nullptr ? *Given : Owned; }
};

}  // namespace

bool ContinuesNativeCellMerge(const word::WordTableCell& cell) {
  return cell.HorizontalMerge() == word::WordCellMerge::Continue ||
         cell.VerticalMerge() == word::WordCellMerge::Continue;
}

void EnumerateNativeTableCellParagraphs(NativeCellElements& cell,
                                        const std::function<void(const word::WordParagraph&)>& visit) {
  if (ContinuesNativeCellMerge(cell.Cell())) return;
  std::vector<CellFrame> stack;
  stack.push_back({&cell.Get(), {}, 0, 0});
  while (!stack.empty()) {
    // This reference may dangle once a push grows the stack. Next is therefore advanced and the
    // depth copied before any inner cell is pushed.
    CellFrame& frame = stack.back();
    const NativeElementList& elements = frame.Elements();
    if (frame.Next == elements.size()) {
      stack.pop_back();
      continue;
    }
    const std::unique_ptr<word::WordElement>& element = elements[frame.Next++];
    if (!element) continue;
    if (element->Kind() == word::WordElementKind::Paragraph) {
      visit(static_cast<const word::WordParagraph&>(*element));
    } else if (element->Kind() == word::WordElementKind::Table) {
      const std::int32_t depth = frame.Depth + 1;
      // A table directly in the starting cell has depth 1.
      EnsureNativeTableDepth(depth);
      auto& table = static_cast<word::WordTable&>(*element);
      std::vector<word::WordTableCell*> cells;
      for (word::WordTableRow* row : table.Rows()) {
        for (word::WordTableCell* inner : row->GetCells()) cells.push_back(inner);
      }
      // The table's cells are walked before what follows it in this cell.
      for (auto inner = cells.rbegin(); inner != cells.rend(); ++inner) {
        if (ContinuesNativeCellMerge(**inner)) continue;
        stack.push_back({nullptr, EnumerateNativeTableCellElements(**inner, cell.Token()), 0, depth});
      }
    }
  }
}

}  // namespace marlune::convert
