// A template package from the host merged with small fixed field data: a
// value, a list of two items and a stamp field. Bad packages must end in a
// report error (or another of the library's own failures), never in a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/RaporHatasi.h"
#include "report/birlestir/DocxBirlestirici.h"

namespace {

marlune::report::AlanVerisi Veri() {
  using marlune::report::AlanVerisi;
  AlanVerisi veri;
  veri.DegerKoy(u"Firma.Unvan", u"Zelvan A.Ş.");
  veri.DegerKoy(u"Not", u"iki\nsatır\tve sekme");
  veri.DegerKoy(u"Kalemler.Adet", u"2");
  std::vector<AlanVerisi> kalemler(2);
  kalemler[0].DegerKoy(u"Ad", u"Birinci [Firma.Unvan]");
  kalemler[1].DegerKoy(u"Ad", u"\uFFF90\uFFFB");
  veri.ListeKoy(u"Kalemler", std::move(kalemler));
  return veri;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const marlune::report::AlanVerisi veri = Veri();
  const std::string_view sablon(reinterpret_cast<const char*>(data), size);
  marlune::report::EksikAlanlar eksik;
  // The input's length picks the option, so both ways of unknown fields run.
  const marlune::report::Secenekler secenekler{(size & 1) != 0};
  try {
    marlune::report::DocxBirlestirici::Birlestir(sablon, veri, eksik, secenekler);
  } catch (const marlune::report::RaporHatasi&) {
  } catch (const marlune::core::Error&) {
  }
  return 0;
}
