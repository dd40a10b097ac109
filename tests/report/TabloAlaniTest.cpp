#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocxBirlestiriciTestOrtami.h"
#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/xml/XmlPart.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/RaporHatasi.h"
#include "report/TabloAlani.h"
#include "report/json/JsonReader.h"
#include "report/json/JsonValue.h"

namespace marlune::report {
namespace {

namespace ta = TabloAlani;
using birlestirtest::kW;
using birlestirtest::ParcaOrtami;

std::shared_ptr<const JsonValue> Json(const std::string& metin) {
  return JsonReader::Read(metin);
}

// Each item as "label=value source", a table as "-".
std::vector<std::string> Ogeler(const std::vector<ta::TabloOgesi>& ogeler) {
  std::vector<std::string> sonuc;
  for (const auto& [ad, deger] : ogeler)
    sonuc.push_back(ad ? core::text::Utf16ToUtf8(*ad) + "=" + std::string(deger->Raw()) : "-");
  return sonuc;
}

TEST(TabloAlani, TableShapesAndAliases) {
  struct Durum {
    const char* json;
    bool tablo, veri;
  } const durumlar[] = {
      {R"({"rows": []})", true, true},  // no columns, no rows: still a table
      {R"({"Sütunlar": ["a"], "rows": "x"})", true, true},
      {R"({"liste": [1, 2]})", false, false},  // no alias key
      {R"({"grup": {"DATA": [[1]]}})", false, true},
      {R"({"toplam": ["a", "b"]})", false, false},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.json);
    EXPECT_EQ(ta::TekTabloMu(*Json(d.json)), d.tablo);
    EXPECT_EQ(ta::TabloVerisiMi(*Json(d.json)), d.veri);
  }
  // The object's own order decides between two spellings.
  const auto ikisi = Json(R"({"satırlar": [["ilk"]], "rows": [["ikinci"]]})");
  EXPECT_EQ(ta::Ozellik(ta::kSatirAnahtarlari, *ikisi)->Raw(), R"([["ilk"]])");
}

TEST(TabloAlani, GroupItemsAndTokenPaths) {
  const auto grup = Json(R"({"kazanclar": {"rows": [["a"]]}, "ic": {"x": 1}, "liste": [{"y": 2}],
                              "net_odeme": "45.000,00", "satir": ["a", "b"]})");
  EXPECT_EQ(Ogeler(ta::Listele(grup)),
            (std::vector<std::string>{"-", "net_odeme=\"45.000,00\"", "satir=[\"a\", \"b\"]"}));
  // A table with a further plain property is one table.
  EXPECT_EQ(Ogeler(ta::Listele(Json(R"({"title": "T", "rows": [], "net_odeme": "1"})"))),
            std::vector<std::string>{"-"});

  const AlanVerisi veri = AlanVerisi::Ayristir(
      R"({"rapor": {"kesintiler": {"rows": [["SGK", "1"]]}, "toplam": ["a", "b"],
                     "tablo": {"columns": ["A"]}}})");
  ASSERT_TRUE(veri.TabloVar());
  EXPECT_EQ(ta::Coz(veri, u"RAPOR").size(), 3u);  // two tables and the labelled array
  EXPECT_EQ(Ogeler(ta::Coz(veri, u"rapor.KESİNTİLER")), std::vector<std::string>{"-"});
  EXPECT_TRUE(ta::Coz(veri, u"rapor.toplam").empty());  // an array is no table data
  EXPECT_TRUE(ta::Coz(veri, u"rapor.yok.tablo").empty());
  EXPECT_TRUE(ta::Coz(veri, u"baska").empty());
}

