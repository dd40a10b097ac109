#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace marlune::report {

class JsonValue;

// The field data of one call: named values, repeating lists of records and
// structured values kept for generated tables. Every map is keyed by the
// folded field name, so lookups use the report service's name comparison.
// Storing under a name already present replaces the earlier entry.
class AlanVerisi {
 public:
  // The field-name comparison: trim; I, İ and ı to i; A-Z lower-cased; other
  // characters by the invariant simple lower-case mapping.
  struct AdKarsilastirici {
    static std::u16string Katla(std::u16string_view ad);
    bool operator()(std::u16string_view a, std::u16string_view b) const { return Katla(a) == Katla(b); }
  };

  // Field data bytes to UTF-8 text: a byte-order mark dropped, invalid UTF-8
  // read as Windows-1254.
  static std::string BaytlariCoz(std::string_view baytlar);
  // The same text without a copy where the bytes are UTF-8 already: a view
  // of them past the mark; else the decoded text, held in `cozulen`. A
  // caller's data may be tens of megabytes, held through the conversion.
  static std::string_view BaytlariCoz(std::string_view baytlar, std::string& cozulen);
  // Parses UTF-8 JSON text; RaporHatasi -1 for bad JSON.
  static AlanVerisi Ayristir(std::string_view metin);

  const std::u16string* Deger(std::u16string_view ad) const;
  const std::vector<AlanVerisi>* Liste(std::u16string_view ad) const;
  // The table data stored under the name; null when none is.
  std::shared_ptr<const JsonValue> Tablo(std::u16string_view ad) const;
  bool ListeVar() const { return listeler_.size() > 0; }
  bool TabloVar() const { return tablolar_.size() > 0; }

  void DegerKoy(std::u16string_view ad, std::u16string deger);
  void ListeKoy(std::u16string_view ad, std::vector<AlanVerisi> ogeler);
  void TabloKoy(std::u16string_view ad, std::shared_ptr<const JsonValue> tablo);

 private:
  // Turns the parsed JSON into field data.
  class Okuyucu;

  template <typename T>
  using Harita = std::unordered_map<std::u16string, T>;  // keyed by Katla(name)

  Harita<std::u16string> degerler_;
  Harita<std::vector<AlanVerisi>> listeler_;
  Harita<std::shared_ptr<const JsonValue>> tablolar_;
};

}  // namespace marlune::report
