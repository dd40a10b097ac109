/*
 * Collects the section properties of a document body and names its children by namespace. The
 * GovdeAdlari constructor enters the ancestors and the body once; each later look at a child
 * enters it and leaves it again on the shared adlar_, so between calls the bindings are those of
 * the body. Bolumler drives one such object over the children in order, which gives its result
 * document order.
 */
#include "report/uyum/Bolumler.h"

#include <string_view>

#include "core/xml/XmlPart.h"

namespace marlune::report {

namespace xml = core::xml;

namespace {

// Calls each(child, local name) for the element children of the element
// entered last, each entered while it is looked at; stops when each returns true.
template <typename Her>
bool Cocuklar(pugi::xml_node ebeveyn, WordAdlari& adlar, Her each) {
  for (pugi::xml_node cocuk = ebeveyn.first_child(); cocuk; cocuk = cocuk.next_sibling()) {
    if (cocuk.type() != pugi::node_element) continue;
    adlar.Gir(cocuk);
    const bool dur = each(cocuk, adlar.WordYerelAdi(cocuk));
    // Left before the early return, so a stopped walk still leaves adlar as it found it.
    adlar.Cik();
    if (dur) return true;
  }
  return false;
}

}  // namespace

GovdeAdlari::GovdeAdlari(pugi::xml_node govde, std::string_view w) : adlar_(w) {
  // Outermost first, so that a nearer declaration of a prefix comes later. Neither is left again:
  // both stay entered as long as the object lives.
  adlar_.AtalariGir(govde);
  adlar_.Gir(govde);
}

std::string_view GovdeAdlari::Ad(pugi::xml_node cocuk) {
  if (cocuk.type() != pugi::node_element) return {};
  adlar_.Gir(cocuk);
  const std::string_view ad = adlar_.WordYerelAdi(cocuk);
  adlar_.Cik();
  return ad;
}

bool GovdeAdlari::BolumuBitirenParagraf(pugi::xml_node cocuk) {
  if (cocuk.type() != pugi::node_element) return false;
  adlar_.Gir(cocuk);
  const bool bitirir =
      adlar_.WordYerelAdi(cocuk) == "p" &&
      Cocuklar(cocuk, adlar_, [&](pugi::xml_node pPr, std::string_view ad) {
        // A w:pPr without w:sectPr yields false, so the walk goes on to a later w:pPr.
        return ad == "pPr" && Cocuklar(pPr, adlar_, [](pugi::xml_node, std::string_view icerik) {
                 return icerik == "sectPr";
               });
      });
  adlar_.Cik();
  return bitirir;
}

void GovdeAdlari::ParagrafBolumleri(pugi::xml_node paragraf, std::vector<pugi::xml_node>& bolumler) {
  adlar_.Gir(paragraf);
  Cocuklar(paragraf, adlar_, [&](pugi::xml_node pPr, std::string_view ad) {
    if (ad == "pPr") {
      Cocuklar(pPr, adlar_, [&](pugi::xml_node sectPr, std::string_view icerik) {
        if (icerik == "sectPr") bolumler.push_back(sectPr);
        // Never stops early: a second w:sectPr in the same w:pPr is added too.
        return false;
      });
    }
    return false;
  });
  adlar_.Cik();
}

std::vector<pugi::xml_node> Bolumler(pugi::xml_node govde, std::string_view w) {
  std::vector<pugi::xml_node> bolumler;
  GovdeAdlari adlar(govde, w);
  for (pugi::xml_node cocuk : govde.children()) {
    const std::string_view ad = adlar.Ad(cocuk);
    if (ad == "sectPr") {
      bolumler.push_back(cocuk);
    } else if (ad == "p") {
      adlar.ParagrafBolumleri(cocuk, bolumler);
    }
  }
  return bolumler;
}

bool Surekli(pugi::xml_node bolum, std::string_view w) {
  const pugi::xml_node tur = xml::FirstChild(bolum, w, "type");
  return tur && std::string_view(xml::FindAttribute(tur, w, "val").value()) == "continuous";
}

}  // namespace marlune::report
