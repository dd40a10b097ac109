/*
 * Tracks prefix bindings during a tree walk as one flat stack, with a mark for where each entered
 * element's bindings begin. Lookups search it from the top, so they need no climb through the
 * tree.
 */
#include "core/xml/NamespaceScope.h"

#include <cstring>

#include "core/xml/QualifiedName.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::xml {

void NamespaceScope::EnterAncestorsOf(pugi::xml_node node) {
  std::vector<pugi::xml_node> ancestors;
  for (pugi::xml_node a = node.parent(); a; a = a.parent()) {
    if (a.type() == pugi::node_element) ancestors.push_back(a);
  }
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) Enter(*it);
}

void NamespaceScope::Enter(pugi::xml_node element) {
  // The mark is pushed even for an element that declares nothing, so that each Leave() has one to
  // pop.
  marks_.push_back(bindings_.size());
  for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
       attribute = attribute.next_attribute()) {
    // Most attributes are no declarations; tell them apart before splitting the name.
    const char* raw = attribute.name();
    if (std::strncmp(raw, "xmlns", 5) != 0) continue;
    const QualifiedName name = QualifiedName::Of(raw);
    if (IsNamespaceDeclaration(name)) bindings_.push_back({DeclaredPrefix(name), attribute.value()});
  }
}

void NamespaceScope::Leave() {
  // Needs a matching Enter(). With 3 bindings at entry and 2 declared by the element, the mark is
  // 3 and the stack shrinks from 5 back to 3.
  bindings_.resize(marks_.back());
  marks_.pop_back();
}

std::optional<std::string_view> NamespaceScope::Find(std::string_view prefix) const {
  if (prefix == "xml") return kXmlNamespace;
  if (prefix == "xmlns") return kXmlnsNamespace;
  // Newest first, so an inner declaration wins over an outer one of the same prefix.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
    if (it->prefix == prefix) return it->uri;
  }
  return std::nullopt;
}

std::optional<std::string_view> NamespaceScope::ElementNamespace(std::string_view prefix) const {
  const auto uri = Find(prefix);
  // An unprefixed element without a default namespace is in no namespace, which is a valid answer
  // and not a missing one.
  if (!uri && prefix.empty()) return std::string_view();
  return uri;
}

}  // namespace marlune::core::xml
