#include <gtest/gtest.h>

#include <string>

#include "../DocxBirlestiriciTestOrtami.h"
#include "core/text/Utf.h"

namespace marlune::report {
namespace {

using birlestirtest::Degerler;
using birlestirtest::Paragraf;
using birlestirtest::ParcaOrtami;

struct Birlesmis {
  bool degisti;
  std::string govde;
  std::u16string eksik;
};

Birlesmis Birlestir(const std::string& govde, const AlanVerisi& veri, bool bilinmeyeniSil = false) {
  ParcaOrtami parca(govde);
  EksikAlanlar eksik;
  const bool degisti = parca.Isle(veri, eksik, Secenekler{bilinmeyeniSil});
  return {degisti, parca.GovdeXml(), eksik.Birlesik()};
}

std::string Utf8(std::u16string_view metin) {
  return core::text::Utf16ToUtf8(metin);
}

TEST(DocxBirlestiriciParagraf, TokenSplitOverThreeRunsTakesTheFirstRunAndKeepsTheRest) {
  const Birlesmis sonuc = Birlestir(
      "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Sayın [Fir</w:t></w:r>"
      "<w:r><w:t>ma.Un</w:t></w:r>"
      "<w:r><w:rPr><w:i/></w:rPr><w:t>van], hoş geldiniz</w:t></w:r></w:p>",
      Degerler({{u"Firma.Unvan", u"Zelvan A.Ş."}}));
  EXPECT_TRUE(sonuc.degisti);
  EXPECT_EQ(sonuc.govde,
            "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Sayın Zelvan A.Ş.</w:t></w:r>"
            "<w:r><w:t xml:space=\"preserve\"/></w:r>"
            "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">, hoş geldiniz</w:t></w:r></w:p>");
  EXPECT_EQ(sonuc.eksik, u"");
}

TEST(DocxBirlestiriciParagraf, TwoTokensInOneNodeKeepTheTextBetween) {
  const Birlesmis sonuc = Birlestir(Paragraf({" [A] ve [B]! "}), Degerler({{u"A", u"bir"}, {u"B", u"iki"}}));
  EXPECT_EQ(sonuc.govde, "<w:p><w:r><w:t xml:space=\"preserve\"> bir ve iki! </w:t></w:r></w:p>");
}

TEST(DocxBirlestiriciParagraf, NamesAreTrimmedAndComparedByFolding) {
  const AlanVerisi veri = Degerler({{u"Firma.Unvan", u"Zelvan"}});
  for (const char* belirtec : {"[Firma.Unvan]", "[ Firma.Unvan ]", "[FIRMA.UNVAN]", "[fırma.unvan]"}) {
    EXPECT_EQ(Birlestir(Paragraf({belirtec}), veri).govde,
              "<w:p><w:r><w:t xml:space=\"preserve\">Zelvan</w:t></w:r></w:p>")
        << belirtec;
  }
}

TEST(DocxBirlestiriciParagraf, WhatIsNoTokenStaysAsText) {
  // The limit of 128 counts UTF-16 units: 64 characters beyond the Basic
  // Multilingual Plane are 128 units, 65 of them are too many.
  std::u16string astral64;
  for (int i = 0; i < 64; ++i) astral64 += u"\U0001F600";
  const std::string tam128 = std::string(128, 'a');
  struct Durum {
    std::string ad;
    bool belirtec;
  };
  const Durum durumlar[] = {
      {tam128, true}, {tam128 + "a", false}, {Utf8(astral64), true}, {Utf8(astral64 + u"\U0001F600"), false},
      {"", false},
  };
  for (const Durum& durum : durumlar) {
    const std::string metin = "x[" + durum.ad + "]y";
    const Birlesmis sonuc = Birlestir(Paragraf({metin}), AlanVerisi(), true);
    const std::string beklenen =
        durum.belirtec ? "<w:p><w:r><w:t xml:space=\"preserve\">xy</w:t></w:r></w:p>" : Paragraf({metin});
    EXPECT_EQ(sonuc.govde, beklenen) << metin.size();
    EXPECT_EQ(sonuc.eksik.empty(), !durum.belirtec);
  }
}

TEST(DocxBirlestiriciParagraf, LineBreakInsideBracketsIsNoToken) {
  const std::string govde = "<w:p><w:r><w:t>[a\nb]</w:t></w:r></w:p>";
  const Birlesmis sonuc = Birlestir(govde, Degerler({{u"a\nb", u"x"}}), true);
  EXPECT_FALSE(sonuc.degisti);
  EXPECT_EQ(sonuc.govde, govde);
}

TEST(DocxBirlestiriciParagraf, OnlyTheInnerBracketPairIsAToken) {
  EXPECT_EQ(Birlestir(Paragraf({"[a[b]"}), Degerler({{u"b", u"X"}, {u"a[b", u"Y"}})).govde,
            "<w:p><w:r><w:t xml:space=\"preserve\">[aX</w:t></w:r></w:p>");
}

TEST(DocxBirlestiriciParagraf, UnknownFieldIsListedAndKeptUnlessRemoved) {
  const Birlesmis kalir = Birlestir(Paragraf({"Not: [Xyz]."}), AlanVerisi(), false);
  EXPECT_FALSE(kalir.degisti);
  EXPECT_EQ(kalir.govde, Paragraf({"Not: [Xyz]."}));
  EXPECT_EQ(kalir.eksik, u"Xyz");

  const Birlesmis silinir = Birlestir(Paragraf({"Not: [Xyz]."}), AlanVerisi(), true);
  EXPECT_TRUE(silinir.degisti);
  EXPECT_EQ(silinir.govde, "<w:p><w:r><w:t xml:space=\"preserve\">Not: .</w:t></w:r></w:p>");
  EXPECT_EQ(silinir.eksik, u"Xyz");
}

TEST(DocxBirlestiriciParagraf, StampFieldsMayBeAbsent) {
  for (const char* ad : {"Musteri.KAŞE", "Firma.Kaşe", "KASE", "kase"}) {
    const Birlesmis sonuc = Birlestir(Paragraf({std::string("[") + ad + "]"}), AlanVerisi(), false);
    EXPECT_EQ(sonuc.govde, "<w:p><w:r><w:t xml:space=\"preserve\"/></w:r></w:p>") << ad;
    EXPECT_EQ(sonuc.eksik, u"") << ad;
  }
  const Birlesmis kaseler = Birlestir(Paragraf({"[Kaşeler]"}), AlanVerisi(), false);
  EXPECT_EQ(kaseler.govde, Paragraf({"[Kaşeler]"}));
  EXPECT_EQ(kaseler.eksik, u"Kaşeler");
}

TEST(DocxBirlestiriciParagraf, SizeSuffixLooksUpTheBareName) {
  const Birlesmis tutar = Birlestir(Paragraf({"[Tutar: 5]"}), Degerler({{u"Tutar", u"1.250,00"}}));
  EXPECT_EQ(tutar.govde, "<w:p><w:r><w:t xml:space=\"preserve\">1.250,00</w:t></w:r></w:p>");

  // A width below one EMU is no size: the whole text is the name.
  const Birlesmis sifir = Birlestir(Paragraf({"[Logo: 0]"}), Degerler({{u"Logo", u"yanlış"}}));
  EXPECT_EQ(sifir.eksik, u"Logo: 0");
  EXPECT_EQ(Birlestir(Paragraf({"[Logo: 0]"}), Degerler({{u"Logo: 0", u"doğru"}})).govde,
            "<w:p><w:r><w:t xml:space=\"preserve\">doğru</w:t></w:r></w:p>");

  // A missing field with a size is listed by its bare name.
  EXPECT_EQ(Birlestir(Paragraf({"[Logo: 4x3 cm]"}), AlanVerisi()).eksik, u"Logo");
}

TEST(DocxBirlestiriciParagraf, ValuesAreWrittenAsTextNotMergedAgain) {
  EXPECT_EQ(Birlestir(Paragraf({"[A]"}), Degerler({{u"A", u"[B]"}, {u"B", u"x"}})).govde,
            "<w:p><w:r><w:t xml:space=\"preserve\">[B]</w:t></w:r></w:p>");
}

TEST(DocxBirlestiriciParagraf, DataCannotForgePictureMarkers) {
  const Birlesmis sonuc = Birlestir(Paragraf({"a[A]b"}), Degerler({{u"A", u"\uFFF90\uFFFB|\uFFF9x|\uFFFB"}}));
  EXPECT_EQ(sonuc.govde, "<w:p><w:r><w:t xml:space=\"preserve\">a0|x|b</w:t></w:r></w:p>");
}

TEST(DocxBirlestiriciParagraf, TextBoxParagraphsKeepTheirOwnText) {
  // Joined with the outer paragraph, "[Ad" and "soyad]" would make a token.
  const std::string govde =
      "<w:p><w:r><w:t>[Ad</w:t></w:r><w:r><w:pict><w:txbxContent><w:p><w:r><w:t>soyad]</w:t></w:r></w:p>"
      "</w:txbxContent></w:pict></w:r><w:r><w:t>[B]</w:t></w:r></w:p>";
  const Birlesmis sonuc = Birlestir(govde, Degerler({{u"Adsoyad", u"x"}, {u"B", u"y"}}));
  EXPECT_EQ(
      sonuc.govde,
      "<w:p><w:r><w:t>[Ad</w:t></w:r><w:r><w:pict><w:txbxContent><w:p><w:r><w:t>soyad]</w:t></w:r></w:p>"
      "</w:txbxContent></w:pict></w:r><w:r><w:t xml:space=\"preserve\">y</w:t></w:r></w:p>");
}

TEST(DocxBirlestiriciParagraf, AMalformedTextElementWithChildrenIsLeftAlone) {
  // Writing a value into it would drop the paragraph nested inside.
  const std::string govde = "<w:p><w:r><w:t>[A]<w:p><w:r><w:t>[B]</w:t></w:r></w:p></w:t></w:r></w:p>";
  EXPECT_EQ(Birlestir(govde, Degerler({{u"A", u"x"}, {u"B", u"y"}})).govde,
            "<w:p><w:r><w:t>[A]<w:p><w:r><w:t xml:space=\"preserve\">y</w:t></w:r></w:p></w:t></w:r></w:p>");
}

}  // namespace
}  // namespace marlune::report
