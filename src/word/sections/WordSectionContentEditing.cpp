// Content appended to a section's slice of the body, used when documents are
// created or edited.
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// Places new or existing blocks at the end of one section's stretch of the body. A paragraph is
// built in the document's scratch tree, wrapped in a facade and handed down to
// AppendElementToSection, which asks GetInsertionBoundaryElement what the block must precede. That
// choice rests on the section's position in the document's list and on where its w:sectPr sits in
// the tree, so both must agree when content is added.
bool IsBodyChild(pugi::xml_node element, pugi::xml_node body) {
  return element && element.parent() == body;
}

}  // namespace

WordParagraph WordSection::AddParagraph(std::u16string_view text) {
  // Built outside the body, so the text is already set when the paragraph enters the slice.
  const pugi::xml_node created = ooxml::AppendElement(document_->Scratch(), w::p);
  ooxml::AppendElement(created, w::pPr);
  WordParagraph paragraph(*document_, created);
  if (!text.empty()) paragraph.SetText(text);
  return AppendParagraphToSection(&paragraph);
}

WordParagraph WordSection::AppendParagraphToSection(const WordParagraph* paragraph) {
  if (paragraph == nullptr) throw core::ArgumentNullError("wordParagraph");
  if (!paragraph->Paragraph())
    throw core::ArgumentError("Paragraph does not contain an OpenXml representation.", "wordParagraph");
  // The facade is made over the returned node, because an element from another tree is copied and
  // the caller's facade still points at the original.
  WordParagraph appended(*document_, AppendElementToSection(paragraph->Paragraph()));
  appended.RefreshParent();
  return appended;
}

pugi::xml_node WordSection::AppendElementToSection(pugi::xml_node element) {
  if (!element) throw core::ArgumentNullError("element");
  const pugi::xml_node body = document_->BodyRoot();
  const pugi::xml_node boundary = GetInsertionBoundaryElement();
  // A section ends at its boundary, so a block placed after it would fall into the next section.
  if (IsBodyChild(boundary, body)) return document_->InsertBodyBlockBefore(body, boundary, element);
  if (IsBodyChild(sectionProperties_, body))
    return document_->InsertBodyBlockBefore(body, sectionProperties_, element);
  // pugixml moves nodes only within one document, so an element of another tree has to be copied.
  return element.root() == body.root() ? ooxml::MoveToEnd(body, element) : ooxml::AppendCopy(body, element);
}

pugi::xml_node WordSection::GetSectionBoundaryElement() const {
  const pugi::xml_node body = document_->TryGetBodyRoot();
  if (IsBodyChild(sectionProperties_, body)) return sectionProperties_;
  // Two steps up from a paragraph's w:sectPr: first w:pPr, then w:p. A w:p nested deeper, such as
  // in a table cell, is not a child of the body and does not count.
  const pugi::xml_node holder = ooxml::ParentElement(ooxml::ParentElement(sectionProperties_));
  if (ooxml::Is(holder, w::p) && IsBodyChild(holder, body)) return holder;
  if (IsBodyChild(startParagraph_, body)) return startParagraph_;
  return {};
}

pugi::xml_node WordSection::GetInsertionBoundaryElement() {
  const pugi::xml_node body = document_->BodyRoot();
  const auto& sections = document_->Sections();
  auto finalBoundary = [&] {
    const pugi::xml_node last = document_->GetFinalSectionPropertiesInsertionBoundary(body);
    if (last) return last;
    return IsBodyChild(sectionProperties_, body) ? sectionProperties_ : pugi::xml_node();
  };
  std::size_t index = 0;
  while (index < sections.size() && sections[index].get() != this) ++index;
  // With three sections, index 2 is the last and takes the final boundary; index 3 means this
  // section is not in the list, and it tries its own boundary before the final one.
  if (index + 1 == sections.size()) return finalBoundary();
  const pugi::xml_node own = GetSectionBoundaryElement();
  if (own) return own;
  if (index == sections.size()) return finalBoundary();
  for (std::size_t next = index + 1; next < sections.size(); ++next) {
    if (const pugi::xml_node boundary = sections[next]->GetSectionBoundaryElement()) return boundary;
  }
  return {};
}

}  // namespace marlune::word
