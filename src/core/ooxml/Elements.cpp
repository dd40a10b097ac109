/*
 * Walks and edits pugixml trees as if they held elements only: text, comments and instructions
 * between elements are passed over. Lookups for a node return a null node when nothing fits, and
 * since pugixml accepts null nodes, such calls can be chained without a test in between. Edits
 * that add, move or remove elements first call NotifyElementsChanged, so listeners on a part tree
 * hear of them before the tree changes; attribute edits are not reported.
 */
#include "core/ooxml/Elements.h"

#include <cstring>

#include "core/ooxml/ElementChanges.h"
#include "core/xml/NamespaceLookup.h"

namespace marlune::core::ooxml {
namespace {

bool IsElementNode(pugi::xml_node node) noexcept {
  return node.type() == pugi::node_element;
}

pugi::xml_node SkipToElement(pugi::xml_node node) noexcept {
  while (node && !IsElementNode(node)) node = node.next_sibling();
  return node;
}

// pugixml's named sibling search walks the siblings inside the library:
// one call for the whole run instead of three calls a sibling. It passes
// over text (which has no name) but finds a like-named instruction, which
// the kind test then passes over.
pugi::xml_node PassInstructions(pugi::xml_node node, const char* name) noexcept {
  while (node && !IsElementNode(node)) node = node.next_sibling(name);
  return node;
}

// The first element named name after node.
pugi::xml_node NextSiblingOfName(pugi::xml_node node, const char* name) noexcept {
  return PassInstructions(node.next_sibling(name), name);
}

}  // namespace

pugi::xml_node FirstElement(pugi::xml_node parent) noexcept {
  return SkipToElement(parent.first_child());
}

pugi::xml_node LastElement(pugi::xml_node parent) noexcept {
  pugi::xml_node node = parent.last_child();
  while (node && !IsElementNode(node)) node = node.previous_sibling();
  return node;
}

pugi::xml_node NextElement(pugi::xml_node node) noexcept {
  return SkipToElement(node.next_sibling());
}

pugi::xml_node PreviousElement(pugi::xml_node node) noexcept {
  node = node.previous_sibling();
  while (node && !IsElementNode(node)) node = node.previous_sibling();
  return node;
}

// The document node is a parent too but no element, so the root element gets a null node here,
// which ends upward loops.
pugi::xml_node ParentElement(pugi::xml_node node) noexcept {
  pugi::xml_node parent = node.parent();
  return IsElementNode(parent) ? parent : pugi::xml_node();
}

int ElementChildCount(pugi::xml_node parent) noexcept {
  int count = 0;
  for (pugi::xml_node n = FirstElement(parent); n; n = NextElement(n)) ++count;
  return count;
}

pugi::xml_node FirstChild(pugi::xml_node parent, QName name) noexcept {
  return PassInstructions(parent.child(name.text), name.text);
}

// Looks only at the first element: a match further along still gives a null node.
pugi::xml_node LeadingChild(pugi::xml_node parent, QName name) noexcept {
  const pugi::xml_node first = FirstElement(parent);
  return SameNameText(first.name(), name.text) ? first : pugi::xml_node();
}

// The order of kinds wins over document order: for kinds A, B and children B, A the result is A.
pugi::xml_node FirstChildByKindOrder(pugi::xml_node parent, std::initializer_list<QName> kinds) noexcept {
  for (QName kind : kinds) {
    if (pugi::xml_node found = FirstChild(parent, kind)) return found;
  }
  return {};
}

pugi::xml_node NearestAncestor(pugi::xml_node node, QName name) noexcept {
  for (pugi::xml_node a = ParentElement(node); a; a = ParentElement(a)) {
    if (Is(a, name)) return a;
  }
  return {};
}

// The nearest ancestor wins, whatever its place in names; the list gives no priority.
pugi::xml_node NearestAncestor(pugi::xml_node node, std::initializer_list<QName> names) noexcept {
  for (pugi::xml_node a = ParentElement(node); a; a = ParentElement(a)) {
    for (QName name : names) {
      if (Is(a, name)) return a;
    }
  }
  return {};
}

pugi::xml_node FirstDescendant(pugi::xml_node root, QName name) noexcept {
  pugi::xml_node found;
  // The walk stops at the first match instead of passing every later sibling.
  WalkDescendantsUntil(root, [&](pugi::xml_node element) {
    if (!Is(element, name)) return WalkStep::Descend;
    found = element;
    return WalkStep::Stop;
  });
  return found;
}

// Steps from the current node, so that node must still be in the tree; collect with
// ChildElementList before removing elements in a loop.
ElementChildren::iterator& ElementChildren::iterator::operator++() noexcept {
  node_ = name_ == nullptr ? NextElement(node_) : NextSiblingOfName(node_, name_);
  return *this;
}

ElementChildren::ElementChildren(pugi::xml_node parent) noexcept
    : first_(FirstElement(parent)), name_(nullptr) {}

// Keeps the pointer to the name's text, not a copy, so the text must outlive the range.
ElementChildren::ElementChildren(pugi::xml_node parent, QName name) noexcept
    : first_(FirstChild(parent, name)), name_(name.text) {}

std::vector<pugi::xml_node> ChildElementList(pugi::xml_node parent) {
  std::vector<pugi::xml_node> list;
  for (pugi::xml_node child : ElementChildren(parent)) list.push_back(child);
  return list;
}

// A name such as a:b gives b; a name without a colon comes back whole. The view points into the
// node's own name.
std::string_view LocalName(pugi::xml_node node) noexcept {
  const std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Judged by the prefix alone, without reading xmlns declarations: no prefix gives None, an
// unrecognised prefix gives Other.
Ns NamespaceOf(pugi::xml_node node) noexcept {
  if (!IsElementNode(node)) return Ns::None;
  const std::string_view name = node.name();
  const auto colon = name.find(':');
  if (colon == std::string_view::npos) return Ns::None;
  return NamespaceOfCanonicalPrefix(name.substr(0, colon)).value_or(Ns::Other);
}

std::optional<std::string_view> LookupNamespaceUri(pugi::xml_node element, std::string_view prefix) {
  return core::xml::LookupNamespace(element, prefix);
}

std::optional<std::string_view> Attribute(pugi::xml_node element, QName name) noexcept {
  const pugi::xml_attribute attribute = element.attribute(name.text);
  // An absent attribute gives no value, a present but empty one gives an empty string; callers can
  // tell them apart.
  if (!attribute) return std::nullopt;
  return std::string_view(attribute.value());
}

std::optional<std::string_view> AttributeByLocalName(pugi::xml_node element,
                                                     std::string_view localName) noexcept {
  for (pugi::xml_attribute attribute : element.attributes()) {
    std::string_view name = attribute.name();
    // A declaration such as xmlns:r has the local part r and would otherwise match a search for
    // that name.
    if (name == "xmlns" || name.starts_with("xmlns:")) continue;
    const auto colon = name.find(':');
    if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
    if (name == localName) return std::string_view(attribute.value());
  }
  return std::nullopt;
}

void SetAttribute(pugi::xml_node element, QName name, std::string_view value) {
  pugi::xml_attribute attribute = element.attribute(name.text);
  if (!attribute) attribute = element.append_attribute(name.text);
  attribute.set_value(value.data(), value.size());
}

void RemoveAttribute(pugi::xml_node element, QName name) {
  element.remove_attribute(name.text);
}

// Joins the element's own text and CDATA in order; text inside child elements is left out.
std::string Text(pugi::xml_node element) {
  std::string text;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text.append(child.value());
  }
  return text;
}

pugi::xml_node AppendElement(pugi::xml_node parent, QName name) {
  ElementChanges::NotifyElementsChanged(parent);
  return parent.append_child(name.text);
}

pugi::xml_node PrependElement(pugi::xml_node parent, QName name) {
  ElementChanges::NotifyElementsChanged(parent);
  return parent.prepend_child(name.text);
}

pugi::xml_node InsertElementBefore(pugi::xml_node reference, QName name) {
  ElementChanges::NotifyElementsChanged(reference);
  return reference.parent().insert_child_before(name.text, reference);
}

pugi::xml_node InsertElementAfter(pugi::xml_node reference, QName name) {
  ElementChanges::NotifyElementsChanged(reference);
  return reference.parent().insert_child_after(name.text, reference);
}

// Inserts before the first child whose place in order comes after that of name, else at the end.
// With order A, B, C and children A, C, a new B has rank 1; A has 0 and is passed, C has 2, so B
// goes before C. An equal rank does not stop the search, so a repeated element follows its like.
pugi::xml_node InsertElementInOrder(pugi::xml_node parent, QName name, std::initializer_list<QName> order) {
  auto rank = [&](pugi::xml_node node) {
    int index = 0;
    for (QName entry : order) {
      if (Is(node, entry)) return index;
      ++index;
    }
    // Children not listed in order rank below every listed one and are never an insertion point.
    return -1;
  };
  // A name missing from order ends with the list's length as its rank, which no child exceeds, so
  // it is appended.
  int ownRank = 0;
  for (QName entry : order) {
    if (std::strcmp(entry.text, name.text) == 0) break;
    ++ownRank;
  }
  ElementChanges::NotifyElementsChanged(parent);
  for (pugi::xml_node child : ElementChildren(parent)) {
    if (rank(child) > ownRank) return parent.insert_child_before(name.text, child);
  }
  return parent.append_child(name.text);
}

pugi::xml_node AppendCopy(pugi::xml_node parent, pugi::xml_node source) {
  ElementChanges::NotifyElementsChanged(parent);
  return parent.append_copy(source);
}

pugi::xml_node InsertCopyBefore(pugi::xml_node reference, pugi::xml_node source) {
  ElementChanges::NotifyElementsChanged(reference);
  return reference.parent().insert_copy_before(source, reference);
}

// pugixml moves nodes within one document only and returns a null node otherwise, so telling
// parent's tree also covers the place the node leaves.
pugi::xml_node MoveToEnd(pugi::xml_node parent, pugi::xml_node node) {
  ElementChanges::NotifyElementsChanged(parent);
  return parent.append_move(node);
}

void RemoveElement(pugi::xml_node node) {
  // Told first: after the removal the node is destroyed and can no longer lead to its document.
  ElementChanges::NotifyElementsChanged(node);
  if (pugi::xml_node parent = node.parent()) parent.remove_child(node);
}

void RemoveChildren(pugi::xml_node parent, QName name) {
  ElementChanges::NotifyElementsChanged(parent);
  for (pugi::xml_node child = FirstChild(parent, name); child;) {
    // Read before the removal, which destroys child.
    pugi::xml_node next = NextSiblingOfName(child, name.text);
    parent.remove_child(child);
    child = next;
  }
}

}  // namespace marlune::core::ooxml
