#include "report/uyum/TablolariSigdir.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/text/ParseInteger.h"
#include "report/uyum/Bolumler.h"
#include "report/uyum/TwipDegeri.h"

namespace marlune::report {
namespace {

namespace xml = core::xml;

constexpr std::int64_t kSinirsiz = std::numeric_limits<std::int64_t>::max();
// A text area this narrow or narrower is taken as unknown, not as a limit.
constexpr std::int64_t kEnDarMetinAlani = 1000;
// A table whose indent leaves less than this is left as it is.
constexpr std::int64_t kEnDarTablo = 501;

// A w: attribute as a twip count; 0 when the element or attribute is absent or unreadable.
std::int64_t T(pugi::xml_node element, std::string_view w, std::string_view ad) {
  return core::text::ParseInt64(xml::FindAttribute(element, w, ad).value()).value_or(0);
}

std::int64_t Olcekle(std::int64_t deger, double carpan) {
  return static_cast<std::int64_t>(std::floor(static_cast<double>(deger) * carpan));
}

std::int64_t MetinGenisligi(pugi::xml_node bolum, std::string_view w) {
  const pugi::xml_node pgSz = xml::FirstChild(bolum, w, "pgSz");
  const pugi::xml_node pgMar = xml::FirstChild(bolum, w, "pgMar");
  std::int64_t genislik = Cikar(T(pgSz, w, "w"), Mutlak(T(pgMar, w, "left")));
  genislik = Cikar(genislik, Mutlak(T(pgMar, w, "right")));
  // The gutter is taken as written, sign and all.
  genislik = Cikar(genislik, T(pgMar, w, "gutter"));
  return genislik <= kEnDarMetinAlani ? kSinirsiz : genislik;
}

// Width limits: a continuous section is held to its own text width and to
// that of the section that began its run.
std::vector<std::int64_t> Sinirlar(const std::vector<pugi::xml_node>& bolumler, std::string_view w) {
  std::vector<std::int64_t> genislik;
  for (const pugi::xml_node bolum : bolumler) genislik.push_back(MetinGenisligi(bolum, w));
  std::vector<std::int64_t> sinir(bolumler.size());
  std::size_t dizininBasi = 0;
  for (std::size_t k = 0; k < bolumler.size(); ++k) {
    if (k == 0 || !Surekli(bolumler[k], w)) dizininBasi = k;
    sinir[k] = std::min(genislik[k], genislik[dizininBasi]);
  }
  return sinir;
}

bool SutunlariSigdir(pugi::xml_node bolum, std::int64_t sinir, std::string_view w) {
  if (sinir == kSinirsiz) return false;
  std::vector<pugi::xml_node> sutunlar;
  for (pugi::xml_node col : xml::FirstChild(bolum, w, "cols").children()) {
    if (xml::IsElement(col, w, "col")) sutunlar.push_back(col);
  }
  if (sutunlar.empty()) return false;
  std::int64_t toplam = 0;
  for (std::size_t i = 0; i < sutunlar.size(); ++i) {
    toplam = Topla(toplam, T(sutunlar[i], w, "w"));
    // The space after the last column is not part of the width.
    if (i + 1 < sutunlar.size()) toplam = Topla(toplam, T(sutunlar[i], w, "space"));
  }
  if (toplam <= sinir) return false;
  const double carpan = static_cast<double>(sinir) / static_cast<double>(toplam);
  for (const pugi::xml_node col : sutunlar) {
    TwipYaz(col, w, "w", Olcekle(T(col, w, "w"), carpan));
    if (xml::FindAttribute(col, w, "space")) TwipYaz(col, w, "space", Olcekle(T(col, w, "space"), carpan));
  }
  return true;
}

bool TwipGenisligi(pugi::xml_node element, std::string_view w) {
  const pugi::xml_attribute tur = xml::FindAttribute(element, w, "type");
  return !tur || std::string_view(tur.value()) == "dxa";
}

void GenisligiOlcekle(pugi::xml_node element, double carpan, std::string_view w) {
  const std::int64_t genislik = T(element, w, "w");
  if (genislik >= 1) TwipYaz(element, w, "w", Olcekle(genislik, carpan));
}

bool TabloyuSigdir(pugi::xml_node tablo, std::int64_t sinir, std::string_view w) {
  if (sinir == kSinirsiz) return false;
  const pugi::xml_node tblPr = xml::FirstChild(tablo, w, "tblPr");
  const pugi::xml_node tblW = xml::FirstChild(tblPr, w, "tblW");
  const std::int64_t girinti = std::max<std::int64_t>(T(xml::FirstChild(tblPr, w, "tblInd"), w, "w"), 0);
  std::int64_t izgara = 0;
  for (pugi::xml_node gridCol : xml::FirstChild(tablo, w, "tblGrid").children()) {
    if (xml::IsElement(gridCol, w, "gridCol")) izgara = Topla(izgara, T(gridCol, w, "w"));
  }
  // A width in percent or auto says nothing about twips: the grid alone measures such a table.
  const pugi::xml_attribute tblWTuru = xml::FindAttribute(tblW, w, "type");
  const std::int64_t bildirilen =
      tblWTuru && std::string_view(tblWTuru.value()) == "dxa" ? T(tblW, w, "w") : 0;
  const std::int64_t genislik = std::max(izgara, bildirilen);
  const std::int64_t kullanilabilir = sinir - girinti;
  if (genislik < 1 || kullanilabilir < kEnDarTablo || genislik <= kullanilabilir) return false;

  // Nested tables, property exceptions and recorded earlier properties are scaled by the same factor.
  const double carpan = static_cast<double>(kullanilabilir) / static_cast<double>(genislik);
  for (const pugi::xml_node gridCol : xml::Descendants(tablo, w, "gridCol"))
    GenisligiOlcekle(gridCol, carpan, w);
  for (const std::string_view ad : {"tblW", "tcW"}) {
    for (const pugi::xml_node element : xml::Descendants(tablo, w, ad)) {
      if (TwipGenisligi(element, w)) GenisligiOlcekle(element, carpan, w);
    }
  }
  return true;
}

}  // namespace

bool TablolariSigdir(xml::XmlPart& belge, std::string_view w) {
  const pugi::xml_node govde = xml::FirstChild(belge.Root(), w, "body");
  if (!govde) return false;
  const std::vector<pugi::xml_node> bolumler = Bolumler(govde, w);
  if (bolumler.empty()) return false;
  const std::vector<std::int64_t> sinir = Sinirlar(bolumler, w);

  bool degisti = false;
  for (std::size_t k = 0; k < bolumler.size(); ++k) degisti |= SutunlariSigdir(bolumler[k], sinir[k], w);

  // A table is measured against the section that holds it; the paragraph
  // carrying a section's properties ends that section.
  GovdeAdlari adlar(govde, w);
  std::size_t bolum = 0;
  for (pugi::xml_node cocuk : govde.children()) {
    const std::string_view ad = adlar.Ad(cocuk);
    if (ad == "tbl") degisti |= TabloyuSigdir(cocuk, sinir[bolum], w);
    if (ad == "sectPr" || adlar.BolumuBitirenParagraf(cocuk)) {
      bolum = std::min(bolum + 1, bolumler.size() - 1);
    }
  }
  return degisti;
}

}  // namespace marlune::report