TEST(TabloAlani, RowsCellsAndLabels) {
  const auto rows = [](const std::string& json) { return ta::Satirlar(Json(json).get()); };
  using Satirlar = std::vector<ta::TabloSatiri>;
  EXPECT_EQ(rows(R"(["a", 1.50, true, false, null])"), (Satirlar{{u"a", u"1.50", u"Evet", u"Hayır", u""}}));
  EXPECT_EQ(rows(R"([{"z": "1", "a": "2"}, ["3"], "4"])"), (Satirlar{{u"1", u"2"}, {u"3"}, {u"4"}}));
  EXPECT_EQ(rows(R"("tek")"), Satirlar{{u"tek"}});
  for (const char* bos : {"[]", "{}", "5", "null"}) EXPECT_TRUE(rows(bos).empty()) << bos;
  EXPECT_TRUE(ta::Satirlar(nullptr).empty());

  for (const auto& [ad, etiket] :
       std::vector<std::pair<std::u16string, std::u16string>>{{u"GENEL_TOPLAM", u"GENEL TOPLAM"},
                                                              {u"ödeme", u"ÖDEME"},
                                                              {u"net_odeme", u"NET ÖDEME"},
                                                              {u"istihdam__indirimi ", u"İSTİHDAM İNDİRİMİ"},
                                                              {u"Brut ucret", u"BRÜT ÜCRET"}}) {
    EXPECT_EQ(ta::Etiket(ad), etiket);
  }
}

// The attribute w:name of each element at the path, in document order.
std::vector<std::string> Degerler(pugi::xml_node kok, const std::string& yol, const std::string& ad) {
  std::vector<std::string> sonuc;
  for (const pugi::xpath_node& dugum : kok.select_nodes(yol.c_str()))
    sonuc.emplace_back(dugum.node().attribute(("w:" + ad).c_str()).value());
  return sonuc;
}

TEST(TabloAlani, GeneratedTableColumnsAndCells) {
  // The token's text already written away: the paragraph keeps only blanks.
  ParcaOrtami ortam(birlestirtest::Paragraf({" "}));
  const auto veri = Json(R"({"columns": ["Açıklama", "Gün", "Tutar"],
      "rows": [["Normal çalışma", "30", "45.000,00"]], "totals": [["Toplam", "", "45.000,00"]]})");
  const auto grup = Json(R"({"net": "45.000,00"})");
  const std::shared_ptr<const JsonValue> etiketli(grup, &grup->Members()[0].value);
  ta::Yerlestir(ortam.Govde().first_child(), {{std::nullopt, veri}, {u"net", etiketli}}, 9070, {});
  const pugi::xml_node govde = ortam.Govde();
  EXPECT_EQ(Degerler(govde, "w:tbl[1]/w:tblGrid/w:gridCol", "w"),
            (std::vector<std::string>{"4146", "2073", "2851"}));
  EXPECT_EQ(Degerler(govde, "w:tbl[2]/w:tblGrid/w:gridCol", "w"), (std::vector<std::string>{"6219", "2851"}));
  // Header centred after its first cell, numbers right-aligned, totals and
  // header shaded.
  EXPECT_EQ(Degerler(govde, "w:tbl[1]/w:tr[1]/w:tc/w:p/w:pPr/w:jc", "val"),
            (std::vector<std::string>{"center", "center"}));
  EXPECT_EQ(Degerler(govde, "w:tbl[1]/w:tr[2]/w:tc/w:p/w:pPr/w:jc", "val"),
            (std::vector<std::string>{"right", "right"}));
  EXPECT_EQ(Degerler(govde, "w:tbl[1]/w:tr/w:tc[1]/w:tcPr/w:shd", "fill"),
            (std::vector<std::string>{"D9D9D9", "D9D9D9"}));
  EXPECT_EQ(govde.select_nodes("w:tbl[1]/w:tr[1]/w:trPr/w:tblHeader").size(), 1u);
  EXPECT_EQ(govde.select_nodes("w:tbl[1]/w:tr[3]/w:tc/w:p/w:r/w:rPr/w:b").size(), 3u);
  // The labelled item: its label and right-aligned value, after one empty
  // paragraph; the emptied token paragraph stays last.
  EXPECT_EQ(core::xml::LocalName(govde.child("w:tbl").next_sibling()), "p");
  EXPECT_EQ(std::string(govde.select_node("w:tbl[2]/w:tr/w:tc[1]/w:p/w:r/w:t").node().child_value()), "NET");
  EXPECT_EQ(core::xml::LocalName(govde.last_child().previous_sibling()), "tbl");
  EXPECT_FALSE(govde.last_child().first_child());
}

