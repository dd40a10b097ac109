/*
 * Merges the paragraphs of a subtree in two passes. The first replaces the tokens of each
 * paragraph and gathers the tables they name; the second places those tables. The text nodes are
 * collected before either pass, so they must stay in the tree until the first has ended.
 */
#include "report/birlestir/ParagraflariBirlestir.h"

#include "report/birlestir/MetinSahipleri.h"

namespace marlune::report::DocxBirlestirici {

void TablolariYerlestir(const std::vector<TabloYerlesimi>& yerlesimler) {
  for (const TabloYerlesimi& yerlesim : yerlesimler) {
    TabloAlani::Yerlestir(yerlesim.Paragraf, yerlesim.Tablolar, yerlesim.GenislikTwip,
                          yerlesim.CalistirmaOzellikleri, yerlesim.AlanAdlari);
  }
}

bool ParagraflariBirlestir(pugi::xml_node kok, bool kokDahil, const Cozucu& cozucu, const AlanVerisi& veri,
                           ResimAlani::Depo& depo) {
  const MetinSahipleri paragraflar = MetinSahipleriniTopla(kok, kokDahil, "p");
  std::vector<TabloYerlesimi> yerlesimler;
  bool degisti = false;
  for (const MetinSahipleri::Sahip& paragraf : paragraflar.Sahipler) {
    // The |= evaluates its right side even when degisti is already true, so later paragraphs are
    // still merged.
    degisti |= ParagrafBirlestir(paragraf.Eleman, paragraflar.MetinDugumleri(paragraf), cozucu, veri, depo,
                                 yerlesimler);
  }
  TablolariYerlestir(yerlesimler);
  return degisti;
}

}  // namespace marlune::report::DocxBirlestirici
