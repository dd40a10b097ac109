#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "../DocxBirlestiriciTestOrtami.h"
#include "core/xml/XmlPart.h"
#include "report/RaporHatasi.h"

namespace marlune::report {
namespace {

using birlestirtest::Degerler;
using birlestirtest::kW;
using testsupport::BuildPackage;
using testsupport::DocumentXml;
using testsupport::MinimalDocx;
using testsupport::ReadPackage;

using Paket = std::vector<std::pair<std::string, std::string>>;

std::string Govde(const std::string& metin) {
  return DocumentXml("<w:p><w:r><w:t>" + metin + "</w:t></w:r></w:p>");
}

std::string Parca(const char* kok, const std::string& metin) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:") + kok +
         " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p><w:r><w:t>" + metin +
         "</w:t></w:r></w:p></w:" + kok + ">";
}

std::string Birlestir(const std::string& sablon, const AlanVerisi& veri, EksikAlanlar& eksik) {
  return DocxBirlestirici::Birlestir(sablon, veri, eksik, Secenekler{});
}

// The code and text of the report error the merge raises.
std::pair<int, std::string> Hata(const std::string& sablon) {
  EksikAlanlar eksik;
  try {
    Birlestir(sablon, AlanVerisi(), eksik);
  } catch (const RaporHatasi& hata) {
    return {hata.Kod(), hata.what()};
  }
  return {0, "no error"};
}

std::map<std::string, std::string> Icerikler(const std::string& paket) {
  std::map<std::string, std::string> sonuc;
  for (auto& [ad, icerik] : ReadPackage(paket)) sonuc[ad] = icerik;
  return sonuc;
}

std::vector<std::string> Adlar(const std::string& paket) {
  std::vector<std::string> adlar;
  for (const auto& [ad, icerik] : ReadPackage(paket)) adlar.push_back(ad);
  return adlar;
}

// An entry's data as stored in the archive, still compressed.
std::string SaklananVeri(const std::string& paket, const std::string& ad) {
  zip_error_t hata;
  zip_error_init(&hata);
  zip_source_t* kaynak = zip_source_buffer_create(paket.data(), paket.size(), 0, &hata);
  zip_t* arsiv = zip_open_from_source(kaynak, ZIP_RDONLY, &hata);
  if (arsiv == nullptr) {
    zip_source_free(kaynak);
    return {};
  }
  zip_stat_t bilgi;
  std::string veri;
  if (zip_stat(arsiv, ad.c_str(), 0, &bilgi) == 0) {
    veri.resize(bilgi.comp_size);
    zip_file_t* dosya = zip_fopen(arsiv, ad.c_str(), ZIP_FL_COMPRESSED);
    zip_fread(dosya, veri.data(), veri.size());
    zip_fclose(dosya);
  }
  zip_discard(arsiv);
  return veri;
}

TEST(DocxBirlestirici, RefusesWhatIsNoDocxPackage) {
  const std::string eskiWord =
      "Şablon eski Word biçiminde (.doc). Word'de 'Farklı Kaydet > Word Belgesi (.docx)' ile kaydedin.";
  const std::string gecersiz = "Şablon geçerli bir Word (.docx) dosyası değil.";
  const std::pair<std::string, std::string> durumlar[] = {
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), eskiWord},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A", 7), gecersiz},
      {"%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", gecersiz},
      {"", gecersiz},
      {"PK\x03", gecersiz},
      {MinimalDocx(Govde("x")).substr(1), gecersiz},
  };
  for (const auto& [baytlar, metin] : durumlar) {
    EXPECT_EQ(Hata(baytlar), std::make_pair(-2, metin)) << baytlar.size();
  }
}

