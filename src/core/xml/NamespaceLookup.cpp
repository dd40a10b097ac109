#include "core/xml/NamespaceLookup.h"

#include "core/xml/QualifiedName.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::xml {

std::optional<std::string_view> LookupNamespace(pugi::xml_node node, std::string_view prefix) {
  if (prefix == "xml") return kXmlNamespace;
  if (prefix == "xmlns") return kXmlnsNamespace;
  for (pugi::xml_node element = node; element; element = element.parent()) {
    if (element.type() != pugi::node_element) continue;
    for (pugi::xml_attribute attribute : element.attributes()) {
      const QualifiedName name = QualifiedName::Of(attribute.name());
      if (IsNamespaceDeclaration(name) && DeclaredPrefix(name) == prefix)
        return std::string_view(attribute.value());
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
      if (LookupNamespace(node, prefix) == uri) return prefix;
    }
  }
  return std::nullopt;
}

}  // namespace marlune::core::xml
