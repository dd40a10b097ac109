/*
 * Keeps two stacks per thread, one of style catalogs and one of resolved marker sets, each a
 * linked list of slots whose top is a thread-local pointer. A scope object owns its slot and pops
 * it when disposed or destroyed, so scopes on one thread have to end in the reverse order of their
 * making. Lookups examine the top slot alone and compare documents by address. GetListInfo joins
 * the two: current markers answer first, and a catalog is consulted only when the document has no
 * markers on top.
 */
#include "word/lists/WordListScopes.h"

#include <utility>

#include "core/Errors.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {

// One entry of the catalog stack, owned by the scope that installed it. Document serves as an
// identity and does not keep the document alive, so the document has to outlive the scope.
struct ListCatalogSlot {
  const WordDocument* Document = nullptr;
  std::shared_ptr<const WordListNumberingResolver::StyleCatalog> Catalog;
  ListCatalogSlot* Previous = nullptr;
};

struct ListSnapshotSlot {
  const WordDocument* Document = nullptr;
  std::shared_ptr<const ResolvedListMarkers> Markers;
  ListSnapshotSlot* Previous = nullptr;
};

namespace {

thread_local ListCatalogSlot* currentCatalog = nullptr;
thread_local ListSnapshotSlot* currentSnapshot = nullptr;

}  // namespace

// Builds the scopes for the traversal functions.
struct ListScopeAccess {
  static ListNumberingCatalogScope Install(
      WordDocument& document, std::shared_ptr<const WordListNumberingResolver::StyleCatalog> catalog) {
    // The catalog is copied here because the scope takes it as well. The slot is on the heap, so
    // the address held by the thread-local pointer stays the same when the scope is moved.
    auto slot = std::make_unique<ListCatalogSlot>(ListCatalogSlot{&document, catalog, currentCatalog});
    currentCatalog = slot.get();
    return ListNumberingCatalogScope(std::move(catalog), std::move(slot));
  }
  static ListNumberingCatalogScope Borrow(
      std::shared_ptr<const WordListNumberingResolver::StyleCatalog> catalog) {
    // Without a slot there is nothing to pop, so ending a borrowed scope leaves the outer one
    // current. The shared pointer still keeps the catalog alive.
    return ListNumberingCatalogScope(std::move(catalog), nullptr);
  }
  static ListInfoSnapshotScope Install(WordDocument& document,
                                       std::shared_ptr<const ResolvedListMarkers> markers) {
    auto slot =
        std::make_unique<ListSnapshotSlot>(ListSnapshotSlot{&document, std::move(markers), currentSnapshot});
    currentSnapshot = slot.get();
    return ListInfoSnapshotScope(std::move(slot));
  }
};

ListNumberingCatalogScope::ListNumberingCatalogScope(
    std::shared_ptr<const WordListNumberingResolver::StyleCatalog> catalog,
    std::unique_ptr<ListCatalogSlot> installed)
    : catalog_(std::move(catalog)), installed_(std::move(installed)) {}

// The move leaves the source's installed_ null, so the slot is popped once, by the new scope.
ListNumberingCatalogScope::ListNumberingCatalogScope(ListNumberingCatalogScope&& other) noexcept = default;

ListNumberingCatalogScope::~ListNumberingCatalogScope() {
  Dispose();
}

void ListNumberingCatalogScope::Dispose() noexcept {
  if (!installed_) return;
  // Previous is read from the slot, so the top has to be put back before the slot is freed.
  if (currentCatalog == installed_.get()) currentCatalog = installed_->Previous;
  installed_.reset();
}

ListInfoSnapshotScope::ListInfoSnapshotScope(std::unique_ptr<ListSnapshotSlot> installed)
    : installed_(std::move(installed)) {}

ListInfoSnapshotScope::ListInfoSnapshotScope(ListInfoSnapshotScope&& other) noexcept = default;

ListInfoSnapshotScope::~ListInfoSnapshotScope() {
  Dispose();
}

void ListInfoSnapshotScope::Dispose() noexcept {
  if (!installed_) return;
  if (currentSnapshot == installed_.get()) currentSnapshot = installed_->Previous;
  installed_.reset();
}

namespace WordDocumentTraversal {

ListNumberingCatalogScope UseListNumberingCatalog(WordDocument& document) {
  // With scopes for documents A, B and then A again, the third call finds B on top and builds a
  // second catalog for A.
  if (currentCatalog != nullptr && currentCatalog->Document == &document)
    return ListScopeAccess::Borrow(currentCatalog->Catalog);
  return ListScopeAccess::Install(document, WordListNumberingResolver::CreateStyleCatalog(document));
}

ListNumberingCatalogScope UseListNumberingCatalog(
    WordDocument& document, std::shared_ptr<const WordListNumberingResolver::StyleCatalog> catalog) {
  if (!catalog) throw core::ArgumentNullError("catalog");
  // Installs even when this document already has a current catalog, which is then hidden until the
  // scope ends.
  return ListScopeAccess::Install(document, std::move(catalog));
}

const WordListNumberingResolver::StyleCatalog* GetActiveListNumberingCatalog(const WordDocument& document) {
  return currentCatalog != nullptr && currentCatalog->Document == &document ? currentCatalog->Catalog.get()
                                                                            : nullptr;
}

ListInfoSnapshotScope UseResolvedListMarkers(WordDocument& document,
                                             std::shared_ptr<const ResolvedListMarkers> markers) {
  if (!markers) throw core::ArgumentNullError("markers");
  return ListScopeAccess::Install(document, std::move(markers));
}

const ResolvedListMarkers* GetActiveResolvedListMarkers(const WordDocument& document) {
  return currentSnapshot != nullptr && currentSnapshot->Document == &document ? currentSnapshot->Markers.get()
                                                                              : nullptr;
}

std::optional<ListInfo> GetListInfo(const WordParagraph& paragraph) {
  const pugi::xml_node element = paragraph.Paragraph();
  if (!element) return std::nullopt;
  WordDocument& document = paragraph.Document();
  if (const ResolvedListMarkers* markers = GetActiveResolvedListMarkers(document)) {
    const auto found = markers->find(element);
    // A miss is final: falling back to the catalog would give a list answer for a paragraph that
    // the installed set leaves out.
    if (found == markers->end()) return std::nullopt;
    return found->second.Info;
  }
  // Holds the cached catalog until the function returns, because the code below works through a
  // raw pointer.
  std::shared_ptr<const WordListNumberingResolver::StyleCatalog> cached;
  const WordListNumberingResolver::StyleCatalog* catalog = GetActiveListNumberingCatalog(document);
  if (catalog == nullptr) {
    cached = WordListNumberingResolver::GetCachedStyleCatalog(document);
    catalog = cached.get();
  }
  const auto resolved = WordListNumberingResolver::TryResolve(WordParagraph(document, element), {}, catalog);
  if (!resolved) return std::nullopt;
  return CreateListInfo(catalog->Definitions(), resolved->NumberId, resolved->Level);
}

}  // namespace WordDocumentTraversal
}  // namespace marlune::word