TEST(DocxBirlestirici, RefusesUnreadablePackagesAndMalformedParts) {
  const auto [kod, metin] = Hata("PK\x03\x04 this is no archive at all");
  EXPECT_EQ(kod, -2);
  EXPECT_EQ(metin.rfind("Şablon .docx (zip) okunamadı: ", 0), 0u) << metin;

  EXPECT_EQ(Hata(BuildPackage({{"word/styles.xml", "<a/>"}, {"Word/Document.xml.bak", "<a/>"}})),
            std::make_pair(-2, std::string("Şablonda word/document.xml yok: Word belgesi değil.")));

  const std::string bozukXml = Hata(MinimalDocx(DocumentXml("<x:p/>"))).second;
  EXPECT_EQ(bozukXml.rfind("Şablon XML'i bozuk: ", 0), 0u) << bozukXml;
}

TEST(DocxBirlestirici, ADamagedEntryIsAnUnreadablePackage) {
  std::string paket = MinimalDocx(Govde("[A]"));
  // Flip the checksum of word/document.xml in its local and central headers alike.
  const std::string ad = "word/document.xml";
  const std::tuple<std::string, std::size_t, std::size_t> basliklar[] = {{"PK\x03\x04", 30, 14},
                                                                         {"PK\x01\x02", 46, 16}};
  for (const auto& [imza, adYeri, crcYeri] : basliklar) {
    for (std::size_t i = paket.find(imza); i != std::string::npos; i = paket.find(imza, i + 1)) {
      if (paket.compare(i + adYeri, ad.size(), ad) == 0) paket[i + crcYeri] ^= 0x5A;
    }
  }
  const auto [kod, metin] = Hata(paket);
  EXPECT_EQ(kod, -2);
  EXPECT_EQ(metin.rfind("Şablon .docx (zip) okunamadı: ", 0), 0u) << metin;
}

