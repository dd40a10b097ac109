/*
 * Forwards calls on a table-of-contents control to helpers, passing the control's element and,
 * where needed, the document. Reads go through WordTableOfContentReaders and changes through
 * WordTableOfContentUpdates, so the methods keep no state of their own.
 */
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/BlockContentControls.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/toc/WordTableOfContentReaders.h"
#include "word/toc/WordTableOfContentUpdates.h"

namespace marlune::word {

std::u16string WordTableOfContent::Text() const {
  return WordTableOfContentReaders::Text(Element());
}

std::optional<WordParagraph> WordTableOfContent::TitleParagraph() const {
  const pugi::xml_node title = WordTableOfContentReaders::TitleParagraph(Element());
  // A table without a title paragraph is an ordinary result, not an error.
  if (!title) return std::nullopt;
  return WordParagraph::ForRun(Document(), title,
                               core::ooxml::FirstDescendant(title, core::ooxml::names::w::r));
}

std::pair<int, int> WordTableOfContent::GetConfiguredLevels() const {
  return WordTableOfContentReaders::ConfiguredLevels(Element());
}

std::u16string WordTableOfContent::GetPlaceholderText() const {
  return WordTableOfContentReaders::PlaceholderText(Document(), Element());
}

// This and the other changing methods can be const because they edit the XML tree behind the
// element, not the object's own fields.
bool WordTableOfContent::MarkFieldsAsDirty() const {
  return WordTableOfContentUpdates::MarkFieldsAsDirty(Element());
}

void WordTableOfContent::QueueUpdateOnOpen(bool force) const {
  WordTableOfContentUpdates::QueueUpdateOnOpen(Document(), Element(), force);
}

void WordTableOfContent::ConfigureLevels(std::int32_t minLevel, std::int32_t maxLevel) const {
  WordTableOfContentUpdates::ConfigureLevels(Element(), minLevel, maxLevel);
}

}  // namespace marlune::word
