/*
 * Binds the endnote facade to the shared note code by passing the endnote kind to it, and reads a
 * note's paragraphs through the resolver.
 */
#include "word/notes/WordEndNote.h"

#include "word/notes/WordNoteAddition.h"
#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"

namespace marlune::word {

// The note is searched for on each call, so nothing is cached here and a changed reference id
// takes effect at once.
std::optional<std::vector<WordParagraph>> WordEndNote::Paragraphs() const {
  return ParagraphsOf(WordNoteResolver::FindEndnote(Document().Package().MainDocumentPart(), ReferenceId()));
}

WordEndNote WordEndNote::AddEndNote(WordDocument& document, const WordParagraph& citing,
                                    WordParagraph& noteParagraph) {
  const WordAddedNote added = AddWordNote(document, citing, noteParagraph, kWordEndnoteKind);
  return WordEndNote(document, added.Paragraph, added.Run, added.Reference);
}

pugi::xml_node WordEndNote::GenerateEndNote(WordDocument& document, WordParagraph& noteParagraph,
                                            std::int64_t id) {
  // The endnotes root is obtained first, because the note is appended beneath it.
  return GenerateWordNote(document.GenerateEndNotesPart1Content(), noteParagraph, id, kWordEndnoteKind);
}

std::int64_t WordEndNote::GetNextEndNoteReferenceId(WordDocument& document) {
  return GetNextWordNoteId(document, kWordEndnoteKind);
}

}  // namespace marlune::word
