/*
 * Derives a cell's width from the table grid. It adds up the spans of the cells before it to find
 * its first column, then sums the columns it covers. A result of 0 means the grid gives no width,
 * and KullanilabilirAlan then falls back to the text width.
 */
#include <limits>
#include <optional>
#include <vector>

#include "report/resim/Yerlesim.h"

namespace marlune::report::ResimAlani {
namespace {

// w:gridSpan/w:val as a 32-bit integer, at least 1.
std::int64_t Yayilma(pugi::xml_node hucre) {
  const pugi::xml_node yayilma =
      core::xml::FirstChild(core::xml::FirstChild(hucre, kWordAdAlani, "tcPr"), kWordAdAlani, "gridSpan");
  const std::optional<std::int64_t> sayi = WordTamsayi(yayilma, "val");
  if (!sayi || *sayi > std::numeric_limits<std::int32_t>::max() ||
      *sayi < std::numeric_limits<std::int32_t>::min()) {
    return 1;
  }
  return *sayi < 1 ? 1 : *sayi;
}

// Addition overflows only when both operands have the same sign, so the sign of b tells which end
// to saturate to.
std::int64_t DoygunTopla(std::int64_t a, std::int64_t b) noexcept {
  std::int64_t toplam = 0;
  if (!__builtin_add_overflow(a, b, &toplam)) return toplam;
  return b < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

std::int64_t IzgaraGenisligi(pugi::xml_node hucre) {
  const pugi::xml_node satir = hucre.parent();
  const pugi::xml_node tablo = satir.parent();
  if (satir.type() != pugi::node_element || tablo.type() != pugi::node_element) return 0;
  std::vector<std::int64_t> sutunlar;
  for (pugi::xml_node sutun : core::xml::FirstChild(tablo, kWordAdAlani, "tblGrid").children()) {
    // A column without a readable width still takes a place as 0, which keeps the later column
    // indexes right.
    if (core::xml::IsElement(sutun, kWordAdAlani, "gridCol"))
      sutunlar.push_back(WordTamsayi(sutun, "w").value_or(0));
  }
  if (sutunlar.empty()) return 0;

  // Grid columns before a row (w:gridBefore) are not counted.
  std::uint64_t indeks = 0;
  for (pugi::xml_node diger : satir.children()) {
    if (!core::xml::IsElement(diger, kWordAdAlani, "tc")) continue;
    const std::int64_t yayilma = Yayilma(diger);
    if (diger == hucre) {
      std::int64_t toplam = 0;
      // With columns 1000, 2000, 3000 and 4000 and two cells spanning 2 each, the second cell
      // starts at index 2 and gets 7000 twips. A span running past the grid is cut at the last
      // column.
      for (std::uint64_t i = indeks; i < sutunlar.size() && i - indeks < static_cast<std::uint64_t>(yayilma);
           ++i) {
        toplam = DoygunTopla(toplam, sutunlar[i]);
      }
      return TwipEmu(toplam);
    }
    indeks += static_cast<std::uint64_t>(yayilma);
  }
  return 0;
}

}  // namespace marlune::report::ResimAlani
