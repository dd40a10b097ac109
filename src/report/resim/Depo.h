#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/zip/ZipUpdateArchive.h"
#include "report/resim/Ortak.h"
#include "report/resim/Resim.h"

namespace marlune::report::ResimAlani {

// The pictures of one part of the package. A picture token is replaced by a
// marker (U+FFF9, the picture's index, U+FFFB) that the merge later turns
// into the drawing. Placing pictures comes with picture support: until then
// no value is a picture, so the picture list stays empty.
class Depo {
 public:
  Depo(core::zip::ZipUpdateArchive& arsiv, std::string_view parcaAdi, Ortak& ortak);

  // Adds a picture for the paragraph and returns its marker.
  std::u16string Isaret(const Resim& resim, bool boyutlu, std::int64_t genislik, std::int64_t yukseklik,
                        pugi::xml_node paragraf);
  // The width in twips that content may take at the paragraph.
  std::int64_t GenislikTwip(pugi::xml_node paragraf) const;
  // Inserts the drawing of picture indeks before the node and returns it;
  // an index outside the picture list raises ArgumentOutOfRangeError.
  pugi::xml_node Cizim(int indeks, pugi::xml_node oncesine);
  // Completes the part's relationships with those of its pictures.
  void IliskileriYaz();

 private:
  const Ortak& ortak_;
};

}  // namespace marlune::report::ResimAlani
