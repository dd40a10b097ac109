#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DocxBirlestiriciTestOrtami.h"
#include "core/text/Utf.h"

namespace marlune::report {
namespace {

using birlestirtest::Paragraf;
using birlestirtest::ParcaOrtami;

// The texts of each w:t below a node, joined per element matched by xpath.
std::vector<std::string> Metinler(pugi::xml_node kok, const char* xpath) {
  std::vector<std::string> sonuc;
  for (const pugi::xpath_node& eleman : kok.select_nodes(xpath)) {
    std::string metin;
    for (const pugi::xpath_node& t : eleman.node().select_nodes(".//w:t")) metin += t.node().child_value();
    sonuc.push_back(metin);
  }
  return sonuc;
}

std::string Hucre(const std::string& metin) {
  return "<w:tc>" + Paragraf({metin}) + "</w:tc>";
}
std::string Satir(std::initializer_list<std::string> hucreler) {
  std::string xml = "<w:tr>";
  for (const std::string& hucre : hucreler) xml += Hucre(hucre);
  return xml + "</w:tr>";
}

AlanVerisi Kalemler(int adet) {
  std::string json = R"({"Firma": "Zelvan", "Kalemler": [)";
  for (int i = 1; i <= adet; ++i) {
    if (i > 1) json += ',';
    json += R"({"Ad": "Kalem )" + std::to_string(i) + R"(", "Tutar": ")" + std::to_string(i * 10) + R"("})";
  }
  return AlanVerisi::Ayristir(json + "]}");
}

TEST(DocxBirlestiriciCogalt, TableRowRepeatsPerItemWithNumberAndCount) {
  ParcaOrtami parca(
      "<w:tbl>" + Satir({"No", "Ad", "Tutar"}) +
      Satir({"[Kalemler.#]", "[Kalemler.Ad] ([Kalemler.SiraNo]/[ Kalemler.adet ])", "[Kalemler.Tutar]"}) +
      Satir({"", "Toplam", "[Kalemler.Adet] kalem"}) + "</w:tbl>" + Paragraf({"[Kalemler.Adet] kalem"}));
  EksikAlanlar eksik;
  EXPECT_TRUE(parca.Isle(Kalemler(48), eksik));

  const std::vector<std::string> satirlar = Metinler(parca.Govde(), "w:tbl/w:tr");
  ASSERT_EQ(satirlar.size(), 50u);
  EXPECT_EQ(satirlar.front(), "NoAdTutar");
  for (int i = 1; i <= 48; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(satirlar[i], n + "Kalem " + n + " (" + n + "/48)" + std::to_string(i * 10));
  }
  // Outside the template row the count comes from the field data's value.
  EXPECT_EQ(satirlar.back(), "Toplam48 kalem");
  EXPECT_EQ(Metinler(parca.Govde(), "w:p").back(), "48 kalem");
  EXPECT_TRUE(eksik.Bos());
}

TEST(DocxBirlestiriciCogalt, ARowWhoseOnlyTokenIsTheCountDoesNotRepeat) {
  ParcaOrtami parca("<w:tbl>" + Satir({"[Kalemler.Adet]"}) + "</w:tbl>");
  EksikAlanlar eksik;
  parca.Isle(Kalemler(3), eksik);
  EXPECT_EQ(Metinler(parca.Govde(), "w:tbl/w:tr"), std::vector<std::string>{"3"});
}

TEST(DocxBirlestiriciCogalt, AnEmptyListRemovesItsRowAndATableLeftWithoutRows) {
  // The inner table holds only the template row: it goes, and its cell gets
  // the paragraph a cell must end with.
  ParcaOrtami parca("<w:tbl><w:tr><w:tc><w:tbl>" + Satir({"[Kalemler.Ad]"}) +
                    "</w:tbl></w:tc></w:tr></w:tbl>" + "<w:tbl>" + Satir({"Ad"}) + Satir({"[Kalemler.Ad]"}) +
                    "</w:tbl>");
  EksikAlanlar eksik;
  EXPECT_TRUE(parca.Isle(Kalemler(0), eksik));
  EXPECT_EQ(parca.GovdeXml(),
            "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:tbl>" + Satir({"Ad"}) + "</w:tbl>");
}

TEST(DocxBirlestiriciCogalt, ParagraphsRepeatOutsideTablesInItemOrder) {
  ParcaOrtami parca(Paragraf({"Önce"}) + Paragraf({"[Kalemler.SiraNo]. ", "[Kalemler.Ad]"}) +
                    Paragraf({"Sonra"}));
  EksikAlanlar eksik;
  parca.Isle(Kalemler(3), eksik);
  EXPECT_EQ(Metinler(parca.Govde(), "w:p"),
            (std::vector<std::string>{"Önce", "1. Kalem 1", "2. Kalem 2", "3. Kalem 3", "Sonra"}));
}

TEST(DocxBirlestiriciCogalt, ASectionCarrierStaysBehindItsCopiesWithItsSection) {
  ParcaOrtami parca(
      "<w:p><w:pPr><w:jc w:val=\"center\"/><w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr></w:pPr>"
      "<w:r><w:t>[Kalemler.Ad]</w:t></w:r></w:p>");
  EksikAlanlar eksik;
  parca.Isle(Kalemler(2), eksik);
  EXPECT_EQ(
      parca.GovdeXml(),
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Kalem 1</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Kalem 2</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:jc w:val=\"center\"/><w:sectPr><w:pgSz w:w=\"11906\"/></w:sectPr></w:pPr></w:p>");
}

TEST(DocxBirlestiriciCogalt, AnUnknownItemFieldDisappearsAndIsListedOnce) {
  ParcaOrtami parca(Paragraf({"[Kalemler.Ad]:[Kalemler.Yok]"}));
  EksikAlanlar eksik;
  parca.Isle(Kalemler(2), eksik, Secenekler{false});
  EXPECT_EQ(Metinler(parca.Govde(), "w:p"), (std::vector<std::string>{"Kalem 1:", "Kalem 2:"}));
  EXPECT_EQ(eksik.Birlesik(), u"Kalemler.Yok");
}

TEST(DocxBirlestiriciCogalt, TheFirstListTokenDecidesAndOtherListsCountAsMissing) {
  const AlanVerisi veri = AlanVerisi::Ayristir(R"({"A": [{"x": "a1"}, {"x": "a2"}], "B": [{"y": "b1"}]})");
  ParcaOrtami parca("<w:tbl>" + Satir({"[B.y]", "[A.x]"}) + "</w:tbl>");
  EksikAlanlar eksik;
  parca.Isle(veri, eksik);
  EXPECT_EQ(Metinler(parca.Govde(), "w:tbl/w:tr"), std::vector<std::string>{"b1[A.x]"});
  EXPECT_EQ(eksik.Birlesik(), u"A.x");
}

TEST(DocxBirlestiriciCogalt, TextWrittenIntoACopyIsResolvedOnceMoreByTheGeneralResolver) {
  const AlanVerisi veri = AlanVerisi::Ayristir(R"({"Firma": "Zelvan", "K": [{"Not": "[Firma] onaylı"}]})");
  ParcaOrtami parca(Paragraf({"[K.Not] [Firma]"}));
  EksikAlanlar eksik;
  parca.Isle(veri, eksik);
  EXPECT_EQ(Metinler(parca.Govde(), "w:p"), std::vector<std::string>{"Zelvan onaylı Zelvan"});
}

TEST(DocxBirlestiriciCogalt, ARowNestedInARepeatedRowIsNotRepeatedInTheCopies) {
  const AlanVerisi veri =
      AlanVerisi::Ayristir(R"({"Dis": [{"Ad": "d1"}, {"Ad": "d2"}], "Ic": [{"Ad": "i1"}, {"Ad": "i2"}]})");
  ParcaOrtami parca("<w:tbl><w:tr><w:tc>" + Paragraf({"[Dis.Ad]"}) + "<w:tbl>" + Satir({"[Ic.Ad]"}) +
                    "</w:tbl></w:tc></w:tr></w:tbl>");
  EksikAlanlar eksik;
  parca.Isle(veri, eksik);
  EXPECT_EQ(Metinler(parca.Govde(), "w:tbl/w:tr"), (std::vector<std::string>{"d1[Ic.Ad]", "d2[Ic.Ad]"}));
  EXPECT_EQ(Metinler(parca.Govde(), "w:tbl/w:tr/w:tc/w:tbl/w:tr"),
            (std::vector<std::string>{"[Ic.Ad]", "[Ic.Ad]"}));
  EXPECT_EQ(eksik.Birlesik(), u"Ic.Ad");
}

TEST(DocxBirlestiriciCogalt, ListNameIsTheLongestListBeforeAPoint) {
  AlanVerisi veri;
  veri.ListeKoy(u"Fatura", {AlanVerisi()});
  veri.ListeKoy(u"Fatura.Kalemler", {AlanVerisi()});
  veri.DegerKoy(u"Fatura.Kalemler.Adet", u"1");
  struct Durum {
    std::u16string metin;
    std::optional<std::u16string> liste;
  };
  const Durum durumlar[] = {
      {u"[Fatura.Kalemler.Ad]", u"Fatura.Kalemler"},
      {u"[Fatura.No]", u"Fatura"},
      {u"[fatura.kalemler.ad]", u"fatura.kalemler"},
      {u"[Fatura.Kalemler.Adet] [Fatura.No]", u"Fatura"},  // a value never decides
      {u"[Musteri] [Fatura.No]", u"Fatura"},
      {u"[.Fatura] [Fatura]", std::nullopt},
      {u"Fatura.No", std::nullopt},
  };
  for (const Durum& durum : durumlar) {
    EXPECT_EQ(DocxBirlestirici::ListeAdi(durum.metin, veri), durum.liste)
        << core::text::Utf16ToUtf8(durum.metin);
  }
}

}  // namespace
}  // namespace marlune::report
