/*
 * Answers questions about element and attribute names by resolving their prefixes at the element,
 * and sets attributes by namespace. IsElement and FindAttribute compare the local name first, as
 * resolving a namespace may climb the whole ancestor chain. SetAttribute reuses a matching
 * attribute or builds a name for a new one, declaring a prefix if none is in scope.
 */
#include <charconv>
#include <string>

#include "core/xml/NamespaceLookup.h"
#include "core/xml/QualifiedName.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::xml {
namespace {

std::string_view AttributeNamespace(pugi::xml_node element, const QualifiedName& name) {
  if (IsNamespaceDeclaration(name)) return kXmlnsNamespace;
  // The default namespace does not reach attributes, so no lookup is made.
  if (name.prefix.empty()) return {};
  return LookupNamespace(element, name.prefix).value_or(std::string_view());
}

// A prefix that is not bound at element, for a declaration of our own.
std::string FreePrefix(pugi::xml_node element) {
  for (int i = 0;; ++i) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    std::string prefix = "ns" + std::string(digits, end);
    // Tries ns0, ns1 and so on. With ns0 bound in scope the result is ns1, so a new declaration
    // neither repeats nor hides an existing one.
    if (!LookupNamespace(element, prefix)) return prefix;
  }
}

}  // namespace

std::string_view LocalName(pugi::xml_node element) {
  return QualifiedName::Of(element.name()).local;
}

std::string_view NamespaceUri(pugi::xml_node element) {
  // Empty also stands for an element in no namespace, so callers that must tell the two apart need
  // to check the node type.
  if (element.type() != pugi::node_element) return {};
  return LookupNamespace(element, QualifiedName::Of(element.name()).prefix).value_or(std::string_view());
}

bool IsElement(pugi::xml_node node, std::string_view namespaceUri, std::string_view localName) {
  return node.type() == pugi::node_element && LocalName(node) == localName &&
         NamespaceUri(node) == namespaceUri;
}

pugi::xml_attribute FindAttribute(pugi::xml_node element, std::string_view namespaceUri,
                                  std::string_view localName) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const QualifiedName name = QualifiedName::Of(attribute.name());
    if (name.local == localName && AttributeNamespace(element, name) == namespaceUri) return attribute;
  }
  return {};
}

pugi::xml_attribute SetAttribute(pugi::xml_node element, std::string_view namespaceUri,
                                 std::string_view localName, std::string_view value) {
  pugi::xml_attribute attribute = FindAttribute(element, namespaceUri, localName);
  if (!attribute) {
    std::string name(localName);
    if (!namespaceUri.empty()) {
      std::string prefix;
      // The default namespace is ruled out here: an attribute written without a prefix would end
      // up in no namespace.
      if (const auto inScope = LookupPrefix(element, namespaceUri, false)) {
        prefix = *inScope;
      } else {
        prefix = FreePrefix(element);
        // The declaration goes on the element itself, so the prefix is bound for the attribute
        // appended below and for the element's descendants.
        element.append_attribute(("xmlns:" + prefix).c_str()).set_value(std::string(namespaceUri).c_str());
      }
      name = prefix + ":" + name;
    }
    attribute = element.append_attribute(name.c_str());
  }
  // An attribute that was already there keeps its written name and its position; only the value
  // changes.
  attribute.set_value(std::string(value).c_str());
  return attribute;
}

}  // namespace marlune::core::xml
