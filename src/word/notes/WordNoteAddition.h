#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "core/ooxml/QName.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;

// What tells footnotes and endnotes apart when one is added.
struct WordNoteKind {
  core::ooxml::QName Note;
  core::ooxml::QName Reference;
  core::ooxml::QName Mark;
  std::string_view TextStyle;
  std::string_view ReferenceStyle;
  bool Endnote = false;
};

extern const WordNoteKind kWordFootnoteKind;
extern const WordNoteKind kWordEndnoteKind;

// The parts of a note reference made by AddWordNote.
struct WordAddedNote {
  pugi::xml_node Paragraph;
  pugi::xml_node Run;
  pugi::xml_node Reference;
};

// One more than the largest note id of the notes part (a note without an
// id counts as 0), at least 1; 1 without a notes part, 2 for an empty one.
std::int64_t GetNextWordNoteId(WordDocument& document, const WordNoteKind& kind);

// A note of the id under the notes root holding the paragraph (moved there;
// copied and removed when it lives in another part, the facade following
// the copy), given the note text style when it has no style of its own and
// a first run holding the note's own mark. The facade's parent is resolved
// again.
pugi::xml_node GenerateWordNote(pugi::xml_node notesRoot, WordParagraph& noteParagraph, std::int64_t id,
                                const WordNoteKind& kind);

// Cites a new note from the end of the citing paragraph: its reference run
// in the reference style, the note with the next id in the notes part (made
// with its separator notes when missing), the styles both use defined.
WordAddedNote AddWordNote(WordDocument& document, const WordParagraph& citing, WordParagraph& noteParagraph,
                          const WordNoteKind& kind);

}  // namespace marlune::word
