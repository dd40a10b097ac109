/*
 * Flattens the content of table cells into lists of elements and walks tables nested inside them.
 * Both walks keep an explicit stack and check the depth on the way down. The table walk and the
 * per-cell cache get their elements from the same cell enumeration, which in turn relies on the
 * flattening of content controls. Element lists own their elements, so they are moved from step to
 * step, not copied.
 */
#include "convert/tables/cells/NativeCellElements.h"

#include <string>
#include <utility>
#include <vector>

#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/Errors.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/sections/WordBlockContent.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {

namespace {

// One list being walked: the next index to read and the number of controls that enclose it,
// counted from the caller's starting depth.
struct ContentFrame {
  NativeElementList Elements;
  std::size_t Next = 0;
  std::int32_t Depth = 0;
};

}  // namespace

NativeElementList EnumerateNativeStructuredContentElements(NativeElementList elements, std::int32_t depth,
                                                           const core::CancellationToken& token) {
  NativeElementList result;
  // An explicit stack: 128 nested controls must not deepen the call stack.
  std::vector<ContentFrame> stack;
  stack.push_back({CollapseNativeParagraphElements(std::move(elements)), 0, depth});
  while (!stack.empty()) {
    ContentFrame& frame = stack.back();
    if (frame.Next == frame.Elements.size()) {
      stack.pop_back();
      continue;
    }
    // Next moves on before the element is handled, so after a control's content the walk resumes
    // right behind it: P1, a control holding P2, then P3 come out as P1, P2, P3.
    std::unique_ptr<word::WordElement>& element = frame.Elements[frame.Next++];
    if (!element || element->Kind() != word::WordElementKind::StructuredDocumentTag) {
      result.push_back(std::move(element));
      continue;
    }
    EnsureNativeContentControlDepth(frame.Depth);
    const std::int32_t inner = frame.Depth + 1;
    const auto& control = static_cast<const word::WordStructuredDocumentTag&>(*element);
    NativeElementList content = CollapseNativeParagraphElements(
        word::WordDocumentTraversal::GetBlockContentElements(control.Document(), control.Element(), token));
    // The push may reallocate the stack and leave frame dangling, so nothing may use frame after
    // it in this pass.
    stack.push_back({std::move(content), 0, inner});
  }
  return result;
}

NativeElementList EnumerateNativeTableCellElements(const word::WordTableCell& cell,
                                                   const core::CancellationToken& token) {
  return EnumerateNativeStructuredContentElements(cell.GetWordElements(), 0, token);
}

// Elements handed to the constructor count as already enumerated, even when that list is empty.
// The returned reference lives no longer than this object.
const NativeElementList& NativeCellElements::Get() {
  if (!elements_) elements_ = EnumerateNativeTableCellElements(cell_, token_);
  return *elements_;
}

void NativeKeptCellElements::Keep(pugi::xml_node cell, NativeElementList elements) {
  // Keeping the same cell again replaces its earlier list.
  kept_.insert_or_assign(cell, std::move(elements));
}

std::optional<NativeElementList> NativeKeptCellElements::Take(pugi::xml_node cell) {
  const auto found = kept_.find(cell);
  if (found == kept_.end()) return std::nullopt;
  // Moved out before the entry is erased, so a second Take for the same cell finds nothing.
  NativeElementList elements = std::move(found->second);
  kept_.erase(found);
  return elements;
}

void EnumerateNativeTableTree(word::WordTable& table,
                              const std::function<void(word::WordTable&, std::int32_t)>& visit,
                              const core::CancellationToken& token) {
  struct Entry {
    word::WordTable* Table;
    std::int32_t Depth;
  };
  // The nested facades live until the walk ends.
  std::vector<std::unique_ptr<word::WordElement>> owned;
  std::vector<Entry> stack{{&table, 0}};
  while (!stack.empty()) {
    // Copied, since the pop destroys the stack's entry.
    const Entry entry = stack.back();
    stack.pop_back();
    EnsureNativeTableDepth(entry.Depth);
    visit(*entry.Table, entry.Depth);
    std::vector<Entry> nested;
    for (word::WordTableRow* row : entry.Table->Rows()) {
      for (word::WordTableCell* cell : row->GetCells()) {
        for (auto& element : EnumerateNativeTableCellElements(*cell, token)) {
          if (!element || element->Kind() != word::WordElementKind::Table) continue;
          // The raw pointer is taken before ownership moves to owned. The table itself stays where
          // it is on the heap, so the pointer holds when owned grows.
          nested.push_back({static_cast<word::WordTable*>(element.get()), entry.Depth + 1});
          owned.push_back(std::move(element));
        }
      }
    }
    // Pushed in reverse so that the first nested table is popped first: for siblings A and B the
    // stack ends in B, A, and the tables inside A are visited before B.
    stack.insert(stack.end(), nested.rbegin(), nested.rend());
  }
}

}  // namespace marlune::convert