// Entry names no Word package can hold make the template unusable (-2), and
// the text says which: two entries of one name, names that differ only in
// letter case, more entries than the Word model opens.
TEST(DocxBirlestirici, RefusesEntryNamesNoWordPackageHolds) {
  const std::string okunamadi = "Şablon .docx (zip) okunamadı: ";
  Paket sablon = ReadPackage(MinimalDocx(Govde("[A]")));
  Paket ikiBelge = sablon;
  ikiBelge.emplace_back("word/document.xmZ", Govde("[B]"));
  Paket buyukHarfli = sablon;
  buyukHarfli.emplace_back("word/Document.xml", Govde("[B]"));
  Paket klasorler = sablon;
  klasorler.insert(klasorler.begin(), {{"word/", ""}, {"Word/", ""}});
  const auto kalabalik = [&](std::size_t girdiler) {
    Paket paket = sablon;
    for (std::size_t i = paket.size(); i < girdiler; ++i)
      paket.emplace_back("word/m" + std::to_string(i), "");
    return BuildPackage(paket);
  };
  const std::pair<std::string, std::string> durumlar[] = {
      {testsupport::RenameEntries(BuildPackage(ikiBelge), "word/document.xmZ", "word/document.xml"),
       okunamadi + "The package holds two entries named 'word/document.xml'."},
      {BuildPackage(buyukHarfli), okunamadi + "The package holds the entries 'word/document.xml' and "
                                              "'word/Document.xml', whose names differ only in letter case."},
      {kalabalik(65'535), okunamadi + "The package has more than 65,534 entries."},
      // Folder entries name no part.
      {BuildPackage(klasorler), "no error"},
  };
  for (const auto& [paket, metin] : durumlar) {
    const auto [kod, hata] = Hata(paket);
    EXPECT_EQ(hata, metin);
    EXPECT_EQ(kod, metin == "no error" ? 0 : -2) << metin;
  }
  // As many entries as the Word model opens are fine (checked on the names
  // alone: merging a package that large would only take time).
  std::vector<std::string> adlar;
  for (std::size_t i = 0; i < 65'534; ++i) adlar.push_back("word/m" + std::to_string(i));
  EXPECT_NO_THROW(DocxBirlestirici::ParcaAdlariniDenetle(adlar));
}

TEST(DocxBirlestirici, MissingFieldsRecordedBeforeAFailureStay) {
  EksikAlanlar eksik;
  const std::string paket =
      BuildPackage({{"word/document.xml", Govde("[Xyz]")}, {"word/header1.xml", "<w:hdr>"}});
  EXPECT_THROW(Birlestir(paket, AlanVerisi(), eksik), RaporHatasi);
  EXPECT_EQ(eksik.Birlesik(), u"Xyz");
}

TEST(DocxBirlestirici, MergesTheBodyHeadersFootersAndNotesOnly) {
  const Paket sablon = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"word/header2.xml", Parca("hdr", "[A]")},
      {"word/footer.xml", Parca("ftr", "[A]")},
      {"WORD/Footer12.XML", Parca("ftr", "[A]")},
      {"word/document.xml", Govde("[A]")},
      {"word/footnotes.xml", Parca("footnotes", "[A]")},
      {"word/endnotes.xml", Parca("endnotes", "[A]")},
      {"word/glossary/document.xml", Parca("glossaryDocument", "[A]")},
      {"word/comments.xml", Parca("comments", "[A]")},
      {"word/headerA.xml", Parca("hdr", "[A]")},
      {"word/header3.xml", ""},
      {"word/header4.xml", "<?xml version=\"1.0\"?><!-- only a comment -->"},
  };
  EksikAlanlar eksik;
  const std::string birlesik = Birlestir(BuildPackage(sablon), Degerler({{u"A", u"değer"}}), eksik);

  std::vector<std::string> sira;
  for (const auto& [ad, icerik] : sablon) sira.push_back(ad);
  EXPECT_EQ(Adlar(birlesik), sira);
  const std::map<std::string, std::string> icerikler = Icerikler(birlesik);
  for (const auto& [ad, icerik] : sablon) {
    const bool birlesti = icerik.find("[A]") != std::string::npos &&
                          ad.find("glossary") == std::string::npos && ad != "word/comments.xml" &&
                          ad != "word/headerA.xml";
    EXPECT_EQ(icerikler.at(ad).find("değer") != std::string::npos, birlesti) << ad;
    if (!birlesti) {
      EXPECT_EQ(icerikler.at(ad), icerik) << ad;
    }
  }
  EXPECT_EQ(icerikler.at("word/document.xml")
                .rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", 0),
            0u);
}

TEST(DocxBirlestirici, ATemplateWithoutTokensComesBackUnchanged) {
  const Paket sablon = {
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"word/document.xml", Govde("Fatura [no token here: [") + "\n"},
      {"word/header1.xml", Parca("hdr", "Sayfa")},
      {"word/styles.xml",
       "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"},
      {"docProps/app.xml", "<Properties/>"},
  };
  const std::string paket = BuildPackage(sablon);
  EksikAlanlar eksik;
  const std::string birlesik = Birlestir(paket, Degerler({{u"A", u"x"}}), eksik);
  EXPECT_EQ(ReadPackage(birlesik), sablon);
  for (const char* ad : {"[Content_Types].xml", "word/styles.xml", "docProps/app.xml"}) {
    EXPECT_EQ(SaklananVeri(birlesik, ad), SaklananVeri(paket, ad)) << ad;
  }
  EXPECT_TRUE(eksik.Bos());
}

