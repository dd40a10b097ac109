#include "report/TabloAlani.h"

namespace marlune::report::TabloAlani {

// Generated tables come with the table generator. Until then no token names
// table data, and there is nothing to place.
std::vector<TabloOgesi> Coz(const AlanVerisi&, std::u16string_view) {
  return {};
}

void Yerlestir(pugi::xml_node, const std::vector<TabloOgesi>&, std::int64_t, pugi::xml_node) {}

}  // namespace marlune::report::TabloAlani
