/*
 * Feeds JSON texts to the parser and checks the field names, texts and row lists that come out.
 * Nested objects are flattened to dotted names, scalars become UTF-16 texts, and an array of
 * objects becomes a list whose rows are themselves field sets. Names are matched through the
 * folding comparer, so lookups here often use another spelling than the JSON does. Raw file bytes
 * go through BaytlariCoz first and then through Ayristir; failures are compared as whole messages,
 * with the position of the error where there is one.
 */
#include <gtest/gtest.h>

#include <string>

#include "report/AlanVerisi.h"
#include "report/RaporHatasi.h"
#include "support/SharedData.h"

namespace {

using marlune::report::AlanVerisi;
using marlune::report::RaporHatasi;
using Katla = AlanVerisi::AdKarsilastirici;

// A missing name gives a marker text that no expected value equals, so a lookup that finds nothing
// fails with a readable difference and stays distinct from a field holding an empty text.
std::u16string DegerYaDa(const AlanVerisi& veri, std::u16string_view ad,
                         std::u16string_view yoksa = u"<yok>") {
  const std::u16string* deger = veri.Deger(ad);
  return deger == nullptr ? std::u16string(yoksa) : *deger;
}

// The message of the RaporHatasi that parsing raises, checked to carry -1.
std::string Hata(std::string_view json) {
  try {
    AlanVerisi::Ayristir(json);
  } catch (const RaporHatasi& hata) {
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a string.
    EXPECT_EQ(hata.Kod(), -1) << json;
    return hata.what();
  }
  // Reached only when nothing was thrown; the marker matches no expected message, so a parse that
  // wrongly succeeds fails the comparison.
  return "<hata yok>";
}

const std::string kYapiHatasi = "JSON kökü nesne ({...}) ya da ad/değer dizisi ([...]) olmalı.";
const std::string kOgeHatasi = "JSON dizisinin öğeleri {\"alan\":..., \"deger\":...} nesneleri olmalı.";
const std::string kAdYok = "JSON dizisindeki bir öğede alan adı (\"alan\") yok.";

// Both numbers count from 1, and the position is measured in UTF-8 bytes, not in characters.
std::string Okunamadi(int satir, int konum) {
  return "JSON okunamadı (satır " + std::to_string(satir) + ", konum " + std::to_string(konum) +
         "). Tırnak, virgül ve süslü ayraçları denetleyin.";
}

TEST(AlanVerisiAdKarsilastirici, FoldsTurkishIAndTrims) {
  Katla esit;
  for (const char16_t* ad : {u"İSİM", u"ISIM", u"isim", u"ısım", u"  IsIm\t", u"\u00A0isim"}) {
    EXPECT_TRUE(esit(ad, u"isim")) << static_cast<int>(ad[0]);
  }
  EXPECT_TRUE(esit(u"ŞUBAT", u"şubat"));
  EXPECT_TRUE(esit(u"ÇEK", u"çek"));
  EXPECT_FALSE(esit(u"SUBAT", u"ŞUBAT"));
  EXPECT_FALSE(esit(u"Çek", u"Cek"));
  EXPECT_FALSE(esit(u"Ad Soyad", u"AdSoyad"));  // inner blanks stay
  // The first Katla is the alias for the comparer, the second its static folding function. A name
  // of blanks alone folds to the empty text.
  EXPECT_EQ(Katla::Katla(u"   "), u"");
  EXPECT_EQ(Katla::Katla(u"Öğe_1.Adet"), u"öğe_1.adet");
}

TEST(AlanVerisiBaytlariCoz, DropsTheMarkAndFallsBackToWindows1254) {
  struct Durum {
    std::string baytlar;
    std::string metin;
  };
  // In the fallback each byte is one character: DD becomes İ, written C4 B0. EF BB without BF is
  // no mark and is also incomplete UTF-8, so its two bytes are read as ï and ».
  const Durum durumlar[] = {
      {"\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},
      {"{\"a\":\"\xC5\x9F\"}", "{\"a\":\"\xC5\x9F\"}"},      // valid UTF-8 stays as it is
      {"\xFE", "\xC5\x9F"},                                  // ş in Windows-1254
      {"\xEF\xBB\xBF\"\xFE\xDD\"", "\"\xC5\x9F\xC4\xB0\""},  // mark dropped before the fallback
      {"\xEF\xBB", "\xC3\xAF\xC2\xBB"},                      // too short for a mark
      {"", ""},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(AlanVerisi::BaytlariCoz(d.baytlar), d.metin);
  EXPECT_EQ(DegerYaDa(AlanVerisi::Ayristir(AlanVerisi::BaytlariCoz("{\"Sehir\":\"Ka\xFE\"}")), u"sehir"),
            u"Kaş");
}

// Text without content is an empty field set and no error, and a no-break space (C2 A0) counts as
// blank too. The word null, in contrast, is refused as a root.
TEST(AlanVerisiAyristir, BlankTextGivesNoFields) {
  for (const char* metin : {"", "  \r\n\t ", "\xC2\xA0 "}) {
    const AlanVerisi veri = AlanVerisi::Ayristir(metin);
    EXPECT_FALSE(veri.ListeVar());
    EXPECT_EQ(veri.Deger(u""), nullptr);
  }
}

TEST(AlanVerisiAyristir, FlattensObjectsAndWritesScalarsAsTexts) {
  const AlanVerisi veri = AlanVerisi::Ayristir(R"({
    "Firma": { "Unvan": "Kuzey A.Ş.", "Adres": { "Il": "Samsun" } },
    " Tutar ": 1250.50, "Eksi": -0, "Us": 1e3, "Dev": 1e400, "Var": true, "Yok": false, "Bos": null,
    "Tekrar": "birinci", "tekrar": "ikinci",
    "Satirlar": ["a", 2, true, null],
    "Karisik": [ {"x": 1}, 2 ],
    "Kalemler": [ {"Ad": "Elma"}, {"Ad": "Armut", "Fiyat": 5} ],
    "Bos Liste": []
  })");
  EXPECT_EQ(DegerYaDa(veri, u"firma.unvan"), u"Kuzey A.Ş.");
  EXPECT_EQ(DegerYaDa(veri, u"FİRMA.ADRES.IL"), u"Samsun");
  // An object leaves no field under its own name; only its leaves are stored.
  EXPECT_EQ(veri.Deger(u"Firma"), nullptr);
  EXPECT_EQ(veri.Deger(u"Firma.Adres"), nullptr);
  // Numbers keep the spelling of the JSON text. Passing them through a double would drop the last
  // zero of 1250.50, and 1e400 is beyond the range of a double.
  EXPECT_EQ(DegerYaDa(veri, u"Tutar"), u"1250.50");
  EXPECT_EQ(DegerYaDa(veri, u"Eksi"), u"-0");
  EXPECT_EQ(DegerYaDa(veri, u"Us"), u"1e3");
  EXPECT_EQ(DegerYaDa(veri, u"Dev"), u"1e400");
  EXPECT_EQ(DegerYaDa(veri, u"Var"), u"Evet");
  EXPECT_EQ(DegerYaDa(veri, u"Yok"), u"Hayır");
  // A null is a present field with an empty text, not a missing one.
  EXPECT_EQ(DegerYaDa(veri, u"Bos"), u"");
  EXPECT_EQ(DegerYaDa(veri, u"TEKRAR"), u"ikinci");
  // Scalars are joined by line feeds. The closing null adds an empty fourth line, which is why the
  // text ends in a line feed.
  EXPECT_EQ(DegerYaDa(veri, u"Satirlar"), u"a\n2\nEvet\n");
  // One element that is no object turns the whole array into text: the object is copied as
  // written, its inner blank included, and no Karisik.x arises.
  EXPECT_EQ(DegerYaDa(veri, u"Karisik"), u"{\"x\": 1}\n2");
  EXPECT_EQ(veri.Deger(u"Karisik.x"), nullptr);

  const auto* kalemler = veri.Liste(u"kalemler");
  ASSERT_NE(kalemler, nullptr);
  ASSERT_EQ(kalemler->size(), 2u);
  EXPECT_EQ(DegerYaDa((*kalemler)[0], u"Ad"), u"Elma");
  // Rows keep only their own fields; a name known from another row is not filled in.
  EXPECT_EQ((*kalemler)[0].Deger(u"Fiyat"), nullptr);
  EXPECT_EQ(DegerYaDa((*kalemler)[1], u"Fiyat"), u"5");
  // The row count is added as a field of its own under the list's name, while the fields of the
  // rows are reachable only through the list.
  EXPECT_EQ(DegerYaDa(veri, u"Kalemler.Adet"), u"2");
  EXPECT_EQ(veri.Deger(u"Kalemler.Ad"), nullptr);

  const auto* bos = veri.Liste(u"Bos Liste");
  // An empty array is a list with no rows, so the pointer is set and Adet is 0; a null pointer
  // would mean that there is no such list.
  ASSERT_NE(bos, nullptr);
  EXPECT_TRUE(bos->empty());
  EXPECT_EQ(DegerYaDa(veri, u"Bos Liste.Adet"), u"0");
  EXPECT_FALSE(veri.TabloVar());
}

TEST(AlanVerisiAyristir, LaterNameWinsAcrossFlattenedAndListForms) {
  const AlanVerisi veri = AlanVerisi::Ayristir(R"({
    "a": { "b": "nested" }, "a.b": "flat",
    "c.d": "flat", "c": { "d": "nested" },
    "L": [ {"x": "first"} ], "l": [ {"x": "second"}, {"x": "third"} ],
    "Liste": [ { "Ic": [ {"y": "derin"} ] } ]
  })");
  // Order in the JSON decides, not the form: a.b is written nested and then flat, c.d flat and
  // then nested, and the later one stays each time.
  EXPECT_EQ(DegerYaDa(veri, u"a.b"), u"flat");
  EXPECT_EQ(DegerYaDa(veri, u"c.d"), u"nested");
  ASSERT_NE(veri.Liste(u"L"), nullptr);
  // The later list replaces the earlier one instead of being appended: one row, then two, gives 2
  // and not 3, and Adet follows.
  ASSERT_EQ(veri.Liste(u"L")->size(), 2u);
  EXPECT_EQ(DegerYaDa((*veri.Liste(u"L"))[1], u"x"), u"third");
  EXPECT_EQ(DegerYaDa(veri, u"L.Adet"), u"2");
  const auto& ic = *(*veri.Liste(u"Liste"))[0].Liste(u"Ic");
  EXPECT_EQ(DegerYaDa(ic[0], u"y"), u"derin");
}

TEST(AlanVerisiAyristir, ReadsNameValuePairs) {
  const AlanVerisi veri = AlanVerisi::Ayristir(R"([
    { "ALAN": "Ad", "DEĞER": "x" },
    { "name": "Soyad" },
    { "Key": " Firma ", "Value": { "Unvan": "Ege" } },
    { "alan_adi": "Satirlar", "alan_degeri": ["a", "b"] },
    { "a": "Once", "d": 1, "alan": "Sonra", "value": 2.0, "bilinmeyen": 3 },
    { "field": 42, "d": "sayi adi" },
    { "Alanadı": "Kalemler", "AlanDeğeri": [ {"Ad": "Elma"} ] },
  ])");
  EXPECT_EQ(DegerYaDa(veri, u"Ad"), u"x");
  // A pair without a value key still creates the field, with an empty text.
  EXPECT_EQ(DegerYaDa(veri, u"Soyad"), u"");
  // The name is trimmed, and an object as the value is flattened below it just as in the object
  // form.
  EXPECT_EQ(DegerYaDa(veri, u"Firma.Unvan"), u"Ege");
  EXPECT_EQ(DegerYaDa(veri, u"Satirlar"), u"a\nb");
  // This pair has two name keys and two value keys; the later of each wins, giving Sonra and 2.0,
  // and the unknown key is ignored.
  EXPECT_EQ(veri.Deger(u"Once"), nullptr);
  EXPECT_EQ(DegerYaDa(veri, u"Sonra"), u"2.0");
  EXPECT_EQ(DegerYaDa(veri, u"42"), u"sayi adi");
  ASSERT_NE(veri.Liste(u"Kalemler"), nullptr);
  EXPECT_EQ(DegerYaDa(veri, u"Kalemler.Adet"), u"1");
}

