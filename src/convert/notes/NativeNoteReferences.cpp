#include "convert/notes/NativeNoteReferences.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "convert/controls/NativeBuiltInProperties.h"
#include "convert/controls/NativeStructuredBlocks.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeRunsCollectedAhead.h"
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
#include "word/sections/WordHeaderFooter.h"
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

enum class NodeKind { Reference, Properties, Other };

// The walks below name every element they meet: the letter after the "w:"
// of the names they look for picks the one to compare.
NodeKind Classify(pugi::xml_node node) {
  const char* name = node.name();
  if (name[0] != 'w' || name[1] != ':') return NodeKind::Other;
  switch (name[2]) {
    case 'f':
      return ox::SameNameText(name, w::footnoteReference.text) ? NodeKind::Reference : NodeKind::Other;
    case 'e':
      return ox::SameNameText(name, w::endnoteReference.text) ? NodeKind::Reference : NodeKind::Other;
    case 'r':
      return ox::SameNameText(name, w::rPr.text) ? NodeKind::Properties : NodeKind::Other;
    case 'p':
      return ox::SameNameText(name, w::pPr.text) ? NodeKind::Properties : NodeKind::Other;
    default:
      return NodeKind::Other;
  }
}

// Properties hold no reference: they are not walked.
bool HoldsNoteReference(pugi::xml_node root) {
  return !ox::WalkDescendantsUntil(root, [](pugi::xml_node node) {
    switch (Classify(node)) {
      case NodeKind::Reference:
        return ox::WalkStep::Stop;
      case NodeKind::Properties:
        return ox::WalkStep::Skip;
      default:
        return ox::WalkStep::Descend;
    }
  });
}

// Where a paragraph's references stand: those of its own text with the runs
// holding them, in order, and whether its text boxes hold any. One walk;
// properties are not walked.
struct ParagraphReferences {
  struct Cited {
    pugi::xml_node Run;
    pugi::xml_node Reference;
  };
  std::vector<Cited> Own;
  bool InTextBoxes = false;
};

ParagraphReferences FindParagraphReferences(pugi::xml_node paragraph) {
  ParagraphReferences found;
  ox::WalkDescendantsUntil(paragraph, [&](pugi::xml_node node) {
    const NodeKind kind = Classify(node);
    if (kind != NodeKind::Reference)
      return kind == NodeKind::Properties ? ox::WalkStep::Skip : ox::WalkStep::Descend;
    bool inTextBox = false;
    for (pugi::xml_node at = node.parent(); at && at != paragraph && !inTextBox; at = at.parent())
      inTextBox = ox::Is(at, w::txbxContent);
    found.InTextBoxes = found.InTextBoxes || inTextBox;
    if (const pugi::xml_node run = ox::NearestAncestor(node, w::r); run && !inTextBox)
      found.Own.push_back({run, node});
    return ox::WalkStep::Skip;
  });
  return found;
}

// The references among the run's effective content, in order, into
// references (cleared first). A plain run shows its own children: the
// references found in it are taken as they are, without listing them.
void ReadRunReferences(const word::WordParagraph& run, const ParagraphReferences& found,
                       std::vector<pugi::xml_node>& references) {
  references.clear();
  bool direct = !run.ContentViewRun();
  for (const ParagraphReferences::Cited& cited : found.Own) {
    if (cited.Run != run.Run()) continue;
    direct = direct && cited.Reference.parent() == cited.Run;
    references.push_back(cited.Reference);
  }
  if (references.empty() || direct) return;
  references.clear();
  for (const pugi::xml_node child : run.EnumerateEffectiveRunContent())
    if (IsNoteReference(child)) references.push_back(child);
}

// The elements of every cell of every row that holds a reference, in order,
// one facade per w:p.
NativeElementList CellElements(const word::WordTable& table) {
  // A read-only view: the walk changes nothing in the tree.
  word::WordTable view(table.Document(), table.Element(), true, false);
  NativeElementList elements;
  for (word::WordTableRow* row : view.Rows()) {
    for (word::WordTableCell* cell : row->GetCells(true)) {
      if (!HoldsNoteReference(cell->Element())) continue;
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
  if (!paragraph.Paragraph()) return true;
  const ParagraphReferences found = FindParagraphReferences(paragraph.Paragraph());
  if (found.Own.empty() && !found.InTextBoxes) return true;
  EnsureNativeTextBoxDepth(depth);
  const word::WordParagraph whole(paragraph.Document(), paragraph.Paragraph());
  // Check boxes and form fields show their content, as the paragraph does;
  // runs kept for the paragraph's conversion met no content control.
  std::vector<word::WordParagraph> ownRuns;
  const std::vector<word::WordParagraph>* kept = NativeRunsCollectedAhead::Find(whole.Paragraph());
  const std::vector<word::WordParagraph>& runs =
      kept != nullptr ? *kept : (ownRuns = GetNativeRuns(whole, true));
  std::vector<pugi::xml_node> references;
  for (const word::WordParagraph& run : runs) {
    ReadRunReferences(run, found, references);
    // Only a run that cites a note is asked whether it is hidden: that
    // resolves its formatting.
    if (references.empty() || IsNativeHiddenTextRun(run, &whole)) continue;
    for (const pugi::xml_node reference : references)
      if (!visit(reference)) return false;
  }
  if (!found.InTextBoxes) return true;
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
        if (!visit(static_cast<const word::WordParagraph&>(*element))) return false;
        continue;
      }
      case word::WordElementKind::Table:
        if (!HoldsNoteReference(static_cast<const word::WordTable&>(*element).Element())) continue;
        EnsureNativeTableDepth(tables);
        inner = CellElements(static_cast<const word::WordTable&>(*element));
        stack.push_back({nullptr, {}, 0, controls, tables + 1});
        break;
      case word::WordElementKind::StructuredDocumentTag: {
        const auto& control = static_cast<const word::WordBlockControl&>(*element);
        if (!HoldsNoteReference(control.Element())) continue;
        EnsureNativeContentControlDepth(controls);
        if (TryGetNativeStructuredBlockPropertyValue(control.Document(), control.Element())) continue;
        inner = ControlElements(control);
        stack.push_back({nullptr, {}, 0, controls + 1, tables});
        break;
      }
      case word::WordElementKind::CoverPage:
        if (!HoldsNoteReference(static_cast<const word::WordBlockControl&>(*element).Element())) continue;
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
  return EnumerateNativeNoteParagraphs(elements, 0, 0, [&](const word::WordParagraph& paragraph) {
    return EnumerateNativeVisibleNoteReferences(paragraph, 0, visit);
  });
}

std::vector<pugi::xml_node> EnumerateNativeRunningFootnoteReferences(const word::WordHeaderFooter& story) {
  std::vector<pugi::xml_node> references;
  // Most stories cite nothing: their elements are not made.
  if (!HoldsNoteReference(story.Root())) return references;
  EnumerateNativeElementNoteReferences(
      CollapseNativeParagraphElements(story.GetWordElements()), [&](pugi::xml_node reference) {
        if (ox::Is(reference, w::footnoteReference) &&
            std::find(references.begin(), references.end(), reference) == references.end())
          references.push_back(reference);
        return true;
      });
  return references;
}

}  // namespace marlune::convert
