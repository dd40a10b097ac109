/*
 * Finds a table of contents or index in a loaded document and returns it as a table-of-contents
 * control. An existing control of the right gallery is used where it stands; failing that, a raw
 * simple field and then a raw complex field is looked for among the body's paragraphs. The
 * paragraphs of a raw field move into a new control, and meaningful content before or after the
 * field is split off so that it stays outside. The splits change child positions, so indices found
 * earlier must be looked up again or used before the edit.
 */
#include "word/toc/WordTableOfContentImport.h"

#include <string>
#include <utility>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "word/fields/WordFieldInventory.h"
#include "word/package/WordDocument.h"

namespace marlune::word::WordTableOfContentImport {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kInstr{"w:instr"};
constexpr ox::QName kDocPartUnique{"w:docPartUnique"};
// Both matched and written here, so a control made by an import is recognised as an existing one
// the next time.
constexpr std::string_view kGallery = "Table of Contents";

using Children = std::vector<pugi::xml_node>;

bool IsFieldChar(pugi::xml_node element, std::string_view type) {
  return ox::Is(element, w::fldChar) && ox::Attribute(element, w::fldCharType) == type;
}

// Decides what is worth a split. Bookmarks, tabs, breaks and blank text do not count, so they can
// move into the control along with the field.
bool IsMeaningfulElement(pugi::xml_node node) {
  if (ox::Is(node, w::t)) return !core::text::IsBlankUtf8(node.text().get());
  return ox::Is(node, w::fldSimple) || ox::Is(node, w::instrText) || ox::Is(node, w::drawing) ||
         ox::Is(node, w::pict);
}

// The element or one of its descendants is text, a field or a picture.
bool HoldsMeaningfulContent(pugi::xml_node element) {
  if (IsMeaningfulElement(element)) return true;
  // The walk returns false when it was stopped early, so the negation means that something was
  // found.
  return !ox::WalkDescendantsUntil(element, [](pugi::xml_node node) {
    return IsMeaningfulElement(node) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

bool HoldsFieldChar(pugi::xml_node element, std::string_view type) {
  if (IsFieldChar(element, type)) return true;
  return !ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
    return IsFieldChar(node, type) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
  });
}

// The index of the run's first child that is or holds the marker; the
// child count without one.
std::size_t FirstMarkerChild(const Children& children, std::string_view type) {
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (HoldsFieldChar(children[i], type)) return i;
  }
  return children.size();
}

// Gives the new paragraph a copy of the old one's properties, so both halves of a split keep the
// same formatting.
pugi::xml_node StartParagraphLike(pugi::xml_node created, pugi::xml_node paragraph) {
  if (const pugi::xml_node properties = ox::FirstChild(paragraph, w::pPr))
    ox::AppendCopy(created, properties);
  return created;
}

void AppendCopies(pugi::xml_node target, const Children& children, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    // The properties were already copied by StartParagraphLike, and a paragraph may hold them only
    // once.
    if (!ox::Is(children[i], w::pPr)) ox::AppendCopy(target, children[i]);
  }
}

void RemoveRange(const Children& children, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    // Leaves the properties in place, because the paragraph lives on with the rest of its content.
    if (!ox::Is(children[i], w::pPr)) ox::RemoveElement(children[i]);
  }
}

