#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "word/notes/WordNoteReference.h"

namespace marlune::word {

// An endnote as cited by a run that holds a w:endnoteReference.
class WordEndNote final : public WordNoteReference {
 public:
  WordEndNote(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node run,
              pugi::xml_node reference) noexcept
      : WordNoteReference(WordElementKind::EndNote, document, paragraph, run, reference) {}

  // The paragraphs of the ordinary endnote with the reference's id (its
  // direct w:p children; tables and content controls are not listed);
  // none when no such note exists.
  std::optional<std::vector<WordParagraph>> Paragraphs() const;

  // Editing (off the conversion road). Cites a new endnote at the end of the
  // citing paragraph; the note paragraph becomes its text (moved into the
  // endnotes part, which is made when missing). InvalidOperationError without a main document part.
  static WordEndNote AddEndNote(WordDocument& document, const WordParagraph& citing,
                                WordParagraph& noteParagraph);
  // A endnote of the id in the endnotes part holding the note paragraph.
  static pugi::xml_node GenerateEndNote(WordDocument& document, WordParagraph& noteParagraph,
                                        std::int64_t id);
  static std::int64_t GetNextEndNoteReferenceId(WordDocument& document);
};

}  // namespace marlune::word
