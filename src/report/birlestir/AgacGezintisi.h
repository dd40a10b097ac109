#pragma once

#include <pugixml.hpp>

namespace marlune::report {

// Visits the subtree of kok in document order without recursion, following
// the tree's own parent and sibling links, so a part nested arbitrarily deep
// needs no stack. gir(node) returns whether to go into the node's children;
// cik(node) runs when the node and everything below it are done. The
// callbacks must not change the tree.
template <typename Gir, typename Cik>
void AgaciGez(pugi::xml_node kok, Gir&& gir, Cik&& cik) {
  pugi::xml_node dugum = kok;
  while (true) {
    if (gir(dugum) && dugum.first_child()) {
      dugum = dugum.first_child();
      continue;
    }
    while (true) {
      cik(dugum);
      if (dugum == kok) return;
      if (pugi::xml_node sonraki = dugum.next_sibling()) {
        dugum = sonraki;
        break;
      }
      dugum = dugum.parent();
    }
  }
}

}  // namespace marlune::report
