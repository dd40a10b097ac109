#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "word/WordElement.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {

class WordDocument;

// What the footnote and endnote facades share: the citing paragraph and run
// and the reference element. The note itself is looked up on each request.
class WordNoteReference : public WordElement {
 public:
  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Paragraph() const noexcept { return paragraph_; }
  pugi::xml_node Run() const noexcept { return run_; }
  pugi::xml_node Reference() const noexcept { return reference_; }
  // The reference's w:id; none without a reference or an id.
  std::optional<std::int64_t> ReferenceId() const;

 protected:
  WordNoteReference(WordElementKind kind, WordDocument& document, pugi::xml_node paragraph,
                    pugi::xml_node run, pugi::xml_node reference) noexcept
      : WordElement(kind), document_(&document), paragraph_(paragraph), run_(run), reference_(reference) {}
  // The paragraph facades of the note's direct w:p children; none without a note.
  std::optional<std::vector<WordParagraph>> ParagraphsOf(pugi::xml_node note) const;

 private:
  WordDocument* document_;
  pugi::xml_node paragraph_;
  pugi::xml_node run_;
  pugi::xml_node reference_;
};

}  // namespace marlune::word
