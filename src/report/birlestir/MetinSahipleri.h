#pragma once

#include <cstddef>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::report {

// The rows or paragraphs of a subtree, each with its own text nodes: the w:t
// elements whose nearest row or paragraph it is. A w:t with element children
// is not valid WordprocessingML and is no text node; so writing a value never
// drops elements nested in one.
struct MetinSahipleri {
  struct Sahip {
    pugi::xml_node Eleman;
    std::size_t IlkMetin = 0;
    std::size_t MetinSayisi = 0;
  };

  std::vector<Sahip> Sahipler;           // document order
  std::vector<pugi::xml_node> Metinler;  // grouped by owner, each group in document order

  std::span<const pugi::xml_node> MetinDugumleri(const Sahip& sahip) const {
    return std::span<const pugi::xml_node>(Metinler).subspan(sahip.IlkMetin, sahip.MetinSayisi);
  }
  // The owner's texts joined.
  std::u16string Metin(const Sahip& sahip) const;
};

// One walk over kok: the WordprocessingML elements with local name sahipAdi
// below it (and kok itself when kokDahil), without entering elements with
// local name budanan. Names are resolved through the bindings in force as
// the walk goes, so the walk stays linear however deep the part.
MetinSahipleri MetinSahipleriniTopla(pugi::xml_node kok, bool kokDahil, std::string_view sahipAdi,
                                     std::string_view budanan = {});

}  // namespace marlune::report
