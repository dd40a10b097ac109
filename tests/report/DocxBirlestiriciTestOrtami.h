#pragma once

#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "core/xml/XmlPart.h"
#include "core/zip/ZipUpdateArchive.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "report/resim/Depo.h"
#include "report/resim/Ortak.h"
#include "support/PackageBuilder.h"

// What the merge tests share: one part parsed from body XML, with the picture
// store the merge needs beside it, and its body written back compactly.
namespace marlune::report::birlestirtest {

inline constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

class ParcaOrtami {
 public:
  explicit ParcaOrtami(const std::string& govdeXml)
      : paket_(testsupport::MinimalDocx(testsupport::DocumentXml(""))),
        arsiv_(paket_),
        ortak_(arsiv_),
        depo_(arsiv_, "word/document.xml", ortak_),
        parca_(core::xml::XmlPart::Parse(testsupport::DocumentXml(govdeXml))) {}

  pugi::xml_node Kok() const { return parca_.Root(); }
  pugi::xml_node Govde() const { return core::xml::FirstChild(Kok(), kW, "body"); }
  ResimAlani::Depo& Depo() { return depo_; }

  // The children of w:body as written, without formatting.
  std::string GovdeXml() const {
    struct Yazici : pugi::xml_writer {
      std::string metin;
      void write(const void* veri, size_t boyut) override {
        metin.append(static_cast<const char*>(veri), boyut);
      }
    } yazici;
    for (pugi::xml_node cocuk : Govde().children()) cocuk.print(yazici, "", pugi::format_raw);
    return yazici.metin;
  }

  bool Isle(const AlanVerisi& veri, EksikAlanlar& eksik, const Secenekler& secenekler = {}) {
    return DocxBirlestirici::ParcayiIsle(Kok(), veri, depo_, eksik, secenekler);
  }

 private:
  std::string paket_;
  core::zip::ZipUpdateArchive arsiv_;
  ResimAlani::Ortak ortak_;
  ResimAlani::Depo depo_;
  core::xml::XmlPart parca_;
};

inline AlanVerisi Degerler(
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> ciftler) {
  AlanVerisi veri;
  for (const auto& [ad, deger] : ciftler) veri.DegerKoy(ad, std::u16string(deger));
  return veri;
}

// A paragraph with one run per text, each text in its own w:t.
inline std::string Paragraf(std::initializer_list<std::string_view> metinler) {
  std::string xml = "<w:p>";
  for (std::string_view metin : metinler) xml += "<w:r><w:t>" + std::string(metin) + "</w:t></w:r>";
  return xml + "</w:p>";
}

// The same paragraph as the merge writes it back: every written w:t keeps
// its blanks.
inline std::string YazilmisParagraf(std::initializer_list<std::string_view> metinler) {
  std::string xml = "<w:p>";
  for (std::string_view metin : metinler) {
    xml += "<w:r><w:t xml:space=\"preserve\">" + std::string(metin) + "</w:t></w:r>";
  }
  return xml + "</w:p>";
}

}  // namespace marlune::report::birlestirtest
