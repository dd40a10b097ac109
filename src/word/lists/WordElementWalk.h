#pragma once

#include <pugixml.hpp>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word {

// Pre-order walking without recursion.
namespace WordElementWalk {

// The element after element in pre-order below root: its first child when
// descending is allowed, else the next sibling of it or of its nearest
// ancestor below root; null when the walk is done.
pugi::xml_node Next(pugi::xml_node element, pugi::xml_node root, bool descend) noexcept;
// w:pPr, w:rPr and w:t: subtrees walkers never enter.
bool IsFormattingOrText(pugi::xml_node element) noexcept;
// The commonest elements, passed over before a walker tests for its own kind.
bool IsCommonContent(pugi::xml_node element) noexcept;
inline pugi::xml_node FirstChild(pugi::xml_node element, core::ooxml::QName name) noexcept {
  return core::ooxml::FirstChild(element, name);
}

}  // namespace WordElementWalk

namespace WordElementWalker {

bool HasDirectCommentReference(pugi::xml_node element) noexcept;
// Whether any element below root (root itself not tested) satisfies predicate.
template <typename Predicate>
bool DescendantsContain(pugi::xml_node root, Predicate&& predicate) {
  for (pugi::xml_node e = WordElementWalk::Next(root, root, true); e;
       e = WordElementWalk::Next(e, root, true)) {
    if (predicate(e)) return true;
  }
  return false;
}

}  // namespace WordElementWalker
}  // namespace marlune::word
