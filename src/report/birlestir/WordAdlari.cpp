/*
 * Keeps prefix bindings on a stack: Gir marks its height and pushes an element's declarations, and
 * Cik cuts back to that mark. A walk must pair the two and ask WordYerelAdi in between. surum_
 * moves on whenever bindings change, which outdates the remembered answer.
 */
#include "report/birlestir/WordAdlari.h"

#include <cstring>

namespace marlune::report {

void WordAdlari::AtalariGir(pugi::xml_node dugum) {
  std::vector<pugi::xml_node> atalar;
  for (pugi::xml_node ata = dugum.parent(); ata; ata = ata.parent()) {
    if (ata.type() == pugi::node_element) atalar.push_back(ata);
  }
  // Outermost first, so the nearest declaration lands on top and wins the backward search in
  // OnekWord.
  for (auto ata = atalar.rbegin(); ata != atalar.rend(); ++ata) Gir(*ata);
}

void WordAdlari::Gir(pugi::xml_node eleman) {
  isaretler_.push_back(baglamalar_.size());
  for (pugi::xml_attribute nitelik = eleman.first_attribute(); nitelik; nitelik = nitelik.next_attribute()) {
    const char* ad = nitelik.name();
    if (ad[0] != 'x' || std::strncmp(ad, "xmlns", 5) != 0 || (ad[5] != '\0' && ad[5] != ':')) continue;
    const std::string_view onek = ad[5] == '\0' ? std::string_view() : std::string_view(ad + 6);
    // Bindings to other namespaces are kept too, since an inner one must hide an outer matching
    // binding of the same prefix.
    baglamalar_.push_back({onek, adAlani_ == nitelik.value()});
    ++surum_;
  }
}

void WordAdlari::Cik() {
  if (baglamalar_.size() != isaretler_.back()) {
    baglamalar_.resize(isaretler_.back());
    ++surum_;
  }
  isaretler_.pop_back();
}

std::string_view WordAdlari::WordYerelAdi(pugi::xml_node eleman) {
  const std::string_view ad = eleman.name();
  const std::size_t iki = ad.find(':');
  if (iki == std::string_view::npos) return OnekWord({}) ? ad : std::string_view();
  return OnekWord(ad.substr(0, iki)) ? ad.substr(iki + 1) : std::string_view();
}

bool WordAdlari::OnekWord(std::string_view onek) {
  if (bellekSurumu_ == surum_ && bellekOnek_ == onek) return bellekSonuc_;
  bool sonuc = false;
  for (auto baglama = baglamalar_.rbegin(); baglama != baglamalar_.rend(); ++baglama) {
    if (baglama->onek == onek) {
      sonuc = baglama->word;
      break;
    }
  }
  bellekSurumu_ = surum_;
  bellekOnek_ = onek;
  bellekSonuc_ = sonuc;
  return sonuc;
}

}  // namespace marlune::report
