#include "word/notes/WordEndNote.h"

#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"

namespace marlune::word {

std::optional<std::vector<WordParagraph>> WordEndNote::Paragraphs() const {
  return ParagraphsOf(WordNoteResolver::FindEndnote(Document().Package().MainDocumentPart(), ReferenceId()));
}

}  // namespace marlune::word
