#include <string>

#include "convert/tables/layout/NativeTableLayout.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/xml/XmlPart.h"
#include "report/RaporHatasi.h"
#include "report/TabloAlani.h"
#include "report/birlestir/WordAdAlani.h"
#include "report/json/JsonValue.h"
#include "report/tablo/TabloUret.h"

namespace marlune::report::TabloAlani {

namespace {

namespace xml = core::xml;

constexpr int kKotuVeri = -1;

// The text of the paragraph's own runs, not of paragraphs nested in it.
std::u16string KendiMetni(pugi::xml_node paragraf) {
  std::string metin;
  for (pugi::xml_node t : xml::Descendants(paragraf, kWordAdAlani, "t")) {
    if (xml::NearestAncestor(t, kWordAdAlani, "p") == paragraf) metin += t.text().get();
  }
  return core::text::Utf8ToUtf16(metin);
}

// A non-blank string title of a table value.
const JsonValue* Baslik(const JsonValue& tablo) {
  const JsonValue* baslik = Ozellik(kBaslikAnahtarlari, tablo);
  if (baslik == nullptr || !baslik->IsString()) return nullptr;
  return core::text::IsBlank(core::text::Utf8ToUtf16(baslik->Text())) ? nullptr : baslik;
}

// The template is not at fault when the data asks for more columns than a
// table can have: the error names the field, with the status of bad data.
void SutunSayisiniDenetle(std::size_t sutunSayisi, std::u16string_view alanAdi) {
  constexpr auto kSinir = convert::TableLayoutCache::kMaxGridColumns;
  if (sutunSayisi <= static_cast<std::size_t>(kSinir)) return;
  const std::string alan = alanAdi.empty() ? std::string("Bir tablo alanı")
                                           : "Tablo alanı '" + core::text::Utf16ToUtf8(alanAdi) + "'";
  throw RaporHatasi(kKotuVeri, alan + " " + std::to_string(sutunSayisi) +
                                   " sütun içeriyor; bir tablo en çok " + std::to_string(kSinir) +
                                   " sütun olabilir.");
}

}  // namespace

void Yerlestir(pugi::xml_node paragraf, const std::vector<TabloOgesi>& tablolar, std::int64_t genislikTwip,
               pugi::xml_node calistirmaOzellikleri, const std::vector<std::u16string>& alanAdlari) {
  if (tablolar.empty()) return;
  const std::int64_t genislik = genislikTwip < 1500 ? 9000 : genislikTwip;
  // Every table is read, and its width checked against what the converter
  // can lay out, before anything is generated: a row of thousands of texts
  // would otherwise pad every other row to as many cells.
  std::vector<HazirTablo> hazirlar;
  for (std::size_t i = 0; i < tablolar.size(); ++i) {
    const auto& [ad, deger] = tablolar[i];
    if (ad) continue;
    hazirlar.push_back(TabloyuHazirla(*deger));
    SutunSayisiniDenetle(hazirlar.back().SutunSayisi, i < alanAdlari.size() ? alanAdlari[i] : u"");
  }

  const pugi::xml_node ozellikler = xml::FirstChild(paragraf, kWordAdAlani, "pPr");
  const bool bolumSonu = static_cast<bool>(xml::FirstChild(ozellikler, kWordAdAlani, "sectPr"));
  const bool metinYok = core::text::IsBlank(KendiMetni(paragraf));
  Konum konum = bolumSonu || metinYok ? Konum::Once(paragraf) : Konum::Sonra(paragraf);

  std::int64_t degerGenisligi = genislik / 3;
  std::size_t hazir = 0;
  for (std::size_t i = 0; i < tablolar.size(); ++i) {
    if (i > 0) BosParagraf(konum.Yeni("p"));
    const auto& [ad, deger] = tablolar[i];
    if (ad) {
      const std::vector<TabloSatiri> satirlar =
          deger->IsArray() ? Satirlar(deger.get()) : std::vector<TabloSatiri>{{Etiket(*ad), Metin(*deger)}};
      TekSatir(konum, satirlar, calistirmaOzellikleri, degerGenisligi, genislik);
      continue;
    }
    if (const JsonValue* baslik = Baslik(*deger)) {
      Paragraf(konum.Yeni("p"), core::text::Utf8ToUtf16(baslik->Text()), calistirmaOzellikleri, false, false,
               true);
    }
    const pugi::xml_node tablo = TabloUret(konum, calistirmaOzellikleri, genislik, hazirlar[hazir++]);
    // A labelled item after a table lines its value up with the last column.
    const pugi::xml_node sonSutun = xml::FirstChild(tablo, kWordAdAlani, "tblGrid").last_child();
    degerGenisligi = xml::FindAttribute(sonSutun, kWordAdAlani, "w").as_llong();
  }

  if (bolumSonu) return;
  if (metinYok) {
    // The emptied paragraph stays after the tables with its own properties.
    for (pugi::xml_node cocuk = paragraf.first_child(); cocuk;) {
      const pugi::xml_node sonraki = cocuk.next_sibling();
      if (cocuk != ozellikler) paragraf.remove_child(cocuk);
      cocuk = sonraki;
    }
    return;
  }
  BosParagraf(konum.Yeni("p"));
}

}  // namespace marlune::report::TabloAlani