TEST(TabloAlani, ColumnsAreNumericOnlyWhenEveryTextIsANumber) {
  const auto sutun = [](const std::string& metinler) {
    ParcaOrtami ortam(birlestirtest::Paragraf({"x"}));
    ta::Yerlestir(ortam.Govde().first_child(), {{std::nullopt, Json(R"({"rows": [)" + metinler + "]}")}},
                  9000, {});
    return ortam.Govde().select_nodes("w:tbl/w:tr/w:tc[2]/w:p/w:pPr/w:jc").size() > 0;
  };
  EXPECT_FALSE(sutun(R"(["a", "1.250,00 TL"], ["b", "-3"], ["c", "15%"], ["d", "₺ 10"])"));
  EXPECT_TRUE(sutun(R"(["a", "1.250,00 TL"], ["b", "-3"], ["c", "15%"], ["d", "10 ₺"], ["e", " "])"));
  EXPECT_FALSE(sutun(R"(["a", ""], ["b", " "])"));
}

TEST(TabloAlani, PlacementBesideTheTokenParagraph) {
  const auto tablo = Json(R"({"rows": [["a"]]})");
  struct Durum {
    const char* ad;
    std::string paragraf;
    std::vector<std::string> sira;
  } const durumlar[] = {
      {"other text", R"(<w:p><w:r><w:t>metin</w:t></w:r></w:p>)", {"p", "tbl", "p"}},
      {"section mark", R"(<w:p><w:pPr><w:sectPr/></w:pPr><w:r><w:t>metin</w:t></w:r></w:p>)", {"tbl", "p"}},
      {"only the token",
       R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t> </w:t></w:r></w:p>)",
       {"tbl", "p"}},
  };
  for (const Durum& d : durumlar) {
    SCOPED_TRACE(d.ad);
    ParcaOrtami ortam(d.paragraf);
    const pugi::xml_node paragraf = ortam.Govde().first_child();
    ta::Yerlestir(paragraf, {{std::nullopt, tablo}}, 9000, {});
    std::vector<std::string> sira;
    for (pugi::xml_node cocuk : ortam.Govde().children()) {
      if (core::xml::LocalName(cocuk) != "sectPr") sira.emplace_back(core::xml::LocalName(cocuk));
    }
    EXPECT_EQ(sira, d.sira);
  }
  ParcaOrtami bos(R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t> </w:t></w:r></w:p>)");
  ta::Yerlestir(bos.Govde().first_child(), {{std::nullopt, tablo}}, 9000, {});
  const pugi::xml_node emptied = bos.Govde().child("w:tbl").next_sibling();
  EXPECT_EQ(std::distance(emptied.begin(), emptied.end()), 1);
  EXPECT_TRUE(emptied.child("w:pPr").child("w:jc"));
}

TEST(TabloAlani, TheMergePlacesEachTokensTablesInOrder) {
  ParcaOrtami ortam(birlestirtest::Paragraf({"[A] ", "[B]"}));
  const AlanVerisi veri = AlanVerisi::Ayristir(R"({"A": {"rows": [["a"]]}, "B": {"rows": [["b"]]}})");
  EksikAlanlar eksik;
  ortam.Isle(veri, eksik);
  std::vector<std::string> sira;
  for (pugi::xml_node cocuk : ortam.Govde().children())
    sira.push_back(std::string(core::xml::LocalName(cocuk)) + ":" +
                   cocuk.select_node(".//w:t").node().child_value());
  EXPECT_EQ(sira, (std::vector<std::string>{"tbl:a", "p:", "tbl:b", "p:"}));
}

