/*
 * Resolves prefixes to namespaces and back by climbing from a node to the top of its tree, keeping
 * no state between calls. LookupPrefix uses LookupNamespace to confirm each candidate it meets.
 */
#include "core/xml/NamespaceLookup.h"

#include <cstring>
#include <string>

#include "core/xml/QualifiedName.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::xml {

std::optional<std::string_view> LookupNamespace(pugi::xml_node node, std::string_view prefix) {
  if (prefix == "xml") return kXmlNamespace;
  if (prefix == "xmlns") return kXmlnsNamespace;
  // The declaration's name, so that each attribute costs one compare.
  std::string declaration = "xmlns";
  if (!prefix.empty()) (declaration += ':') += prefix;
  for (pugi::xml_node element = node; element; element = element.parent()) {
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
      // An empty value is returned as an empty view, not as none: xmlns="" ends the climb here and
      // so hides a default namespace declared further out.
      if (std::strcmp(attribute.name(), declaration.c_str()) == 0) return std::string_view(attribute.value());
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> LookupPrefix(pugi::xml_node node, std::string_view uri, bool allowDefault) {
  if (uri == kXmlNamespace) return std::string_view("xml");
  for (pugi::xml_node element = node; element; element = element.parent()) {
    if (element.type() != pugi::node_element) continue;
    for (pugi::xml_attribute attribute : element.attributes()) {
      const QualifiedName name = QualifiedName::Of(attribute.name());
      if (!IsNamespaceDeclaration(name) || uri != attribute.value()) continue;
      const std::string_view prefix = DeclaredPrefix(name);
      if (prefix.empty() && !allowDefault) continue;
      // Resolving the prefix again from node drops hidden declarations. If an outer element binds
      // p and q to A and an inner one binds p to B, p resolves to B here and the search goes on to
      // q.
      if (LookupNamespace(node, prefix) == uri) return prefix;
    }
  }
  return std::nullopt;
}

}  // namespace marlune::core::xml
