/*
 * Notes the addresses of an element and of those below it first, then removes it, since they
 * cannot be gathered from freed nodes.
 */
#include "report/birlestir/SilinenDugumler.h"

#include "report/birlestir/AgacGezintisi.h"

namespace marlune::report {

void SilinenDugumler::Kaldir(pugi::xml_node eleman) {
  AgaciGez(
      eleman,
      [this](pugi::xml_node dugum) {
        if (dugum.type() != pugi::node_element) return false;
        silinenler_.insert(dugum.internal_object());
        return true;
      },
      [](pugi::xml_node) {});
  eleman.parent().remove_child(eleman);
}

}  // namespace marlune::report
