#include "convert/notes/NativeNoteReferences.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/textboxes/NativeTextBoxPanels.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordBlockContent.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

bool IsNoteReference(pugi::xml_node node) {
  return ox::Is(node, w::footnoteReference) || ox::Is(node, w::endnoteReference);
}

bool HoldsNoteReference(pugi::xml_node root) {
  return !ox::WalkDescendantsUntil(root, [](pugi::xml_node node) {
    return IsNoteReference(node) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

pugi::xml_node ElementNode(const word::WordElement& element) {
  switch (element.Kind()) {
    case word::WordElementKind::Paragraph:
      return static_cast<const word::WordParagraph&>(element).Paragraph();
    case word::WordElementKind::Table:
      return static_cast<const word::WordTable&>(element).Element();
    case word::WordElementKind::StructuredDocumentTag:
    case word::WordElementKind::CoverPage:
      return static_cast<const word::WordBlockControl&>(element).Element();
    default:
      return {};
  }
}

// The elements of every cell of every row, in order, one facade per w:p.
NativeElementList CellElements(const word::WordTable& table) {
  // A read-only view: the walk changes nothing in the tree.
  word::WordTable view(table.Document(), table.Element(), true, false);
  NativeElementList elements;
  for (word::WordTableRow* row : view.Rows()) {
    for (word::WordTableCell* cell : row->GetCells(true)) {
      NativeElementList cellElements = CollapseNativeParagraphElements(cell->GetWordElements());
      for (auto& element : cellElements) elements.push_back(std::move(element));
    }
  }
  return elements;
}

NativeElementList ControlElements(const word::WordBlockControl& control) {
  return CollapseNativeParagraphElements(
      word::WordDocumentTraversal::GetBlockContentElements(control.Document(), control.Element()));
}

// One list being walked: the caller's or the content of a table or control
// met on the way (then owned here).
struct Frame {
  std::unique_ptr<NativeElementList> Owned;
  std::span<const std::unique_ptr<word::WordElement>> Elements;
  std::size_t Next = 0;
  std::int32_t ControlDepth = 0;
  std::int32_t TableDepth = 0;
};

}  // namespace

bool EnumerateNativeVisibleNoteReferences(const word::WordParagraph& paragraph, std::int32_t depth,
                                          const NativeNoteReferenceVisitor& visit) {
  if (!paragraph.Paragraph() || !HoldsNoteReference(paragraph.Paragraph())) return true;
  EnsureNativeTextBoxDepth(depth);
  const word::WordParagraph whole(paragraph.Document(), paragraph.Paragraph());
  // Check boxes and form fields show their content, as the paragraph does.
  const std::vector<word::WordParagraph> runs = GetNativeRuns(whole, true);
  for (const word::WordParagraph& run : runs) {
    if (IsNativeHiddenTextRun(run, &whole)) continue;
    for (const pugi::xml_node content : run.EnumerateEffectiveRunContent())
      if (IsNoteReference(content) && !visit(content)) return false;
  }
  for (const word::WordTextBox& box : GetNativeVisibleTextBoxes(whole, runs))
    for (const word::WordParagraph& inner : GetNativeTextBoxParagraphs(box))
      if (!EnumerateNativeVisibleNoteReferences(inner, depth + 1, visit)) return false;
  return true;
}

bool EnumerateNativeNoteParagraphs(std::span<const std::unique_ptr<word::WordElement>> elements,
                                   std::int32_t controlDepth, std::int32_t tableDepth,
                                   const NativeNoteParagraphVisitor& visit) {
  // An explicit stack: tables and controls nest 128 deep each.
  std::vector<Frame> stack;
  stack.push_back({nullptr, elements, 0, controlDepth, tableDepth});
  std::unordered_set<const void*> visited;
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.Next == frame.Elements.size()) {
      stack.pop_back();
      continue;
    }
    const word::WordElement* element = frame.Elements[frame.Next++].get();
    if (element == nullptr) continue;
    const std::int32_t controls = frame.ControlDepth;
    const std::int32_t tables = frame.TableDepth;
    NativeElementList inner;
    switch (element->Kind()) {
      case word::WordElementKind::Paragraph: {
        const auto& paragraph = static_cast<const word::WordParagraph&>(*element);
        if (visited.insert(paragraph.Paragraph().internal_object()).second && !visit(paragraph)) return false;
        continue;
      }
      case word::WordElementKind::Table:
        EnsureNativeTableDepth(tables);
        inner = CellElements(static_cast<const word::WordTable&>(*element));
        stack.push_back({nullptr, {}, 0, controls, tables + 1});
        break;
      case word::WordElementKind::StructuredDocumentTag: {
        const auto& control = static_cast<const word::WordBlockControl&>(*element);
        EnsureNativeContentControlDepth(controls);
        if (TryGetNativeStructuredBlockPropertyValue(control.Document(), control.Element())) continue;
        inner = ControlElements(control);
        stack.push_back({nullptr, {}, 0, controls + 1, tables});
        break;
      }
      case word::WordElementKind::CoverPage:
        EnsureNativeContentControlDepth(controls);
        inner = ControlElements(static_cast<const word::WordBlockControl&>(*element));
        stack.push_back({nullptr, {}, 0, controls + 1, tables});
        break;
      default:
        continue;
    }
    Frame& pushed = stack.back();
    pushed.Owned = std::make_unique<NativeElementList>(std::move(inner));
    pushed.Elements = *pushed.Owned;
  }
  return true;
}

bool EnumerateNativeElementNoteReferences(std::span<const std::unique_ptr<word::WordElement>> elements,
                                          const NativeNoteReferenceVisitor& visit) {
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i] == nullptr || !HoldsNoteReference(ElementNode(*elements[i]))) continue;
    const bool finished = EnumerateNativeNoteParagraphs(
        elements.subspan(i, 1), 0, 0, [&](const word::WordParagraph& paragraph) {
          return EnumerateNativeVisibleNoteReferences(paragraph, 0, visit);
        });
    if (!finished) return false;
  }
  return true;
}

}  // namespace marlune::convert
