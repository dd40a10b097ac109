#include "report/birlestir/AlanBelirteci.h"
#include "report/birlestir/DocxBirlestirici.h"

namespace marlune::report::DocxBirlestirici {

std::optional<std::u16string> ListeAdi(std::u16string_view metin, const AlanVerisi& veri) {
  for (const AlanBelirteci& belirtec : AlanBelirtecleri(metin)) {
    const std::u16string_view ic = belirtec.Ad;
    // A value such as Kalemler.Adet never makes a row repeat.
    if (veri.Deger(ic) != nullptr) continue;
    // The longest list name before a point wins; a leading point names none.
    for (std::size_t nokta = ic.rfind(u'.'); nokta != std::u16string_view::npos && nokta > 0;
         nokta = ic.rfind(u'.', nokta - 1)) {
      if (veri.Liste(ic.substr(0, nokta)) != nullptr) return std::u16string(ic.substr(0, nokta));
    }
  }
  return std::nullopt;
}

}  // namespace marlune::report::DocxBirlestirici
