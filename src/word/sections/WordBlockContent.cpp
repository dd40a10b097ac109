/*
 * Turns the children of a block content control into model elements in one forward pass, choosing
 * the conversion by element name and leaving paragraphs and nested controls to WordSection.
 */
#include "word/sections/WordBlockContent.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word::WordDocumentTraversal {

namespace ox = core::ooxml;
namespace w = core::ooxml::names::w;

std::vector<std::unique_ptr<WordElement>> GetBlockContentElements(
    WordDocument& document, pugi::xml_node sdt, const core::CancellationToken& cancellation,
    const std::function<bool(pugi::xml_node)>& keepParagraph) {
  std::vector<std::unique_ptr<WordElement>> elements;
  for (pugi::xml_node child : ox::ElementChildren(ox::FirstChild(sdt, w::sdtContent))) {
    cancellation.ThrowIfCancellationRequested();
    if (ox::Is(child, w::p)) {
      // The filter runs before any facade is built, and an empty std::function keeps every
      // paragraph.
      if (keepParagraph && !keepParagraph(child)) continue;
      std::vector<WordParagraph> paragraphs;
      WordSection::AppendParagraphToWordParagraphs(document, child, paragraphs, cancellation);
      // One w:p can yield several facades, so the result may hold more elements than the content
      // has children.
      for (WordParagraph& paragraph : paragraphs)
        elements.push_back(std::make_unique<WordParagraph>(paragraph));
    } else if (ox::Is(child, w::tbl)) {
      elements.push_back(std::make_unique<WordTable>(document, child, false, true));
    } else if (ox::Is(child, w::sdt)) {
      // Neither the filter nor the token is passed on, so paragraphs inside a nested control are
      // not filtered.
      elements.push_back(WordSection::ConvertStdBlockToWordElements(document, child, false));
    }
  }
  return elements;
}

}  // namespace marlune::word::WordDocumentTraversal
