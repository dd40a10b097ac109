#pragma once

#include <memory>
#include <optional>

#include "word/lists/WordListInfo.h"
#include "word/lists/WordListNumberingResolver.h"
#include "word/lists/WordResolvedListMarkers.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;
struct ListCatalogSlot;
struct ListSnapshotSlot;

// The list numbering catalog of one conversion, current on this thread for
// the calls nested in the scope. Disposing (or destroying) it puts back the
// catalog current before it, also when an error ends the scope.
class ListNumberingCatalogScope {
 public:
  ListNumberingCatalogScope(ListNumberingCatalogScope&& other) noexcept;
  ListNumberingCatalogScope& operator=(ListNumberingCatalogScope&&) = delete;
  ~ListNumberingCatalogScope();
  void Dispose() noexcept;
  const std::shared_ptr<const WordListNumberingResolver::StyleCatalog>& Catalog() const noexcept {
    return catalog_;
  }

 private:
  friend struct ListScopeAccess;
  ListNumberingCatalogScope(std::shared_ptr<const WordListNumberingResolver::StyleCatalog> catalog,
                            std::unique_ptr<ListCatalogSlot> installed);
  std::shared_ptr<const WordListNumberingResolver::StyleCatalog> catalog_;
  std::unique_ptr<ListCatalogSlot> installed_;
};

// The resolved markers of one conversion, current on this thread: list
// information is answered from them alone while the scope lasts.
class ListInfoSnapshotScope {
 public:
  ListInfoSnapshotScope(ListInfoSnapshotScope&& other) noexcept;
  ListInfoSnapshotScope& operator=(ListInfoSnapshotScope&&) = delete;
  ~ListInfoSnapshotScope();
  void Dispose() noexcept;

 private:
  friend struct ListScopeAccess;
  explicit ListInfoSnapshotScope(std::unique_ptr<ListSnapshotSlot> installed);
  std::unique_ptr<ListSnapshotSlot> installed_;
};

namespace WordDocumentTraversal {

// A scope over a new catalog with memos, or over the current one when it
// belongs to this document (nothing is installed then).
ListNumberingCatalogScope UseListNumberingCatalog(WordDocument& document);
// A scope over the given catalog (null is an ArgumentNullError "catalog").
ListNumberingCatalogScope UseListNumberingCatalog(
    WordDocument& document, std::shared_ptr<const WordListNumberingResolver::StyleCatalog> catalog);
// The catalog current for this document; null when another or none is.
const WordListNumberingResolver::StyleCatalog* GetActiveListNumberingCatalog(const WordDocument& document);

// Installs the markers (null is an ArgumentNullError "markers").
ListInfoSnapshotScope UseResolvedListMarkers(WordDocument& document,
                                             std::shared_ptr<const ResolvedListMarkers> markers);
// The markers current for this document; null when another set or none is.
const ResolvedListMarkers* GetActiveResolvedListMarkers(const WordDocument& document);

// The paragraph's list information: from the installed markers when there
// are some (none for a paragraph outside them), else resolved with the
// current catalog, else with the document's cached one. None for a
// paragraph that is no list item.
std::optional<ListInfo> GetListInfo(const WordParagraph& paragraph);

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
