#include "word/notes/WordFootNote.h"

#include "word/notes/WordNoteResolver.h"
#include "word/package/WordDocument.h"

namespace marlune::word {

std::optional<std::vector<WordParagraph>> WordFootNote::Paragraphs() const {
  return ParagraphsOf(WordNoteResolver::FindFootnote(Document().Package().MainDocumentPart(), ReferenceId()));
}

}  // namespace marlune::word
