/*
 * Checks three static functions of ResimAlani with tables of inputs and expected results: whether
 * the last part of a field name is the stamp word and makes the field optional, how a size written
 * after a colon becomes EMU, and whether a text has the form of a picture path. The rows don't
 * depend on each other, and a failed row prints its input in UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/Utf.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report {
namespace resim_alani_test {
namespace {

std::string Utf8(std::u16string_view metin) {
  return core::text::Utf16ToUtf8(metin);
}

TEST(ResimAlani, StampFieldsAreOptional) {
  // The part after the last dot decides, trimmed and without regard to case: "A.B. kase " matches,
  // while "Kaşeler" is a longer word and "Kaşe.Yol" ends in another part.
  const std::pair<std::u16string_view, bool> durumlar[] = {
      {u"Firma.Kaşe", true},   {u"KASE", true},       {u"kaşe", true},
      {u"Musteri.KAŞE", true}, {u"A.B. kase ", true}, {u"Kaşeler", false},
      {u"Kaşe.Yol", false},    {u"Firma", false},     {u"", false},
  };
  for (const auto& [ad, istegeBagli] : durumlar)
    EXPECT_EQ(ResimAlani::IstegeBagliMi(ad), istegeBagli) << Utf8(ad);
}

TEST(ResimAlani, SizeSuffix) {
  struct Durum {
    std::u16string_view belirtec;
    bool bulundu;
    std::int64_t genislik;
    std::int64_t yukseklik;
    std::u16string_view ad;
  };
  // A number without a unit is in centimetres of 360,000 EMU, so 4 gives 1,440,000; an inch is
  // 914,400, so 2,5 in gives 2,286,000. A height of 0 stands for none, even when "4x0" spells it
  // out.
  const Durum durumlar[] = {
      {u"Logo: 4", true, 1440000, 0, u"Logo"},
      {u"Logo : 2,5 x 1,5 in", true, 2286000, 1371600, u"Logo"},
      {u"Kaşe:30x20mm", true, 1080000, 720000, u"Kaşe"},
      {u"Logo: 4x0", true, 1440000, 0, u"Logo"},
      {u"Logo: 3×2 CM", true, 1080000, 720000, u"Logo"},
      {u"Logo: 1*1 İnç", false, 0, 0, u""},  // only i and I match "in"
      {u"Logo: 1*1 inç", true, 914400, 914400, u"Logo"},
      {u"Logo: 1 INC", true, 914400, 0, u"Logo"},
      {u" Firma Logosu :1.5", true, 540000, 0, u"Firma Logosu"},
      {u"Logo: 0.000003", true, 1, 0, u"Logo"},
      {u"Logo: 0.000002", false, 0, 0, u""},  // below one EMU
      {u"Logo: 0", false, 0, 0, u""},
      {u"Logo: 99999999999999999999", true, INT64_MAX, 0, u"Logo"},
      {u"Logo: 4 px", false, 0, 0, u""},
      {u"Logo: ٤", false, 0, 0, u""},  // digits are ASCII digits
      {u"Logo: 4 cm: 5", false, 0, 0, u""},
      {u": 4", false, 0, 0, u""},
      {u"Logo", false, 0, 0, u""},
  };
  for (const Durum& durum : durumlar) {
    const ResimAlani::BoyutEkiSonucu sonuc = ResimAlani::BoyutEki(durum.belirtec);
    EXPECT_EQ(sonuc.Bulundu, durum.bulundu) << Utf8(durum.belirtec);
    EXPECT_EQ(sonuc.Genislik, durum.genislik) << Utf8(durum.belirtec);
    EXPECT_EQ(sonuc.Yukseklik, durum.yukseklik) << Utf8(durum.belirtec);
    EXPECT_EQ(sonuc.Ad, durum.ad) << Utf8(durum.belirtec);
  }
}

TEST(ResimAlani, PathForm) {
  // 1,020 letters and ".png" make 1,024 characters, the longest text accepted here; one more
  // letter in front is refused.
  const std::u16string uzun1024 = std::u16string(1020, u'a') + u".png";
  const std::pair<std::u16string, bool> durumlar[] = {
      {u"C:\\Resimler\\logo.png", true},
      {u"  \"C:\\Resimler\\LOGO.JPEG\"  ", true},
      {u"\"\"logo.Gif", true},
      {u"imza.bmp\"", true},
      {u"logo.jpg ", true},
      {u"C:\\Resim\nler\\logo.png", false},
      {u"\"logo.png\nx\"", false},
      {u"logo.png.txt", false},
      {u"logo.tiff", false},
      {u".png", true},
      {u"   ", false},
      {u"", false},
      {uzun1024, true},
      {u"a" + uzun1024, false},
  };
  for (const auto& [deger, yol] : durumlar) EXPECT_EQ(ResimAlani::DosyaYoluMu(deger), yol) << Utf8(deger);
}

}  // namespace
}  // namespace resim_alani_test
}  // namespace marlune::report
