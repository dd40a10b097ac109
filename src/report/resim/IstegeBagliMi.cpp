/*
 * Tests whether the last dot-separated segment of a field name is KAŞE or KASE after folding, so
 * "FIRMA.KAŞE" matches and "KAŞE.FIRMA" does not.
 */
#include "report/AlanVerisi.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {

bool IstegeBagliMi(std::u16string_view ad) {
  static const std::u16string kKase = AlanVerisi::AdKarsilastirici::Katla(u"KAŞE");
  static const std::u16string kKaseAscii = AlanVerisi::AdKarsilastirici::Katla(u"KASE");
  const std::size_t nokta = ad.rfind(u'.');
  const std::u16string son =
      AlanVerisi::AdKarsilastirici::Katla(nokta == std::u16string_view::npos ? ad : ad.substr(nokta + 1));
  return son == kKase || son == kKaseAscii;
}

}  // namespace marlune::report::ResimAlani
