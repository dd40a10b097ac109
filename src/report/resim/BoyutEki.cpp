#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "report/birlestir/Desen.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {
namespace {

constexpr double kEmuSantimetre = 360000;
constexpr double kEmuMilimetre = 36000;
constexpr double kEmuInc = 914400;

// Digits are ASCII only: a number in other digits would pass a Unicode \d
// and then fail to parse, so it is no size at all.
const Desen& BoyutDeseni() {
  static const Desen desen(
      R"(^([^:]+?)\s*:\s*([0-9]+(?:[.,][0-9]+)?)\s*(?:[x×*]\s*([0-9]+(?:[.,][0-9]+)?))?\s*(cm|mm|in|inç|inc)?$)",
      PCRE2_CASELESS | PCRE2_UCP);
  return desen;
}

// A decimal with "." or "," as the separator.
double Sayi(std::string metin) {
  for (char& c : metin) {
    if (c == ',') c = '.';
  }
  double deger = 0;
  const auto [son, hata] = std::from_chars(metin.data(), metin.data() + metin.size(), deger);
  if (hata == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
  return deger;
}

// Truncated toward zero, saturating at the 64-bit limit.
std::int64_t Emu(double deger) {
  if (deger >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(deger);
}

}  // namespace

BoyutEkiSonucu BoyutEki(std::u16string_view belirtec) {
  if (belirtec.find(u':') == std::u16string_view::npos) return {};
  const std::string utf8 = core::text::Utf16ToUtf8(belirtec);
  DesenEslesmesi eslesme(BoyutDeseni());
  if (!eslesme.Ara(utf8, 0)) return {};
  const auto grup = [&](int i) { return utf8.substr(eslesme.Bas(i), eslesme.Son(i) - eslesme.Bas(i)); };

  double carpan = kEmuSantimetre;
  if (eslesme.Var(4)) {
    const char ilk = grup(4)[0];
    if (ilk == 'm' || ilk == 'M') carpan = kEmuMilimetre;
    if (ilk == 'i' || ilk == 'I') carpan = kEmuInc;
  }
  const std::int64_t genislik = Emu(Sayi(grup(2)) * carpan);
  if (genislik < 1) return {};
  BoyutEkiSonucu sonuc;
  sonuc.Bulundu = true;
  sonuc.Genislik = genislik;
  sonuc.Yukseklik = eslesme.Var(3) ? Emu(Sayi(grup(3)) * carpan) : 0;
  sonuc.Ad = std::u16string(core::text::Trim(core::text::Utf8ToUtf16(grup(1))));
  return sonuc;
}

}  // namespace marlune::report::ResimAlani
