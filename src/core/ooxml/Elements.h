#pragma once

#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/ooxml/Namespaces.h"
#include "core/ooxml/QName.h"

namespace marlune::core::ooxml {

// Navigation over elements only: text, comment and declaration nodes are
// passed over. A null node answers null everywhere.

pugi::xml_node FirstElement(pugi::xml_node parent) noexcept;
pugi::xml_node LastElement(pugi::xml_node parent) noexcept;
pugi::xml_node NextElement(pugi::xml_node node) noexcept;
pugi::xml_node PreviousElement(pugi::xml_node node) noexcept;
// The parent element; null at the root.
pugi::xml_node ParentElement(pugi::xml_node node) noexcept;
int ElementChildCount(pugi::xml_node parent) noexcept;

pugi::xml_node FirstChild(pugi::xml_node parent, QName name) noexcept;
// A properties child that the schema puts before every other child (w:pPr
// of a paragraph): the first element child when it has that name. A
// paragraph of thousands of runs answers without walking them.
pugi::xml_node LeadingChild(pugi::xml_node parent, QName name) noexcept;
// The first child of the first kind in the list that has one (kind order decides).
pugi::xml_node FirstChildByKindOrder(pugi::xml_node parent, std::initializer_list<QName> kinds) noexcept;
pugi::xml_node NearestAncestor(pugi::xml_node node, QName name) noexcept;
pugi::xml_node NearestAncestor(pugi::xml_node node, std::initializer_list<QName> names) noexcept;
// The first element below root in document order with that name; root itself is not tested.
pugi::xml_node FirstDescendant(pugi::xml_node root, QName name) noexcept;

// The element children of parent, optionally of one kind, for range-for.
class ElementChildren {
 public:
  class iterator {
   public:
    iterator(pugi::xml_node node, const char* name) : node_(node), name_(name) {}
    pugi::xml_node operator*() const noexcept { return node_; }
    iterator& operator++() noexcept;
    bool operator!=(const iterator& other) const noexcept { return node_ != other.node_; }

   private:
    pugi::xml_node node_;
    const char* name_;
  };
  explicit ElementChildren(pugi::xml_node parent) noexcept;
  ElementChildren(pugi::xml_node parent, QName name) noexcept;
  iterator begin() const noexcept { return {first_, name_}; }
  iterator end() const noexcept { return {pugi::xml_node(), name_}; }

 private:
  pugi::xml_node first_;
  const char* name_;
};

// A snapshot of the element children, for walks that change the tree.
std::vector<pugi::xml_node> ChildElementList(pugi::xml_node parent);

// What a walk does after visiting an element.
enum class WalkStep { Descend, Skip, Stop };

// Pre-order walk of the elements below root (root excluded) without
// recursion. visit(element) returns a WalkStep; false when a visit stopped
// the walk.
template <typename Visit>
bool WalkDescendantsUntil(pugi::xml_node root, Visit&& visit) {
  pugi::xml_node node = FirstElement(root);
  while (node) {
    const WalkStep step = visit(node);
    if (step == WalkStep::Stop) return false;
    if (step == WalkStep::Descend) {
      if (pugi::xml_node child = FirstElement(node)) {
        node = child;
        continue;
      }
    }
    while (node) {
      if (pugi::xml_node next = NextElement(node)) {
        node = next;
        break;
      }
      node = ParentElement(node);
      if (node == root) node = pugi::xml_node();
    }
  }
  return true;
}

// The same walk where visit(element) returns whether to descend into it.
template <typename Visit>
void WalkDescendants(pugi::xml_node root, Visit&& visit) {
  WalkDescendantsUntil(root,
                       [&](pugi::xml_node node) { return visit(node) ? WalkStep::Descend : WalkStep::Skip; });
}

// Names.
std::string_view LocalName(pugi::xml_node node) noexcept;
Ns NamespaceOf(pugi::xml_node node) noexcept;
// The namespace bound to prefix in the scope of element, as the part
// declared it; none when nothing binds it.
std::optional<std::string_view> LookupNamespaceUri(pugi::xml_node element, std::string_view prefix);

// Attributes. Absent gives none; present-but-empty gives "".
std::optional<std::string_view> Attribute(pugi::xml_node element, QName name) noexcept;
// The first attribute with that local name in any namespace (or none).
std::optional<std::string_view> AttributeByLocalName(pugi::xml_node element,
                                                     std::string_view localName) noexcept;
void SetAttribute(pugi::xml_node element, QName name, std::string_view value);
void RemoveAttribute(pugi::xml_node element, QName name);

// The character data of the element's text and CDATA children, joined.
std::string Text(pugi::xml_node element);

// Mutation. New elements take the canonical prefix of their name. Each
// call tells the listeners of a part tree it changes (ElementChanges.h).
pugi::xml_node AppendElement(pugi::xml_node parent, QName name);
pugi::xml_node PrependElement(pugi::xml_node parent, QName name);
pugi::xml_node InsertElementBefore(pugi::xml_node reference, QName name);
pugi::xml_node InsertElementAfter(pugi::xml_node reference, QName name);
// Inserts a new element among parent's children before the first child that
// ranks later in order (a schema sequence); appended when none does.
pugi::xml_node InsertElementInOrder(pugi::xml_node parent, QName name, std::initializer_list<QName> order);
// Deep copies, within one document or across documents.
pugi::xml_node AppendCopy(pugi::xml_node parent, pugi::xml_node source);
pugi::xml_node InsertCopyBefore(pugi::xml_node reference, pugi::xml_node source);
// Moves within one document (pugixml refuses moves across documents).
pugi::xml_node MoveToEnd(pugi::xml_node parent, pugi::xml_node node);
void RemoveElement(pugi::xml_node node);
void RemoveChildren(pugi::xml_node parent, QName name);

}  // namespace marlune::core::ooxml
