#pragma once

#include <pugixml.hpp>

namespace marlune::core::ooxml {

// Told when the element tree of a part changes: an element inserted or
// removed, the root replaced, or the tree destroyed. Being told
// unsubscribes a listener, so each is told once. It is told while the
// registry of trees is locked and must do no more than note the change.
class ElementChangeListener {
 public:
  virtual void OnChanged() noexcept = 0;

 protected:
  ~ElementChangeListener() = default;
};

// The element context of part trees (XmlTree): which tree holds a node, and
// who wants to hear of its changes. Edits through the element layer
// (Elements.h) report themselves; code that edits a part tree with pugixml
// directly calls NotifyElementsChanged. Trees of other documents (scratch
// copies, detached fragments) have no context and are never watched.
namespace ElementChanges {

// Subscribes the listener to the part tree that holds node, when node's
// topmost element is that tree's root; false (and no subscription)
// otherwise. A listener holds one subscription at a time.
bool Subscribe(pugi::xml_node node, ElementChangeListener& listener);
// Ends the listener's subscription; nothing when it was told already.
void Unsubscribe(ElementChangeListener& listener) noexcept;
// Tells the listeners of the part tree that holds node. One atomic load
// while nobody listens to any tree.
void NotifyElementsChanged(pugi::xml_node node) noexcept;

}  // namespace ElementChanges

}  // namespace marlune::core::ooxml
