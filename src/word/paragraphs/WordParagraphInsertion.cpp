// Whether a paragraph may be put next to an anchor: same document, same
// story, and in the body the same section.
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Element names of the containers a paragraph may stand in, as messages
// name them.
struct ContainerName {
  ox::QName Element;
  const char* Name;
};

constexpr ContainerName kContainerNames[] = {
    {w::tc, "TableCell"},          {w::txbxContent, "TextBoxContent"},
    {w::sdtContent, "SdtContent"}, {w::footnote, "Footnote"},
    {w::endnote, "Endnote"},       {w::comment, "Comment"},
    {w::document, "Document"},     {w::footnotes, "Footnotes"},
    {w::endnotes, "Endnotes"},     {w::comments, "Comments"},
    {w::p, "Paragraph"},           {w::tbl, "Table"},
};

}  // namespace

std::string WordParagraph::DescribeContainer(pugi::xml_node container) {
  if (!container) return "an unknown container";
  if (ox::Is(container, w::body)) return "the document body";
  if (ox::Is(container, w::hdr)) return "a document header";
  if (ox::Is(container, w::ftr)) return "a document footer";
  for (const ContainerName& known : kContainerNames) {
    if (ox::Is(container, known.Element)) return known.Name;
  }
  return std::string(ox::LocalName(container));
}

WordSection* WordParagraph::GetSectionForParagraph(WordDocument& document, const WordParagraph& facade) {
  for (const auto& section : document.Sections()) {
    for (const WordParagraph& paragraph : section->Paragraphs()) {
      if (paragraph.Paragraph() == facade.Paragraph()) return section.get();
    }
  }
  return nullptr;
}

void WordParagraph::EnsureParagraphCanBeInserted(WordDocument& document, pugi::xml_node anchor,
                                                 const WordParagraph* anchorFacade,
                                                 std::string_view operation, const WordParagraph* candidate) {
  if (candidate == nullptr) throw core::ArgumentNullError("candidate");
  const std::string cannot = "Cannot " + std::string(operation) + " because the supplied paragraph ";
  if (&candidate->Document() != &document)
    throw core::InvalidOperationError(cannot +
                                      "belongs to a different document. Clone the paragraph or create it "
                                      "within the target document instead.");
  const pugi::xml_node paragraph = candidate->Paragraph();
  if (!ox::ParentElement(paragraph)) return;
  const pugi::xml_node anchorTop = GetTopLevelContainer(anchor);
  const pugi::xml_node candidateTop = GetTopLevelContainer(paragraph);
  if (anchorTop != candidateTop)
    throw core::InvalidOperationError(cannot + "resides in '" + DescribeContainer(candidateTop) +
                                      "' while the target is in '" + DescribeContainer(anchorTop) +
                                      "'. Provide a paragraph from the same section or clone it first.");
  const auto clearParent = [&] {
    candidate->parent_.reset();
    candidate->parentResolved_ = false;
  };
  if (!ox::Is(anchorTop, w::body)) {
    clearParent();
    return;
  }
  WordSection* anchorSection = nullptr;
  if (anchorFacade == nullptr) {
    if (!document.Sections().empty()) anchorSection = document.Sections().back().get();
  } else {
    anchorSection = GetSectionForParagraph(document, *anchorFacade);
  }
  WordSection* candidateSection = GetSectionForParagraph(document, *candidate);
  if (anchorSection != nullptr && candidateSection != nullptr && anchorSection == candidateSection) return;
  if ((anchorSection == nullptr || candidateSection == nullptr) &&
      AreSectionsEquivalent(GetSectionPropertiesForElement(anchor),
                            GetSectionPropertiesForElement(paragraph))) {
    clearParent();
    return;
  }
  throw core::InvalidOperationError(cannot +
                                    "originates from a different section. Provide a paragraph from the same "
                                    "section or clone it first.");
}

}  // namespace marlune::word
