// What a document writes back into its parts before the package is saved.
#include "word/BlockContentControls.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/properties/WordBibliography.h"
#include "word/paragraphs/properties/WordCustomProperties.h"
#include "word/paragraphs/properties/WordDocumentVariables.h"
#include "word/tables/WordTableGridNormalization.h"
#include "word/toc/WordTableOfContentRegeneration.h"

namespace marlune::word {

void WordDocument::PrepareForSaving() {
  customProperties_->CreateCustomProperty();
  documentVariables_->CreateDocumentVariables();
  bibliography_->SaveBibliography();
  WordTableGridNormalization::NormalizeDocumentTables(*this);
  RefreshTablesOfContentsOnSave();
}

// Each save makes new facades over the body's tables of contents; the
// document remembers which ones a save regenerated, so that later saves
// regenerate them again instead of taking their entries as the user's.
void WordDocument::RefreshTablesOfContentsOnSave() {
  for (WordTableOfContent& table : WordTableOfContentRegeneration::FindTableOfContentControls(*this)) {
    if (refreshedTablesOfContents_.count(table.Element()) > 0) table.MarkRefreshed();
    WordTableOfContentRegeneration::RefreshEntriesOnSave(table);
    if (table.Refreshed()) refreshedTablesOfContents_.insert(table.Element());
  }
}

}  // namespace marlune::word