// Gives the index of the paragraph's direct child that is or contains the field, since the field
// may sit deeper, for example in a hyperlink. The splits work on direct children.
std::optional<std::size_t> FindSimpleFieldChild(pugi::xml_node paragraph) {
  const Children children = ox::ChildElementList(paragraph);
  const auto isTocField = [](pugi::xml_node node) {
    if (!ox::Is(node, w::fldSimple)) return false;
    const std::string_view instruction = ox::Attribute(node, kInstr).value_or("");
    return !core::text::IsBlankUtf8(instruction) && IsTocOrIndexInstruction(instruction);
  };
  for (std::size_t i = 0; i < children.size(); ++i) {
    bool found = isTocField(children[i]);
    if (!found) {
      found = !ox::WalkDescendantsUntil(children[i], [&](pugi::xml_node node) {
        return isTocField(node) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
    }
    if (found) return i;
  }
  return std::nullopt;
}

// Returns the child that holds the field's begin marker, not the one where its instruction was
// recognised. The stack starts empty for each paragraph, so the marker and the instruction must
// share a paragraph.
std::optional<std::size_t> FindComplexFieldStart(pugi::xml_node paragraph) {
  struct OpenField {
    std::string Instruction;
    std::size_t Child;
  };
  std::vector<OpenField> open;
  const Children children = ox::ChildElementList(paragraph);
  for (std::size_t i = 0; i < children.size(); ++i) {
    bool found = false;
    ox::WalkDescendantsUntil(children[i], [&](pugi::xml_node node) {
      if (IsFieldChar(node, "begin")) {
        open.push_back({std::string(), i});
      } else if (IsFieldChar(node, "end")) {
        if (!open.empty()) open.pop_back();
      } else if (ox::Is(node, w::instrText) && !open.empty()) {
        open.back().Instruction += node.text().get();
        // Word may spread an instruction over several runs, so the text is tested again after each
        // piece: "TO" followed by "C" is recognised at the second.
        found = !core::text::IsBlankUtf8(open.back().Instruction) &&
                IsTocOrIndexInstruction(open.back().Instruction);
      }
      return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
    });
    if (found) return open.back().Child;
  }
  return std::nullopt;
}

struct FieldEnd {
  std::size_t Paragraph;
  std::size_t Child;
};

// Counts nested fields to find the end that closes the first begin. For begin, begin, end, end the
// depth goes 1, 2, 1, and the last end, met at depth 1, is the answer. Nothing is returned when
// the paragraphs run out first.
std::optional<FieldEnd> FindComplexFieldEnd(const Children& paragraphs, std::size_t startParagraph,
                                            std::size_t startChild) {
  int depth = 0;
  bool begun = false;
  for (std::size_t p = startParagraph; p < paragraphs.size(); ++p) {
    const Children children = ox::ChildElementList(paragraphs[p]);
    for (std::size_t c = p == startParagraph ? startChild : 0; c < children.size(); ++c) {
      bool ended = false;
      ox::WalkDescendantsUntil(children[c], [&](pugi::xml_node node) {
        if (IsFieldChar(node, "begin")) {
          ++depth;
          begun = true;
        } else if (IsFieldChar(node, "end") && begun) {
          if (depth == 1) ended = true;
          --depth;
        }
        return ended ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
      if (ended) return FieldEnd{p, c};
    }
  }
  return std::nullopt;
}

// What precedes the field start at child k moves into a new paragraph
// before the paragraph; none when nothing meaningful precedes it.
pugi::xml_node SplitFieldStartPrefix(pugi::xml_node paragraph, std::size_t k) {
  const Children children = ox::ChildElementList(paragraph);
  const pugi::xml_node start = children[k];
  // The begin marker may share its run with earlier text, so the run's children are examined too.
  // For a child that is not a run the list is empty and begin is 0, which turns the run steps
  // below into no-ops.
  const Children runChildren = ox::Is(start, w::r) ? ox::ChildElementList(start) : Children();
  const std::size_t begin = FirstMarkerChild(runChildren, "begin");
  bool runPrefix = false;
  for (std::size_t i = 0; i < begin && !runPrefix; ++i) runPrefix = HoldsMeaningfulContent(runChildren[i]);
  bool before = false;
  for (std::size_t i = 0; i < k && !before; ++i) before = HoldsMeaningfulContent(children[i]);
  // Leaves the paragraph unchanged, so the caller's child index still holds.
  if (!before && !runPrefix) return {};
  const pugi::xml_node prefix = StartParagraphLike(ox::InsertElementBefore(paragraph, w::p), paragraph);
  AppendCopies(prefix, children, 0, k);
  if (runPrefix) {
    const pugi::xml_node run = ox::AppendElement(prefix, w::r);
    for (std::size_t i = 0; i < begin; ++i) ox::AppendCopy(run, runChildren[i]);
  }
  // Removal comes after copying, because the copies are taken from these same nodes.
  RemoveRange(children, 0, k);
  for (std::size_t i = 0; i < begin; ++i) ox::RemoveElement(runChildren[i]);
  return prefix;
}

bool HoldsMeaningfulContentAfterFieldEnd(const Children& children, std::size_t k) {
  for (std::size_t i = k + 1; i < children.size(); ++i) {
    if (HoldsMeaningfulContent(children[i])) return true;
  }
  const Children runChildren = ox::ChildElementList(children[k]);
  // Without an end marker among the children the loop starts past the last one and finds nothing.
  for (std::size_t i = FirstMarkerChild(runChildren, "end") + 1; i < runChildren.size(); ++i) {
    if (HoldsMeaningfulContent(runChildren[i])) return true;
  }
  return false;
}

// The paragraph through the field end at child k as a new paragraph in
// the content; the paragraph keeps what follows. None when nothing
// meaningful follows.
bool SplitFieldEndPrefix(pugi::xml_node paragraph, std::size_t k, pugi::xml_node content) {
  const Children children = ox::ChildElementList(paragraph);
  if (!HoldsMeaningfulContentAfterFieldEnd(children, k)) return false;
  const pugi::xml_node part = StartParagraphLike(ox::AppendElement(content, w::p), paragraph);
  AppendCopies(part, children, 0, k);
  const pugi::xml_node end = children[k];
  Children runChildren;
  std::size_t through = 0;
  if (ox::Is(end, w::r)) {
    runChildren = ox::ChildElementList(end);
    // With children rPr, fldChar end and t, the marker is at 1, so through is 2 and the t stays
    // behind. The minimum caps the value when no marker is found.
    through = std::min(FirstMarkerChild(runChildren, "end") + 1, runChildren.size());
    const pugi::xml_node run = ox::AppendElement(part, w::r);
    for (std::size_t i = 0; i < through; ++i) ox::AppendCopy(run, runChildren[i]);
  } else {
    // An end marker held by something other than a run is not split; its whole element goes with
    // the field.
    ox::AppendCopy(part, end);
  }
  RemoveRange(children, 0, k);
  if (ox::Is(end, w::r)) {
    for (std::size_t i = 0; i < through; ++i) ox::RemoveElement(runChildren[i]);
    // Drops the run when only formatting or other content without meaning is left in it.
    if (!HoldsMeaningfulContent(end)) ox::RemoveElement(end);
  } else {
    ox::RemoveElement(end);
  }
  return true;
}

// The paragraph through the simple field at child k as a new paragraph in
// the content; the paragraph keeps what follows. None when nothing
// meaningful follows.
bool SplitSimpleFieldPrefix(pugi::xml_node paragraph, std::size_t k, pugi::xml_node content) {
  const Children children = ox::ChildElementList(paragraph);
  bool after = false;
  for (std::size_t i = k + 1; i < children.size() && !after; ++i) after = HoldsMeaningfulContent(children[i]);
  // Nothing has been changed at this point, so the caller can move the whole paragraph instead.
  if (!after) return false;
  const pugi::xml_node part = StartParagraphLike(ox::AppendElement(content, w::p), paragraph);
  // The upper bound is exclusive, so k + 1 takes the field's own child along.
  AppendCopies(part, children, 0, k + 1);
  RemoveRange(children, 0, k + 1);
  return true;
}

// A new, empty table-of-contents control standing right before the
// paragraph (after a prefix split off it).
pugi::xml_node CreateImportedTableOfContentBlock(pugi::xml_node before) {
  const pugi::xml_node sdt = ox::InsertElementBefore(before, w::sdt);
  const pugi::xml_node properties = ox::AppendElement(sdt, w::sdtPr);
  // Left without a value here; Finish calls AssignNewSdtIds once the content is in place.
  ox::AppendElement(properties, w::id);
  const pugi::xml_node part = ox::AppendElement(properties, w::docPartObj);
  ox::SetAttribute(ox::AppendElement(part, w::docPartGallery), w::val, kGallery);
  ox::AppendElement(part, kDocPartUnique);
  ox::AppendElement(sdt, w::sdtContent);
  return sdt;
}

// Lists only direct children of the body, so fields in tables or in other controls are not
// considered. Having the list up front keeps the callers' loops steady while paragraphs are
// inserted and moved.
Children BodyParagraphs(pugi::xml_node body) {
  Children paragraphs;
  for (const pugi::xml_node p : ox::ElementChildren(body, w::p)) paragraphs.push_back(p);
  return paragraphs;
}

WordTableOfContent Finish(WordDocument& document, pugi::xml_node sdt) {
  document.AssignNewSdtIds(sdt);
  return WordTableOfContent(document, sdt, false);
}

}  // namespace

bool IsTocOrIndexInstruction(std::string_view instruction) {
  const auto type = WordFieldInventory::ParseInstruction(instruction).FieldType;
  return type == WordFieldType::TOC || type == WordFieldType::Index;
}

// The first block of the right gallery wins. A simple field is preferred to a complex one even
// when the complex one stands earlier in the document.
std::optional<WordTableOfContent> ConvertStdBlockToTableOfContent(WordDocument& document,
                                                                  const std::vector<pugi::xml_node>& blocks) {
  for (const pugi::xml_node sdt : blocks) {
    const pugi::xml_node gallery =
        ox::FirstChild(ox::FirstChild(ox::FirstChild(sdt, w::sdtPr), w::docPartObj), w::docPartGallery);
    if (ox::Attribute(gallery, w::val) == kGallery) return WordTableOfContent(document, sdt, false);
  }
  if (auto imported = ConvertRawSimpleFieldToTableOfContent(document)) return imported;
  return ConvertRawComplexFieldToTableOfContent(document);
}

std::optional<WordTableOfContent> ConvertRawSimpleFieldToTableOfContent(WordDocument& document) {
  const pugi::xml_node body = document.TryGetBodyRoot();
  if (!body) return std::nullopt;
  for (const pugi::xml_node paragraph : BodyParagraphs(body)) {
    std::optional<std::size_t> child = FindSimpleFieldChild(paragraph);
    if (!child) continue;
    // The split changes the field's child index: look for it again.
    if (SplitFieldStartPrefix(paragraph, *child)) child = FindSimpleFieldChild(paragraph);
    // Inserted after the split, which gives the order prefix, control, then the paragraph with
    // whatever is left in it.
    const pugi::xml_node sdt = CreateImportedTableOfContentBlock(paragraph);
    const pugi::xml_node content = ox::FirstChild(sdt, w::sdtContent);
    // When nothing meaningful follows the field, the whole paragraph moves into the control;
    // otherwise the split has already put the field's part there.
    if (!child || !SplitSimpleFieldPrefix(paragraph, *child, content)) ox::MoveToEnd(content, paragraph);
    return Finish(document, sdt);
  }
  return std::nullopt;
}

std::optional<WordTableOfContent> ConvertRawComplexFieldToTableOfContent(WordDocument& document) {
  const pugi::xml_node body = document.TryGetBodyRoot();
  if (!body) return std::nullopt;
  const Children paragraphs = BodyParagraphs(body);
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    const std::optional<std::size_t> child = FindComplexFieldStart(paragraphs[p]);
    if (!child) continue;
    std::optional<FieldEnd> end = FindComplexFieldEnd(paragraphs, p, *child);
    // A field that is never closed is passed over, and the search goes on with the next paragraph.
    if (!end) continue;
    if (SplitFieldStartPrefix(paragraphs[p], *child)) {
      // The split removed children from this paragraph, so an end in the same paragraph has a new
      // index. The field now comes first, hence the search from child 0; paragraph indices still
      // hold because the prefix is not in the list.
      if (auto again = FindComplexFieldEnd(paragraphs, p, 0)) end = again;
    }
    const pugi::xml_node sdt = CreateImportedTableOfContentBlock(paragraphs[p]);
    const pugi::xml_node content = ox::FirstChild(sdt, w::sdtContent);
    for (std::size_t i = p; i <= end->Paragraph; ++i) {
      // On a split the last paragraph stays in the body with what follows the field, so it must
      // not be moved as well.
      if (i == end->Paragraph && SplitFieldEndPrefix(paragraphs[i], end->Child, content)) break;
      ox::MoveToEnd(content, paragraphs[i]);
    }
    return Finish(document, sdt);
  }
  return std::nullopt;
}

}  // namespace marlune::word::WordTableOfContentImport
