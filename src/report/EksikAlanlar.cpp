#include "report/EksikAlanlar.h"

#include "core/text/CaseMapping.h"

namespace marlune::report {

void EksikAlanlar::Ekle(std::u16string_view ad) {
  adlar_.try_emplace(core::text::ToUpperInvariant(ad), ad);
}

std::u16string EksikAlanlar::Birlesik() const {
  std::u16string out;
  for (const auto& [anahtar, ad] : adlar_) {
    if (!out.empty()) out.push_back(u',');
    out += ad;
  }
  return out;
}

}  // namespace marlune::report
