#pragma once

#include <pugixml.hpp>

namespace marlune::core::ooxml {

// An element or attribute name in its canonical form ("w:p", "r:id", or an
// unprefixed "val"). Trees parsed by the layer write every known namespace
// with its canonical prefix (Namespaces.h), so a name test is one compare of texts.
struct QName {
  const char* text;
};

// Names differ mostly right after their shared prefix ("w:pPr", "w:rPr"), so
// a plain loop that stops at the first difference beats a library compare.
inline bool SameNameText(const char* a, const char* b) noexcept {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

inline bool Is(pugi::xml_node node, QName name) noexcept {
  return SameNameText(node.name(), name.text) && node.type() == pugi::node_element;
}

}  // namespace marlune::core::ooxml