TEST(TabloAlani, CellsKeepTheTokenRunsFormattingButNotItsEmphasis) {
  ParcaOrtami ortam(
      R"(<w:p><w:r><w:rPr><w:rStyle w:val="S"/><w:rFonts w:ascii="Arial"/><w:b/><w:u w:val="single"/>)"
      R"(<w:sz w:val="18"/></w:rPr><w:t>x</w:t></w:r></w:p>)");
  const pugi::xml_node paragraf = ortam.Govde().first_child();
  const pugi::xml_node ozellikler = paragraf.child("w:r").child("w:rPr");
  ta::Yerlestir(paragraf, {{std::nullopt, Json(R"({"columns": ["A"], "rows": [["b"]]})")}}, 9000, ozellikler);
  std::vector<std::string> baslik, govde;
  for (pugi::xml_node c : ortam.Govde().select_node("w:tbl/w:tr[1]/w:tc/w:p/w:r/w:rPr").node().children())
    baslik.emplace_back(c.name());
  for (pugi::xml_node c : ortam.Govde().select_node("w:tbl/w:tr[2]/w:tc/w:p/w:r/w:rPr").node().children())
    govde.emplace_back(c.name());
  EXPECT_EQ(baslik, (std::vector<std::string>{"w:rFonts", "w:b", "w:bCs", "w:sz"}));
  EXPECT_EQ(govde, (std::vector<std::string>{"w:rFonts", "w:sz"}));
}

TEST(TabloAlani, ATableWiderThanTheGridLimitIsRefusedBeforeGenerating) {
  std::string satir = "[";
  for (int i = 0; i < 20000; ++i) satir += (i > 0 ? ",\"a\"" : "\"a\"");
  std::string json = R"({"rows": [)" + satir + "]";
  for (int i = 0; i < 20000; ++i) json += ",[\"b\"]";
  json += "]}";
  ParcaOrtami ortam(birlestirtest::Paragraf({"x"}));
  const std::string once = ortam.GovdeXml();
  try {
    ta::Yerlestir(ortam.Govde().first_child(), {{std::nullopt, Json(json)}}, 9000, {}, {u"Rapor"});
    FAIL() << "no error";
  } catch (const RaporHatasi& hata) {
    EXPECT_EQ(hata.Kod(), -1);
    EXPECT_STREQ(hata.what(),
                 "Tablo alanı 'Rapor' 20000 sütun içeriyor; bir tablo en çok 16384 sütun olabilir.");
  }
  EXPECT_EQ(ortam.GovdeXml(), once);
}

// The generated elements and attributes are in the Word namespace under
// whatever prefix the document gives it, none included.
TEST(TabloAlani, GeneratedTablesTakeTheDocumentsPrefixForWord) {
  const auto veri = Json(R"({"columns": ["A", "B"], "rows": [["x", "1"]]})");
  for (const std::string onek : {"x:", ""}) {
    SCOPED_TRACE(onek);
    const std::string bildirim =
        onek.empty() ? "xmlns=\"" + std::string(kW) + "\"" : "xmlns:x=\"" + std::string(kW) + "\"";
    core::xml::XmlPart parca =
        core::xml::XmlPart::Parse("<" + onek + "document " + bildirim + "><" + onek + "body><" + onek +
                                  "p/></" + onek + "body></" + onek + "document>");
    const pugi::xml_node govde = parca.Root().first_child();
    ta::Yerlestir(govde.first_child(), {{std::nullopt, veri}}, 9070, {});
    ASSERT_TRUE(core::xml::IsElement(govde.first_child(), kW, "tbl"));
    const std::vector<pugi::xml_node> sutunlar = core::xml::Descendants(govde, kW, "gridCol");
    ASSERT_EQ(sutunlar.size(), 2u);
    for (const pugi::xml_node sutun : sutunlar) EXPECT_TRUE(core::xml::FindAttribute(sutun, kW, "w"));
    EXPECT_EQ(core::xml::Descendants(govde, kW, "tc").size(), 4u);
    const pugi::xml_node t = core::xml::Descendants(govde, kW, "t").front();
    EXPECT_EQ(std::string(t.attribute("xml:space").value()), "preserve");
  }
}

}  // namespace
}  // namespace marlune::report
