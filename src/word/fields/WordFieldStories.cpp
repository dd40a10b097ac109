#include "word/fields/WordFieldStories.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word {

namespace ox = core::ooxml;
namespace w = ox::names::w;

pugi::xml_node GetFieldStoryRoot(pugi::xml_node paragraph) noexcept {
  pugi::xml_node note;
  pugi::xml_node top = paragraph;
  for (pugi::xml_node a = ox::ParentElement(paragraph); a; a = ox::ParentElement(a)) {
    if (ox::Is(a, w::txbxContent)) return a;
    if (!note &&
        (ox::Is(a, w::footnote) || ox::Is(a, w::endnote) || ox::Is(a, w::hdr) || ox::Is(a, w::ftr))) {
      note = a;
    }
    top = a;
  }
  return note ? note : top;
}

pugi::xml_node NextFieldStoryParagraph(pugi::xml_node root, pugi::xml_node after) noexcept {
  const bool textBoxStory = ox::Is(root, w::txbxContent);
  pugi::xml_node node = after ? after : root;
  for (;;) {
    // Down into the node unless it is a text box of another story, else on
    // to the next element, climbing back towards the root.
    pugi::xml_node next =
        textBoxStory || !ox::Is(node, w::txbxContent) ? ox::FirstElement(node) : pugi::xml_node();
    for (; !next && node != root; node = ox::ParentElement(node)) next = ox::NextElement(node);
    if (!next) return {};
    node = next;
    if (ox::Is(node, w::p)) return node;
  }
}

}  // namespace marlune::word
