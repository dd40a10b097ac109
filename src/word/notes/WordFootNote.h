#pragma once

#include <optional>
#include <vector>

#include "word/notes/WordNoteReference.h"

namespace marlune::word {

// A footnote as cited by a run that holds a w:footnoteReference.
class WordFootNote final : public WordNoteReference {
 public:
  WordFootNote(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node run,
               pugi::xml_node reference) noexcept
      : WordNoteReference(WordElementKind::FootNote, document, paragraph, run, reference) {}

  // The paragraphs of the ordinary footnote with the reference's id (its
  // direct w:p children; tables and content controls are not listed);
  // none when no such note exists.
  std::optional<std::vector<WordParagraph>> Paragraphs() const;
};

}  // namespace marlune::word
