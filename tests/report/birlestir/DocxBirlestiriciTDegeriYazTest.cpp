#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../DocxBirlestiriciTestOrtami.h"
#include "core/Errors.h"
#include "core/text/Utf.h"

namespace marlune::report {
namespace {

using birlestirtest::ParcaOrtami;

// Writes the text into the only w:t of the body and returns the body.
std::string Yaz(const std::string& govde, std::u16string_view metin) {
  ParcaOrtami parca(govde);
  DocxBirlestirici::TDegeriYaz(parca.Govde().select_node(".//w:t").node(), std::u16string(metin),
                               parca.Depo());
  return parca.GovdeXml();
}

std::string Calistirma(const std::string& icerik) {
  return "<w:p><w:r><w:rPr><w:b/></w:rPr>" + icerik + "</w:r></w:p>";
}
std::string T(const std::string& metin) {
  return "<w:t xml:space=\"preserve\">" + metin + "</w:t>";
}

TEST(DocxBirlestiriciTDegeriYaz, SplitsBreaksAndTabsIntoRunContent) {
  struct Durum {
    std::u16string metin;
    std::string icerik;
  };
  const Durum durumlar[] = {
      {u"a\nb", T("a") + "<w:br/>" + T("b")},
      {u"a\r\nb", T("a") + "<w:br/>" + T("b")},
      {u"a\rb", T("a") + "<w:br/>" + T("b")},
      {u"\n", "<w:br/>"},
      {u"\r\n\r\n", "<w:br/><w:br/>"},
      {u"", "<w:t xml:space=\"preserve\"/>"},
      {u"Ad\tSoyad", T("Ad") + "<w:tab/>" + T("Soyad")},
      {u"  iki  boşluk  ", T("  iki  boşluk  ")},
      {u"\uFFF9x\uFFFB", T("\xEF\xBF\xB9x\xEF\xBF\xBB")},
      {u"\uFFF9\uFFFB\n", T("\xEF\xBF\xB9\xEF\xBF\xBB") + "<w:br/>"},
      // Beyond 32 bits the number is no picture index.
      {u"\uFFF999999999999\uFFFB", T("\xEF\xBF\xB9"
                                     "99999999999\xEF\xBF\xBB")},
  };
  for (const Durum& durum : durumlar) {
    EXPECT_EQ(Yaz(Calistirma("<w:t>[A]</w:t>"), durum.metin), Calistirma(durum.icerik))
        << core::text::Utf16ToUtf8(durum.metin);
  }
}

TEST(DocxBirlestiriciTDegeriYaz, KeepsTheNodeAndItsAttributesWhenNoSplitIsNeeded) {
  EXPECT_EQ(Yaz(Calistirma("<w:t w:id=\"7\">[A]</w:t>"), u"x"),
            Calistirma("<w:t w:id=\"7\" xml:space=\"preserve\">x</w:t>"));
}

TEST(DocxBirlestiriciTDegeriYaz, OutsideARunBreaksBecomeBlanksAndMarkersVanish) {
  EXPECT_EQ(Yaz("<w:p><w:t>[A]</w:t></w:p>", u"a\r\nb\tc\uFFF912\uFFFBd"),
            "<w:p><w:t xml:space=\"preserve\">a b cd</w:t></w:p>");
}

TEST(DocxBirlestiriciTDegeriYaz, AMarkerForAPictureThePartLacksIsAnIndexError) {
  for (const std::u16string metin : {u"a\uFFF90\uFFFBb", u"\uFFF9 +1 \uFFFB", u"\uFFF9-1\uFFFB"}) {
    ParcaOrtami parca(Calistirma("<w:t>[A]</w:t>"));
    EXPECT_THROW(
        DocxBirlestirici::TDegeriYaz(parca.Govde().select_node(".//w:t").node(), metin, parca.Depo()),
        core::ArgumentOutOfRangeError);
  }
}

TEST(DocxBirlestiriciTDegeriYaz, NewElementsTakeThePrefixOfThePart) {
  const std::string belge =
      "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><body>"
      "<p><r><t>[A]</t></r></p></body></document>";
  core::xml::XmlPart parca = core::xml::XmlPart::Parse(belge);
  ParcaOrtami ortam("");
  DocxBirlestirici::TDegeriYaz(parca.Root().select_node(".//t").node(), u"a\nb", ortam.Depo());
  EXPECT_NE(parca.Serialize().find(
                "<p><r><t xml:space=\"preserve\">a</t><br/><t xml:space=\"preserve\">b</t></r></p>"),
            std::string::npos);
}

TEST(DocxBirlestiriciDugum, FindsTheNodeHoldingAnOffset) {
  // Nodes "abc", "", "de", "fghi" joined.
  const std::vector<std::size_t> baslangic = {0, 3, 3, 5};
  const std::vector<std::size_t> uzunluk = {3, 0, 2, 4};
  const std::pair<std::size_t, std::size_t> durumlar[] = {{0, 0}, {2, 0}, {3, 2}, {4, 2},
                                                          {5, 3}, {8, 3}, {9, 3}, {50, 3}};
  for (const auto& [konum, dugum] : durumlar) {
    EXPECT_EQ(DocxBirlestirici::Dugum(baslangic, uzunluk, konum), dugum) << konum;
  }
  const std::vector<std::size_t> tekBaslangic = {0};
  const std::vector<std::size_t> tekUzunluk = {0};
  EXPECT_EQ(DocxBirlestirici::Dugum(tekBaslangic, tekUzunluk, 0), 0u);
}

}  // namespace
}  // namespace marlune::report
