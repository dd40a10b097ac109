/*
 * Binds the footnote facade to the shared note code: adding, generating and numbering pass the
 * footnote kind, while reading goes through the resolver.
 */
#include "word/notes/WordFootNote.h"

#include "word/notes/WordNoteAddition.h"
#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"

namespace marlune::word {

// A reference without an id gives the resolver nothing to match, so the result is none rather than
// an empty list.
std::optional<std::vector<WordParagraph>> WordFootNote::Paragraphs() const {
  return ParagraphsOf(WordNoteResolver::FindFootnote(Document().Package().MainDocumentPart(), ReferenceId()));
}

WordFootNote WordFootNote::AddFootNote(WordDocument& document, const WordParagraph& citing,
                                       WordParagraph& noteParagraph) {
  // The facade is built from the nodes just added, so it points at the new citation without a
  // search.
  const WordAddedNote added = AddWordNote(document, citing, noteParagraph, kWordFootnoteKind);
  return WordFootNote(document, added.Paragraph, added.Run, added.Reference);
}

pugi::xml_node WordFootNote::GenerateFootNote(WordDocument& document, WordParagraph& noteParagraph,
                                              std::int64_t id) {
  return GenerateWordNote(document.GenerateFootNotesPart1Content(), noteParagraph, id, kWordFootnoteKind);
}

std::int64_t WordFootNote::GetNextFootNotesReferenceId(WordDocument& document) {
  return GetNextWordNoteId(document, kWordFootnoteKind);
}

}  // namespace marlune::word
