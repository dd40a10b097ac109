#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "report/TabloAlani.h"

namespace marlune::report::TabloAlani {

// One table value read for generation: its header, body and total rows and
// the column count they need (at least 1).
struct HazirTablo {
  TabloSatiri Baslik;
  std::vector<TabloSatiri> Satirlar;
  std::vector<TabloSatiri> Toplamlar;
  std::size_t SutunSayisi = 1;
};

// Reads a table value's columns (the first row only), rows and totals.
HazirTablo TabloyuHazirla(const JsonValue& tablo);

// The tables are built at a place of the document: each new top-level
// element lands before the reference, or after the last one built.
class Konum {
 public:
  static Konum Once(pugi::xml_node referans) { return Konum(referans, true); }
  static Konum Sonra(pugi::xml_node referans) { return Konum(referans, false); }
  pugi::xml_node Yeni(std::string_view yerelAd);

 private:
  Konum(pugi::xml_node referans, bool once) : referans_(referans), once_(once) {}
  pugi::xml_node referans_;
  bool once_;
};

// A bordered fixed-width table of the value: the shaded header repeated on
// every page, numeric columns right-aligned, shaded bold totals. Returns the
// w:tbl.
pugi::xml_node TabloUret(Konum& konum, pugi::xml_node calistirmaOzellikleri, std::int64_t genislik,
                         const HazirTablo& tablo);
// A two-column table of shaded bold label and value rows, the value column
// degerGenisligi wide (kept 600 twips from either edge).
pugi::xml_node TekSatir(Konum& konum, const std::vector<TabloSatiri>& satirlar,
                        pugi::xml_node calistirmaOzellikleri, std::int64_t degerGenisligi,
                        std::int64_t genislik);
// A cell or title paragraph of the text keeping the token run's character
// formatting, but never its bold, underline, highlight, shading or
// character style.
pugi::xml_node Paragraf(pugi::xml_node p, std::u16string_view metin, pugi::xml_node calistirmaOzellikleri,
                        bool ortali, bool sag, bool kalin);
// The empty separator paragraph.
pugi::xml_node BosParagraf(pugi::xml_node p);

}  // namespace marlune::report::TabloAlani
