#pragma once

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "report/birlestir/WordAdAlani.h"

namespace marlune::report {

// Follows the prefix bindings during a walk of a tree to tell which element
// names are in the WordprocessingML main namespace (or the namespace given),
// whatever prefix a part binds to it. Most elements declare nothing, so
// entering one only glances at its attribute names, and the answer for the
// last prefix asked is kept until the bindings change.
class WordAdlari {
 public:
  explicit WordAdlari(std::string_view adAlani = kWordAdAlani) : adAlani_(adAlani) {}

  // Binds what the ancestors of node declare, for a walk that starts there.
  void AtalariGir(pugi::xml_node dugum);
  void Gir(pugi::xml_node eleman);
  void Cik();

  // The local name of the element entered last when it is in the
  // namespace; empty otherwise.
  std::string_view WordYerelAdi(pugi::xml_node eleman);

 private:
  struct Baglama {
    std::string_view onek;
    bool word;
  };
  bool OnekWord(std::string_view onek);

  std::string_view adAlani_;

  std::vector<Baglama> baglamalar_;
  std::vector<std::size_t> isaretler_;
  std::uint64_t surum_ = 0;
  std::uint64_t bellekSurumu_ = static_cast<std::uint64_t>(-1);
  std::string_view bellekOnek_;
  bool bellekSonuc_ = false;
};

}  // namespace marlune::report