// The adjustment of the main document runs on the tree of the part named
// exactly word/document.xml, before its merge and after it; the second run
// is left out only when neither the first nor the merge changed the tree,
// and what it changes is written even where the merge changed nothing.
TEST(DocxBirlestirici, TheMainDocumentAdjustmentRunsBeforeAndAfterTheMerge) {
  const struct {
    const char* ad;
    const char* metin;
    bool duzeltir;
    std::vector<std::string> gorulen;
    const char* sonuc;
  } durumlar[] = {
      {"word/document.xml", "[A]", false, {"[A]", "değer"}, ">değer<"},
      {"word/document.xml", "Metin", false, {"Metin"}, ">Metin<"},
      {"word/document.xml", "Metin", true, {"Metin", "düzeltildi"}, ">düzeltildi<"},
      {"word/document.xml", "[A]", true, {"[A]", "düzeltildi"}, ">düzeltildi<"},
      {"Word/Document.xml", "[A]", true, {}, ">değer<"},
  };
  for (const auto& d : durumlar) {
    const std::string paket =
        BuildPackage({{d.ad, Govde(d.metin)}, {"word/footer1.xml", Parca("ftr", "[A]")}});
    std::vector<std::string> gorulen;
    const DocxBirlestirici::AnaBelgeDuzeltici duzelt = [&](core::xml::XmlPart& belge) {
      const pugi::xml_node t = belge.Root().select_node("//*[local-name()='t']").node();
      gorulen.push_back(t.text().get());
      if (d.duzeltir) t.text().set("düzeltildi");
      return d.duzeltir;
    };
    EksikAlanlar eksik;
    const std::string birlesik =
        DocxBirlestirici::Birlestir(paket, Degerler({{u"A", u"değer"}}), eksik, Secenekler{}, duzelt);
    EXPECT_EQ(gorulen, d.gorulen) << d.ad << " " << d.metin << " " << d.duzeltir;
    EXPECT_NE(Icerikler(birlesik).at(d.ad).find(d.sonuc), std::string::npos) << d.ad << " " << d.metin;
  }
}

TEST(DocxBirlestirici, TwoMergesOfTheSameInputGiveTheSameBytes) {
  const std::string paket =
      BuildPackage({{"word/document.xml", Govde("[A] [B]")}, {"word/footer1.xml", Parca("ftr", "[A]")}});
  const AlanVerisi veri = Degerler({{u"A", u"bir\niki"}});
  EksikAlanlar eksik;
  EXPECT_EQ(Birlestir(paket, veri, eksik), Birlestir(paket, veri, eksik));
}

TEST(DocxBirlestirici, PartsWithOtherPrefixesGetNewElementsInTheirNamespace) {
  const std::string w = std::string(kW);
  const std::string paket = BuildPackage({
      {"word/document.xml", "<document xmlns=\"" + w + "\"><body><p><r><t>[A]</t></r></p></body></document>"},
      {"word/header1.xml",
       "<ns0:hdr xmlns:ns0=\"" + w + "\"><ns0:p><ns0:r><ns0:t>[A]</ns0:t></ns0:r></ns0:p></ns0:hdr>"},
  });
  EksikAlanlar eksik;
  const std::map<std::string, std::string> icerikler =
      Icerikler(Birlestir(paket, Degerler({{u"A", u"a\tb"}}), eksik));
  for (const char* ad : {"word/document.xml", "word/header1.xml"}) {
    core::xml::XmlPart parca = core::xml::XmlPart::Parse(icerikler.at(ad));
    const std::vector<pugi::xml_node> metinler = core::xml::Descendants(parca.Root(), kW, "t");
    ASSERT_EQ(metinler.size(), 2u) << ad;
    EXPECT_STREQ(metinler[0].child_value(), "a");
    EXPECT_TRUE(core::xml::IsElement(metinler[0].next_sibling(), kW, "tab")) << icerikler.at(ad);
    EXPECT_STREQ(metinler[1].child_value(), "b");
  }
}

TEST(DocxBirlestirici, ADeeplyNestedDocumentIsMerged) {
  constexpr int kDerinlik = 100000;
  std::string govde;
  for (int i = 0; i < kDerinlik; ++i) govde += "<w:sdt><w:sdtContent>";
  govde += "<w:p><w:r><w:t>[A]</w:t></w:r></w:p>";
  for (int i = 0; i < kDerinlik; ++i) govde += "</w:sdtContent></w:sdt>";
  EksikAlanlar eksik;
  const std::string birlesik =
      Birlestir(MinimalDocx(DocumentXml(govde)), Degerler({{u"A", u"derin"}}), eksik);
  EXPECT_NE(Icerikler(birlesik).at("word/document.xml").find(">derin<"), std::string::npos);
}

}  // namespace
}  // namespace marlune::report
