#include "report/uyum/Bolumler.h"

#include <string_view>

#include "core/xml/XmlPart.h"

namespace marlune::report {

namespace xml = core::xml;

std::vector<pugi::xml_node> Bolumler(pugi::xml_node govde, std::string_view w) {
  std::vector<pugi::xml_node> bolumler;
  for (pugi::xml_node cocuk : govde.children()) {
    if (xml::IsElement(cocuk, w, "sectPr")) {
      bolumler.push_back(cocuk);
    } else if (xml::IsElement(cocuk, w, "p")) {
      for (pugi::xml_node pPr : cocuk.children()) {
        if (!xml::IsElement(pPr, w, "pPr")) continue;
        for (pugi::xml_node sectPr : pPr.children()) {
          if (xml::IsElement(sectPr, w, "sectPr")) bolumler.push_back(sectPr);
        }
      }
    }
  }
  return bolumler;
}

bool Surekli(pugi::xml_node bolum, std::string_view w) {
  const pugi::xml_node tur = xml::FirstChild(bolum, w, "type");
  return tur && std::string_view(xml::FindAttribute(tur, w, "val").value()) == "continuous";
}

bool BolumuBitirenParagraf(pugi::xml_node govdeCocugu, std::string_view w) {
  if (!xml::IsElement(govdeCocugu, w, "p")) return false;
  for (pugi::xml_node pPr : govdeCocugu.children()) {
    if (xml::IsElement(pPr, w, "pPr") && xml::FirstChild(pPr, w, "sectPr")) return true;
  }
  return false;
}

}  // namespace marlune::report
