/*
 * Turns a paragraph's exact line spacing into single spacing, 240 in "auto" mode, because Word
 * crops an inline picture to the height of an exact line.
 */
#include "report/resim/Yerlesim.h"

namespace marlune::report::ResimAlani {

void ExactSatirAraliginiKaldir(pugi::xml_node paragraf) {
  const pugi::xml_node aralik =
      core::xml::FirstChild(core::xml::FirstChild(paragraf, kWordAdAlani, "pPr"), kWordAdAlani, "spacing");
  pugi::xml_attribute kural = core::xml::FindAttribute(aralik, kWordAdAlani, "lineRule");
  if (!kural || std::string_view(kural.value()) != "exact") return;
  kural.set_value("auto");
  core::xml::SetAttribute(aralik, kWordAdAlani, "line", "240");
}

}  // namespace marlune::report::ResimAlani
