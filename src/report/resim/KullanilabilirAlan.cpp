/*
 * Works out how much room a picture has at a paragraph, in EMU. Outside a table that is the text
 * width with no height limit. Inside one, the nearest enclosing cell gives the width and its row
 * the height, so a nested table counts by its inner cell.
 */
#include "report/resim/Yerlesim.h"

namespace marlune::report::ResimAlani {
namespace {

// What a cell's margins take from its width (216 twips), and a point off an
// exact row height.
constexpr std::int64_t kHucreBoslugu = 137160;
constexpr std::int64_t kSatirBoslugu = 25400;

// The cell's own width wins when it is positive and in twips, which a missing type also means;
// percentages and "auto" go to the grid.
std::int64_t HucreGenisligi(pugi::xml_node hucre) {
  const pugi::xml_node tcW =
      core::xml::FirstChild(core::xml::FirstChild(hucre, kWordAdAlani, "tcPr"), kWordAdAlani, "tcW");
  const pugi::xml_attribute tur = core::xml::FindAttribute(tcW, kWordAdAlani, "type");
  if (tcW && (!tur || std::string_view(tur.value()) == "dxa")) {
    const std::int64_t w = WordTamsayi(tcW, "w").value_or(0);
    if (w >= 1) return TwipEmu(w);
  }
  return IzgaraGenisligi(hucre);
}

// Rows without an exact height can grow, so they return 0, meaning no limit. An exact 400 twips is
// 254000 EMU and leaves 228600.
std::int64_t YukseklikSiniri(pugi::xml_node satir) {
  const pugi::xml_node yukseklik =
      core::xml::FirstChild(core::xml::FirstChild(satir, kWordAdAlani, "trPr"), kWordAdAlani, "trHeight");
  const pugi::xml_attribute kural = core::xml::FindAttribute(yukseklik, kWordAdAlani, "hRule");
  if (!kural || std::string_view(kural.value()) != "exact") return 0;
  const std::int64_t deger = WordTamsayi(yukseklik, "val").value_or(0);
  if (deger < 1) return 0;
  const std::int64_t sinir = TwipEmu(deger) - kSatirBoslugu;
  return sinir < 1 ? 0 : sinir;
}

}  // namespace

Alan KullanilabilirAlan(pugi::xml_node paragraf, std::int64_t metinGenisligi) {
  const pugi::xml_node hucre = core::xml::NearestAncestor(paragraf, kWordAdAlani, "tc");
  if (!hucre) return {metinGenisligi, 0};
  std::int64_t genislik = HucreGenisligi(hucre);
  // A 3000 twip cell is 1905000 EMU and leaves 1767840. A cell no wider than its margins falls
  // back to the text width.
  if (genislik >= 1) genislik -= kHucreBoslugu;
  if (genislik < 1) genislik = metinGenisligi;
  return {genislik, YukseklikSiniri(hucre.parent())};
}

}  // namespace marlune::report::ResimAlani
