#include "report/birlestir/DocxBirlestirici.h"
#include "report/birlestir/MetinSahipleri.h"
#include "report/birlestir/ParagraflariBirlestir.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::DocxBirlestirici {
namespace {

// Repeats the rows, then the paragraphs outside table rows, that name a list.
// Each walks a snapshot taken before it starts, skipping entries removed
// with an earlier template. Their own texts are read when their turn comes;
// an earlier repetition never changes them, since it only adds copies and
// removes what it repeated.
bool ListeleriCogalt(pugi::xml_node kok, const AlanVerisi& veri, ResimAlani::Depo& depo, EksikAlanlar& eksik,
                     const Cozucu& genel) {
  bool degisti = false;
  const auto cogalt = [&](const MetinSahipleri& sahipler) {
    SilinenDugumler silinenler;
    for (const MetinSahipleri::Sahip& sahip : sahipler.Sahipler) {
      if (silinenler.Silindi(sahip.Eleman)) continue;
      if (const auto liste = ListeAdi(sahipler.Metin(sahip), veri)) {
        Cogalt(sahip.Eleman, *liste, depo, eksik, genel, veri, silinenler);
        degisti = true;
      }
    }
  };
  cogalt(MetinSahipleriniTopla(kok, false, "tr"));
  // Paragraphs inside a table row repeat only with their row.
  cogalt(MetinSahipleriniTopla(kok, false, "p", "tr"));
  return degisti;
}

}  // namespace

bool ParcayiIsle(pugi::xml_node kok, const AlanVerisi& veri, ResimAlani::Depo& depo, EksikAlanlar& eksik,
                 const Secenekler& secenekler) {
  const Cozucu genel = [&](std::u16string_view ad) -> std::optional<std::u16string> {
    if (const std::u16string* deger = veri.Deger(ad)) return *deger;
    if (ResimAlani::IstegeBagliMi(ad)) return std::u16string();
    eksik.Ekle(ad);
    if (secenekler.BilinmeyeniSil) return std::u16string();
    return std::nullopt;
  };
  bool degisti = veri.ListeVar() && ListeleriCogalt(kok, veri, depo, eksik, genel);
  // Copies are merged again here, so tokens the item resolver left or wrote
  // are resolved by the general resolver.
  degisti |= ParagraflariBirlestir(kok, false, genel, veri, depo);
  return degisti;
}

}  // namespace marlune::report::DocxBirlestirici
