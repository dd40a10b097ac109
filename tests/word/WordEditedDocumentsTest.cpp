// Documents as users have them, edited through the model, written and opened
// again: every part written parses again (WordPackageSave checks each one)
// and the edit reads back.
#include <gtest/gtest.h>

#include "EditedDocumentCases.h"
#include "WordFixture.h"
#include "WordPackageSave.h"

namespace marlune::word {
namespace {

TEST(WordEditedDocuments, ContentOfOtherVocabulariesDeclaresItsPrefixesAndOpensAgain) {
  for (const fixture::EditedDocumentCase& c : fixture::EditedDocumentCases()) {
    SCOPED_TRACE(c.Name);
    auto document = fixture::LoadBody("<w:p><w:r><w:t>Metin</w:t></w:r></w:p><w:sectPr/>");
    c.Edit(*document);
    std::unique_ptr<WordDocument> reopened;
    EXPECT_NO_THROW(reopened = fixture::LoadBytes(fixture::SavePackage(document->Package())));
    if (reopened) c.ReadBack(*reopened);
  }
}

}  // namespace
}  // namespace marlune::word
