/*
 * Assigns text nodes to their nearest enclosing row or paragraph in a single tree walk. The walk
 * keeps a stack of open owners and notes an owner index for each text node it meets. Afterwards
 * the notes are sorted into one array, where each owner has a contiguous range that MetinDugumleri
 * can hand out as a span.
 */
#include "report/birlestir/MetinSahipleri.h"

#include <utility>

#include "report/birlestir/AgacGezintisi.h"
#include "report/birlestir/MetinDugumu.h"
#include "report/birlestir/WordAdlari.h"

namespace marlune::report {
namespace {

bool ElemanCocuguVar(pugi::xml_node eleman) {
  for (pugi::xml_node cocuk = eleman.first_child(); cocuk; cocuk = cocuk.next_sibling()) {
    if (cocuk.type() == pugi::node_element) return true;
  }
  return false;
}

}  // namespace

std::u16string MetinSahipleri::Metin(const Sahip& sahip) const {
  std::u16string metin;
  for (pugi::xml_node dugum : MetinDugumleri(sahip)) metin += DugumMetni(dugum);
  return metin;
}

MetinSahipleri MetinSahipleriniTopla(pugi::xml_node kok, bool kokDahil, std::string_view sahipAdi,
                                     std::string_view budanan) {
  MetinSahipleri sonuc;
  std::vector<std::pair<std::size_t, pugi::xml_node>> atamalar;  // owner index, text node
  std::vector<std::size_t> acik;                                 // owners being walked, innermost last
  WordAdlari adlar;
  // Prefixes may be bound above kok, so the ancestors' bindings are entered before the walk.
  adlar.AtalariGir(kok);
  AgaciGez(
      kok,
      [&](pugi::xml_node dugum) {
        if (dugum.type() != pugi::node_element) return false;
        // Entered before any return below, because the leaving step calls Cik for an element
        // whatever was returned here.
        adlar.Gir(dugum);
        const std::string_view ad = adlar.WordYerelAdi(dugum);
        if (ad.empty()) return true;
        if (ad == budanan) return false;
        if (ad == sahipAdi && (kokDahil || dugum != kok)) {
          // An index, not a pointer: Sahipler grows during the walk and may move its elements.
          acik.push_back(sonuc.Sahipler.size());
          sonuc.Sahipler.push_back({dugum});
          return true;
        }
        // Text outside every open owner is dropped, as is text directly under kok's own paragraph
        // when kokDahil is false.
        if (!acik.empty() && ad == "t" && !ElemanCocuguVar(dugum)) {
          atamalar.emplace_back(acik.back(), dugum);
          return false;
        }
        return true;
      },
      [&](pugi::xml_node dugum) {
        if (dugum.type() != pugi::node_element) return;
        adlar.Cik();
        if (!acik.empty() && sonuc.Sahipler[acik.back()].Eleman == dugum) acik.pop_back();
      });

  // Nested owners interleave the notes, so they are grouped by counting. With (0,a), (1,b), (0,c)
  // the counts are 2 and 1, the ranges start at 0 and 2, and Metinler becomes a, c, b.
  for (const auto& atama : atamalar) ++sonuc.Sahipler[atama.first].MetinSayisi;
  std::size_t ilk = 0;
  for (MetinSahipleri::Sahip& sahip : sonuc.Sahipler) {
    sahip.IlkMetin = ilk;
    ilk += sahip.MetinSayisi;
  }
  sonuc.Metinler.resize(atamalar.size());
  std::vector<std::size_t> dolu(sonuc.Sahipler.size(), 0);
  for (const auto& [sahip, metin] : atamalar) {
    sonuc.Metinler[sonuc.Sahipler[sahip].IlkMetin + dolu[sahip]++] = metin;
  }
  return sonuc;
}

}  // namespace marlune::report
