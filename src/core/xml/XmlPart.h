#pragma once

#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::xml {

inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

// One parsed XML part. Parsing keeps every white-space text node inside the
// root element and the declaration's standalone value, and refuses what
// pugixml alone would accept: a DOCTYPE, more than one root element, text
// outside it, duplicate attributes and undeclared prefixes (XmlError with the
// reader's message and the line and position). A part with no root element
// (empty, or only a comment) parses; HasRoot() then answers false. Comments
// and processing instructions are not kept.
class XmlPart {
 public:
  static XmlPart Parse(std::string_view text);

  XmlPart(XmlPart&&) noexcept = default;
  XmlPart& operator=(XmlPart&&) noexcept = default;

  bool HasRoot() const;
  pugi::xml_node Root() const;
  pugi::xml_document& Document() { return *document_; }

  // UTF-8 without byte-order mark, not indented, beginning with
  // <?xml version="1.0" encoding="utf-8"?> and the standalone value the
  // parsed declaration had, if any.
  std::string Serialize() const;

 private:
  XmlPart();
  std::unique_ptr<pugi::xml_document> document_;
  std::string standalone_;      // "yes", "no" or empty when not declared
  std::size_t sourceSize_ = 0;  // sizes the output buffer
};

// Names are matched by namespace and local name, never by prefix.
std::string_view LocalName(pugi::xml_node element);
// The namespace URI of the element (empty when none is in scope).
std::string_view NamespaceUri(pugi::xml_node element);
bool IsElement(pugi::xml_node node, std::string_view namespaceUri, std::string_view localName);

// The attribute with that namespace and local name (an empty namespace means
// an unprefixed attribute); a null attribute when absent.
pugi::xml_attribute FindAttribute(pugi::xml_node element, std::string_view namespaceUri,
                                  std::string_view localName);
// Sets the attribute in place when present, else appends it after the
// existing ones, with the prefix in scope for its namespace (declared on the
// element when none is).
pugi::xml_attribute SetAttribute(pugi::xml_node element, std::string_view namespaceUri,
                                 std::string_view localName, std::string_view value);

// First direct child element with that name; null when none.
pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view namespaceUri, std::string_view localName);
// Nearest ancestor element with that name; null when none.
pugi::xml_node NearestAncestor(pugi::xml_node node, std::string_view namespaceUri,
                               std::string_view localName);

// New, empty elements named in the namespace, written with the prefix that is
// in scope where they land (declared on the new element when none is).
pugi::xml_node AppendElement(pugi::xml_node parent, std::string_view namespaceUri,
                             std::string_view localName);
pugi::xml_node PrependElement(pugi::xml_node parent, std::string_view namespaceUri,
                              std::string_view localName);
pugi::xml_node InsertElementBefore(pugi::xml_node reference, std::string_view namespaceUri,
                                   std::string_view localName);
pugi::xml_node InsertElementAfter(pugi::xml_node reference, std::string_view namespaceUri,
                                  std::string_view localName);

// A deep copy of source placed as the first child of parent, or before
// reference. Prefixes that the copy uses but does not declare itself are
// declared on it when they would name another namespace where it lands.
pugi::xml_node PrependCopy(pugi::xml_node parent, pugi::xml_node source);
pugi::xml_node InsertCopyBefore(pugi::xml_node reference, pugi::xml_node source);

// Every descendant element with that name, in document order (no recursion).
std::vector<pugi::xml_node> Descendants(pugi::xml_node root, std::string_view namespaceUri,
                                        std::string_view localName);

// The last of those descendants in document order, found by walking back
// from the end of the subtree; null when none.
pugi::xml_node LastDescendant(pugi::xml_node root, std::string_view namespaceUri, std::string_view localName);

// Deep comparison: names, attributes with their values in the same order, content.
bool DeepEquals(pugi::xml_node a, pugi::xml_node b);

}  // namespace marlune::core::xml
