#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <vector>

#include "report/TabloAlani.h"
#include "report/birlestir/DocxBirlestirici.h"

namespace marlune::report::DocxBirlestirici {

// Generated tables waiting to be placed at their paragraph. Placing them may
// empty the paragraph, paragraphs nested in it included, so a walk over many
// paragraphs places them once every paragraph of the walk is merged.
struct TabloYerlesimi {
  pugi::xml_node Paragraf;
  std::vector<TabloAlani::TabloOgesi> Tablolar;
  // The field token of each item of Tablolar.
  std::vector<std::u16string> AlanAdlari;
  std::int64_t GenislikTwip;
  pugi::xml_node CalistirmaOzellikleri;
};

// ParagrafBirlestir over the paragraph's own text nodes, given in document
// order; tables its tokens name are added to yerlesimler instead of placed.
bool ParagrafBirlestir(pugi::xml_node paragraf, std::span<const pugi::xml_node> metinler,
                       const Cozucu& cozucu, const AlanVerisi& veri, ResimAlani::Depo& depo,
                       std::vector<TabloYerlesimi>& yerlesimler);

void TablolariYerlestir(const std::vector<TabloYerlesimi>& yerlesimler);

// Merges every paragraph below kok (and kok itself when kokDahil and it is a
// paragraph), in document order; true when any changed. One walk gives each
// text node to its nearest paragraph.
bool ParagraflariBirlestir(pugi::xml_node kok, bool kokDahil, const Cozucu& cozucu, const AlanVerisi& veri,
                           ResimAlani::Depo& depo);

}  // namespace marlune::report::DocxBirlestirici
