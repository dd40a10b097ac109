#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/xml/XmlPart.h"
#include "core/zip/ZipUpdateArchive.h"
#include "report/resim/Ortak.h"
#include "report/resim/Resim.h"
#include "report/resim/Yerlesim.h"

namespace marlune::report::ResimAlani {

// The pictures of one part of the package. A picture token is replaced by a
// marker (U+FFF9, the picture's index, U+FFFB) that the merge later turns
// into the drawing; each picture shown gets one relationship of this part to
// its media entry.
class Depo {
 public:
  Depo(core::zip::ZipUpdateArchive& arsiv, std::string_view parcaAdi, Ortak& ortak);

  // Sizes the picture for the paragraph, adds it to the picture list and
  // returns its marker; exact line spacing of the paragraph becomes single.
  std::u16string Isaret(Resim resim, bool boyutlu, std::int64_t genislik, std::int64_t yukseklik,
                        pugi::xml_node paragraf);
  // The width in twips that content may take at the paragraph.
  std::int64_t GenislikTwip(pugi::xml_node paragraf) const;
  // Inserts a new drawing of picture indeks before the node and returns it;
  // an index outside the picture list raises ArgumentOutOfRangeError.
  pugi::xml_node Cizim(int indeks, pugi::xml_node oncesine);
  // Completes the part's relationships with those of its pictures.
  void IliskileriYaz();

 private:
  struct Girdi {
    Boyut boyut;
    Resim resim;
  };
  // The part's relationship to the picture's media entry, made on first use.
  std::string IliskiKimligi(const Resim& resim);
  // The part's relationships entry as the template has it (parsed once), or
  // an empty one; its ids are not given to pictures.
  core::xml::XmlPart& Iliskiler();

  core::zip::ZipUpdateArchive& arsiv_;
  std::string parcaAdi_;
  Ortak& ortak_;
  std::vector<Girdi> resimler_;
  std::vector<std::pair<std::string, std::string>> iliskiler_;  // media entry -> relationship id, in order
  std::unordered_map<std::string, std::size_t> iliskiSirasi_;   // media entry -> index in iliskiler_
  std::optional<core::xml::XmlPart> iliskiParcasi_;
  std::optional<std::string> iliskiGirdisi_;  // the entry's name in the archive, when it has one
  std::unordered_set<std::string> varOlanKimlikler_;
};

}  // namespace marlune::report::ResimAlani
