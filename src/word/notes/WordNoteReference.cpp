/*
 * Reads the id from the reference element and turns a note's direct paragraphs into facades for
 * the footnote and endnote classes.
 */
#include "word/notes/WordNoteReference.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/sections/WordSection.h"

namespace marlune::word {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::optional<std::int64_t> WordNoteReference::ReferenceId() const {
  if (!reference_) return std::nullopt;
  return ox::ReadLenientInteger(reference_, w::id);
}

std::optional<std::vector<WordParagraph>> WordNoteReference::ParagraphsOf(pugi::xml_node note) const {
  // No note gives none, whereas a note without direct paragraphs still goes on to the conversion
  // with an empty list.
  if (!note) return std::nullopt;
  std::vector<pugi::xml_node> paragraphs;
  for (pugi::xml_node paragraph : ox::ElementChildren(note, w::p)) paragraphs.push_back(paragraph);
  return WordSection::ConvertParagraphsToWordParagraphs(*document_, paragraphs);
}

}  // namespace marlune::word
