#include "report/uyum/KenarlariDuzelt.h"

#include <cstdint>

#include "core/text/ParseInteger.h"
#include "core/xml/XmlPart.h"
#include "core/zip/ZipUpdateArchive.h"
#include "report/uyum/SurekliBolumleriEsitle.h"
#include "report/uyum/TablolariSigdir.h"
#include "report/uyum/TwipDegeri.h"

namespace marlune::report {
namespace {

namespace xml = core::xml;

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kAnaBelge = "word/document.xml";
// Least top and bottom margins, in twips (19 pt and 21 pt).
constexpr std::int64_t kEnAzUst = 380;
constexpr std::int64_t kEnAzAlt = 420;

// A w: attribute as a twip count; -1 when absent or unreadable.
std::int64_t Oku(pugi::xml_node element, std::string_view ad) {
  return core::text::ParseInt64(xml::FindAttribute(element, kW, ad).value()).value_or(-1);
}

// One margin with its header or footer distance: raises the margin to the
// minimum, and keeps the distance within the margin.
bool KenariDuzelt(pugi::xml_node pgMar, std::string_view kenarAdi, std::string_view uzaklikAdi,
                  std::int64_t enAz) {
  const std::int64_t kenar = Mutlak(Oku(pgMar, kenarAdi));
  const std::int64_t uzaklik = Oku(pgMar, uzaklikAdi);
  std::int64_t yeni = 0;
  if (kenar < enAz) {
    yeni = enAz;
  } else if (uzaklik > kenar) {
    yeni = kenar;
  } else {
    return false;
  }
  TwipYaz(pgMar, kW, kenarAdi, yeni);
  if (uzaklik > yeni) TwipYaz(pgMar, kW, uzaklikAdi, yeni);
  return true;
}

bool KenarKurali(pugi::xml_node pgMar) {
  const bool alt = KenariDuzelt(pgMar, "bottom", "footer", kEnAzAlt);
  const bool ust = KenariDuzelt(pgMar, "top", "header", kEnAzUst);
  return alt || ust;
}

}  // namespace

bool KenarlariDuzelt(xml::XmlPart& belge) {
  bool degisti = SurekliBolumleriEsitle(belge, kW);
  // Every w:pgMar wherever it stands, recorded earlier properties included.
  for (const pugi::xml_node pgMar : xml::Descendants(belge.Root(), kW, "pgMar"))
    degisti |= KenarKurali(pgMar);
  degisti |= TablolariSigdir(belge, kW);
  return degisti;
}

std::optional<std::string> KenarlariDuzelt(std::string_view paket) {
  core::zip::ZipUpdateArchive arsiv(paket);
  if (!arsiv.Contains(kAnaBelge)) return std::nullopt;
  xml::XmlPart belge = xml::XmlPart::Parse(arsiv.Read(kAnaBelge));
  if (!KenarlariDuzelt(belge)) return std::nullopt;

  arsiv.Write(kAnaBelge, belge.Serialize());
  return arsiv.Close();
}

}  // namespace marlune::report
