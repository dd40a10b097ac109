#include "report/EksikAlanlar.h"

#include "core/text/CaseMapping.h"

namespace marlune::report {

void EksikAlanlar::Ekle(std::u16string_view ad) {
  adlar_.try_emplace(core::text::ToUpperInvariant(ad), ad);
}

std::u16string EksikAlanlar::Birlesik() const {
  // The separator goes between members, not after a non-empty text, so an
  // empty name keeps its place.
  std::u16string out;
  bool first = true;
  for (const auto& [anahtar, ad] : adlar_) {
    if (!first) out.push_back(u',');
    first = false;
    out += ad;
  }
  return out;
}

}  // namespace marlune::report
