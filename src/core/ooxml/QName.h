#pragma once

#include <cstring>
#include <pugixml.hpp>

namespace marlune::core::ooxml {

// An element or attribute name in its canonical form ("w:p", "r:id", or an
// unprefixed "val"). Trees parsed by the layer write every known namespace
// with its canonical prefix (Namespaces.h), so a name test is one strcmp.
struct QName {
  const char* text;
};

inline bool Is(pugi::xml_node node, QName name) noexcept {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name.text) == 0;
}

}  // namespace marlune::core::ooxml
