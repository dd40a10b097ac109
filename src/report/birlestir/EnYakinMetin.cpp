#include "report/birlestir/DocxBirlestirici.h"
#include "report/birlestir/MetinSahipleri.h"

namespace marlune::report::DocxBirlestirici {

std::u16string EnYakinMetin(pugi::xml_node eleman, std::string_view yerelAd) {
  // Rows of nested tables and paragraphs of text boxes keep their own text.
  const MetinSahipleri sahipler = MetinSahipleriniTopla(eleman, true, yerelAd);
  if (sahipler.Sahipler.empty() || sahipler.Sahipler.front().Eleman != eleman) return {};
  return sahipler.Metin(sahipler.Sahipler.front());
}

}  // namespace marlune::report::DocxBirlestirici
