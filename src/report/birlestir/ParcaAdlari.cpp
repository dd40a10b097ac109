/*
 * Refuses a package's entry list when it is too long or when two part names match once their ASCII
 * letters are lower-cased, keeping the first spelling of each name to word the error.
 */
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Errors.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "word/package/WordZipPackage.h"

namespace marlune::report::DocxBirlestirici {
namespace {

// Only ASCII letters fold; the bytes of other UTF-8 characters pass unchanged, so names differing
// in the case of such a letter stay different.
std::string KucukHarfle(std::string_view ad) {
  std::string kucuk(ad);
  for (char& c : kucuk) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return kucuk;
}

}  // namespace

void ParcaAdlariniDenetle(const std::vector<std::string>& adlar) {
  if (adlar.size() > static_cast<std::size_t>(word::WordZipPackage::kEntryLimit)) {
    throw core::InvalidDataError("The package has more than 65,534 entries.");
  }
  // The views point into adlar, which outlives the map.
  std::unordered_map<std::string, std::string_view> ilkler;  // lower-cased name, first spelling
  ilkler.reserve(adlar.size());
  for (const std::string& ad : adlar) {
    if (ad.empty() || ad.back() == '/') continue;  // folder entries name no part
    const auto [ilk, yeni] = ilkler.try_emplace(KucukHarfle(ad), ad);
    if (yeni) continue;
    // "a.xml" twice ends here; "A.xml" followed by "a.xml" shares the key but falls to the message
    // below.
    if (ilk->second == ad) throw core::InvalidDataError("The package holds two entries named '" + ad + "'.");
    throw core::InvalidDataError("The package holds the entries '" + std::string(ilk->second) + "' and '" +
                                 ad + "', whose names differ only in letter case.");
  }
}

}  // namespace marlune::report::DocxBirlestirici
