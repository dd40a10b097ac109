/*
 * Compares entry names by their upper-cased UTF-16 form, looks up archive entries on that basis,
 * and parses parts that must have a root.
 */
#include "report/resim/ArsivGirdisi.h"

#include "core/Errors.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"

namespace marlune::report::ResimAlani {

std::u16string HarfsizAnahtar(std::string_view ad) {
  return core::text::ToUpperInvariant(core::text::Utf8ToUtf16(ad));
}

bool HarfDuyarsizEsit(std::string_view a, std::string_view b) {
  return HarfsizAnahtar(a) == HarfsizAnahtar(b);
}

std::optional<std::string> HarfDuyarsizGirdi(const core::zip::ZipUpdateArchive& arsiv, std::string_view ad) {
  // An exact match wins over one that differs in case, and spares folding the names.
  if (arsiv.Contains(ad)) return std::string(ad);
  const std::u16string anahtar = HarfsizAnahtar(ad);
  for (std::string& girdi : arsiv.EntryNames()) {
    // The entry's own spelling is returned: asking for "word/A.xml" can give "Word/a.xml".
    if (HarfsizAnahtar(girdi) == anahtar) return std::move(girdi);
  }
  return std::nullopt;
}

core::xml::XmlPart KokluParca(std::string_view xml, std::string_view girdiAdi) {
  core::xml::XmlPart parca = core::xml::XmlPart::Parse(xml);
  if (!parca.HasRoot()) throw core::XmlError("Root element is missing in '" + std::string(girdiAdi) + "'.");
  return parca;
}

}  // namespace marlune::report::ResimAlani
