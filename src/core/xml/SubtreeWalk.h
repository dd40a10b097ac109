#pragma once

#include <pugixml.hpp>

namespace marlune::core::xml {

// Visits root and every node below it in document order, calling enter(node)
// before a node's children and leave(node) after them. It moves through the
// tree's own links, so nesting depth costs no stack.
template <typename Enter, typename Leave>
void WalkSubtree(pugi::xml_node root, Enter&& enter, Leave&& leave) {
  if (!root) return;
  pugi::xml_node node = root;
  while (true) {
    enter(node);
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    while (true) {
      leave(node);
      if (node == root) return;
      if (pugi::xml_node next = node.next_sibling()) {
        node = next;
        break;
      }
      node = node.parent();
    }
  }
}

}  // namespace marlune::core::xml