TEST(AlanVerisiAyristir, RefusesBadPairsAndRoots) {
  struct Durum {
    const char* json;
    const std::string* mesaj;
  };
  // One bad element refuses the whole array, even behind a good pair. A name of blanks alone
  // counts as no name.
  const Durum durumlar[] = {
      {R"([ {"alan": "Ad", "deger": 1}, 2 ])", &kOgeHatasi},
      {R"([ ["Ad", 1] ])", &kOgeHatasi},
      {R"([ {"deger": "x"} ])", &kAdYok},
      {R"([ {"alan": "  ", "deger": "x"} ])", &kAdYok},
      {R"([ {" alan": "Ad", "deger": "x"} ])", &kAdYok},  // keys are not trimmed
      {R"("metin")", &kYapiHatasi},
      {"12", &kYapiHatasi},
      {"null", &kYapiHatasi},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(Hata(d.json), *d.mesaj) << d.json;
}

TEST(AlanVerisiAyristir, ReportsWhereTheJsonIsBroken) {
  EXPECT_EQ(Hata("{\n  \"a\": 1,\n\"b\" 2\n}"), Okunamadi(3, 5));
  EXPECT_EQ(Hata("{\n  \"Alıcı.Şehir\": İstanbul,\n}"), Okunamadi(2, 21));
  // 64 levels are accepted and the bracket opening the 65th is reported. In the next check the
  // object is level 1 and its opening text takes 6 bytes, so the 64th bracket is the one too many:
  // 6 + 64 = 70.
  EXPECT_EQ(Hata(std::string(65, '[') + std::string(65, ']')), Okunamadi(1, 65));
  EXPECT_EQ(Hata("{\"a\": " + std::string(10'000, '[')), Okunamadi(1, 70));
  // Comments and trailing commas are not errors.
  EXPECT_EQ(DegerYaDa(AlanVerisi::Ayristir("// c\n{ /* c */ \"a\": [1, 2,], }"), u"a"), u"1\n2");
}

TEST(AlanVerisiAyristir, AcceptanceDataReadsAsExpected) {
  MARLUNE_REQUIRE_SHARED(shared);
  const std::string bozuk =
      AlanVerisi::BaytlariCoz(marlune::testsupport::ReadFileBytes(shared / "acceptance" / "bozuk-json.json"));
  // The position refers to the text BaytlariCoz returned, after any mark was dropped or the bytes
  // were converted.
  EXPECT_EQ(Hata(bozuk), Okunamadi(3, 21));

  const AlanVerisi mektup = AlanVerisi::Ayristir(
      AlanVerisi::BaytlariCoz(marlune::testsupport::ReadFileBytes(shared / "acceptance" / "mektup.json")));
  EXPECT_EQ(DegerYaDa(mektup, u"Sayi"), u"MH-2025/0412");
  EXPECT_EQ(DegerYaDa(mektup, u"Referans"), u"");
  EXPECT_EQ(DegerYaDa(mektup, u"Gonderen.Unvan"), u"Ege Yıldırım Makine Sanayi ve Ticaret A.Ş.");
  EXPECT_EQ(DegerYaDa(mektup, u"Alici.Adres"),
            u"Gazi Mustafa Kemal Bulvarı No: 112/4\n06570 Maltepe – Çankaya\nANKARA");
  EXPECT_EQ(DegerYaDa(mektup, u"Alici.Ilgili"), u"Muhasebe Müdürlüğü");
  EXPECT_EQ(DegerYaDa(mektup, u"Mutabakat.Tutar"), u"48750.00");
}

}  // namespace
