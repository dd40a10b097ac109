#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <vector>

#include "core/ooxml/QName.h"

namespace marlune::core::ooxml {

// The element tree of one package part. Parsing reads UTF-8 or UTF-16 (with
// a byte-order mark), keeps a white-space text node only when it is an
// element's only content (<w:t> </w:t>), drops comments and processing
// instructions, and refuses what pugixml alone would accept: a DOCTYPE, more
// than one root element, text beside the root, duplicate attributes and
// undeclared prefixes (XmlError). Every element and attribute of a known
// namespace is renamed to its canonical prefix and those prefixes are
// declared on the root. An empty part parses into a tree without a root.
// A tree is the element context of its part (ElementChanges.h): its
// listeners hear when its root is replaced and when it is destroyed.
class XmlTree {
 public:
  static std::unique_ptr<XmlTree> Parse(std::vector<std::uint8_t> bytes);
  static std::unique_ptr<XmlTree> Empty();

  XmlTree(const XmlTree&) = delete;
  XmlTree& operator=(const XmlTree&) = delete;
  ~XmlTree();

  pugi::xml_document& Document() noexcept { return document_; }
  // The root element; a null node when the tree has none.
  pugi::xml_node Root() const noexcept { return document_.document_element(); }
  // Replaces whatever the tree holds by one empty root element.
  pugi::xml_node CreateRoot(QName name);

 private:
  XmlTree();
  std::vector<std::uint8_t> buffer_;  // parsed in place; the tree points into it
  pugi::xml_document document_;
};

// The text of node and everything below it without indentation, prefixes as
// the tree writes them: equal subtrees give equal texts.
std::string OuterXml(pugi::xml_node node);

}  // namespace marlune::core::ooxml
