#pragma once

#include <cstdint>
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

  // Editing (off the conversion road). Cites a new footnote at the end of the
  // citing paragraph; the note paragraph becomes its text (moved into the
  // footnotes part, which is made when missing). InvalidOperationError for a paragraph of a header or footer.
  static WordFootNote AddFootNote(WordDocument& document, const WordParagraph& citing,
                                  WordParagraph& noteParagraph);
  // A footnote of the id in the footnotes part holding the note paragraph.
  static pugi::xml_node GenerateFootNote(WordDocument& document, WordParagraph& noteParagraph,
                                         std::int64_t id);
  static std::int64_t GetNextFootNotesReferenceId(WordDocument& document);
};

}  // namespace marlune::word
