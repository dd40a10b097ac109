/*
 * Keeps, for the whole process, which listeners wait for a change in which part tree.
 * ElementTreeRegistry adds and drops trees; ElementChanges subscribes listeners to a registered
 * tree and tells them once when it is edited. One mutex guards both maps, which mirror each other:
 * a listener in a tree's set also has a subscription naming that tree. A separate atomic count
 * lets an edit skip the lock while nobody listens.
 */
#include "core/ooxml/ElementChanges.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "core/ooxml/ElementTreeRegistry.h"
#include "core/ooxml/Elements.h"

namespace marlune::core::ooxml {
namespace {

using Listeners = std::unordered_set<ElementChangeListener*>;

struct Registry {
  std::mutex mutex;
  // The part trees, by their document node, each with its listeners.
  std::unordered_map<const void*, Listeners> trees;
  // The tree each listener listens to.
  std::unordered_map<ElementChangeListener*, const void*> subscriptions;
  // How many listeners there are, read without the lock.
  std::atomic<std::size_t> listening{0};

  // Tells and unsubscribes every listener of the tree; under the lock.
  void Tell(Listeners& listeners) noexcept {
    // The set being walked is left alone until the loop ends. A listener that subscribed or
    // unsubscribed from OnChanged would lock the mutex already held here.
    for (ElementChangeListener* listener : listeners) {
      subscriptions.erase(listener);
      listener->OnChanged();
    }
    // Must come before clear, which would make the size 0.
    listening.fetch_sub(listeners.size(), std::memory_order_relaxed);
    listeners.clear();
  }
};

// Trees are registered and forgotten at any time, also while other
// statics are destroyed: the registry itself is never destroyed.
Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

// Yields the same pointer as internal_object() of the xml_document, the key used by Register.
const void* DocumentOf(pugi::xml_node node) noexcept {
  return node.root().internal_object();
}

}  // namespace

namespace ElementTreeRegistry {

void Register(const pugi::xml_document& document) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.trees.try_emplace(document.internal_object());
}

void Forget(const pugi::xml_document& document) noexcept {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  const auto tree = registry.trees.find(document.internal_object());
  if (tree == registry.trees.end()) return;
  registry.Tell(tree->second);
  registry.trees.erase(tree);
}

}  // namespace ElementTreeRegistry

namespace ElementChanges {

bool Subscribe(pugi::xml_node node, ElementChangeListener& listener) {
  if (!node) return false;
  pugi::xml_node topmost = node;
  while (const pugi::xml_node parent = ParentElement(topmost)) topmost = parent;
  // Refuses the document node itself, nodes outside the root element and further elements beside
  // it.
  if (topmost != FirstElement(node.root())) return false;
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  const auto tree = registry.trees.find(DocumentOf(node));
  if (tree == registry.trees.end()) return false;
  const auto [subscription, added] = registry.subscriptions.try_emplace(&listener, tree->first);
  // A listener already subscribed keeps its old tree: true for the same tree, false for another,
  // and the count does not rise.
  if (!added) return subscription->second == tree->first;
  tree->second.insert(&listener);
  registry.listening.fetch_add(1, std::memory_order_relaxed);
  return true;
}

void Unsubscribe(ElementChangeListener& listener) noexcept {
  Registry& registry = TheRegistry();
  // Telling happens under this same lock, so once Unsubscribe returns, no OnChanged call for the
  // listener is still running or can follow until it subscribes again.
  const std::lock_guard lock(registry.mutex);
  const auto subscription = registry.subscriptions.find(&listener);
  if (subscription == registry.subscriptions.end()) return;
  const auto tree = registry.trees.find(subscription->second);
  if (tree != registry.trees.end()) tree->second.erase(&listener);
  registry.subscriptions.erase(subscription);
  registry.listening.fetch_sub(1, std::memory_order_relaxed);
}

void NotifyElementsChanged(pugi::xml_node node) noexcept {
  Registry& registry = TheRegistry();
  // The count only decides whether to take the lock; the maps are read under it.
  if (!node || registry.listening.load(std::memory_order_relaxed) == 0) return;
  const void* document = DocumentOf(node);
  const std::lock_guard lock(registry.mutex);
  const auto tree = registry.trees.find(document);
  if (tree != registry.trees.end()) registry.Tell(tree->second);
}

}  // namespace ElementChanges

}  // namespace marlune::core::ooxml
