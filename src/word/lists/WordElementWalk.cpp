/*
 * Steps through an element tree without a stack or stored state, and tests names so that walkers
 * can pass over elements cheaply.
 */
#include "word/lists/WordElementWalk.h"

namespace marlune::word {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

pugi::xml_node WordElementWalk::Next(pugi::xml_node element, pugi::xml_node root, bool descend) noexcept {
  if (descend) {
    if (pugi::xml_node child = ooxml::FirstElement(element)) return child;
  }
  // Climbing stops at root, so root's own siblings are not returned. If root holds a and c, and a
  // holds just b, the step after b climbs to a and returns c.
  for (pugi::xml_node node = element; node && node != root; node = ooxml::ParentElement(node)) {
    if (pugi::xml_node next = ooxml::NextElement(node)) return next;
  }
  return {};
}

bool WordElementWalk::IsFormattingOrText(pugi::xml_node element) noexcept {
  return ooxml::Is(element, w::pPr) || ooxml::Is(element, w::rPr) || ooxml::Is(element, w::t);
}

// Also true for w:p and w:r, so it is no reason to skip a subtree.
bool WordElementWalk::IsCommonContent(pugi::xml_node element) noexcept {
  for (ooxml::QName name : {w::p, w::r, w::t, w::pPr, w::rPr, w::tr, w::tcPr, w::tcW}) {
    if (ooxml::Is(element, name)) return true;
  }
  return false;
}

bool WordElementWalker::HasDirectCommentReference(pugi::xml_node element) noexcept {
  return static_cast<bool>(ooxml::FirstChild(element, w::commentReference));
}

}  // namespace marlune::word
