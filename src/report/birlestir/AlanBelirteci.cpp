#include "report/birlestir/AlanBelirteci.h"

#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "report/birlestir/Desen.h"

namespace marlune::report {
namespace {

constexpr std::size_t kEnUzunAd = 128;

// UTF-16 units of well-formed UTF-8: one per code point, two for those
// beyond the Basic Multilingual Plane.
std::size_t Utf16Uzunlugu(std::string_view utf8) {
  std::size_t birim = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++birim;
    if (c >= 0xF0) ++birim;
  }
  return birim;
}

}  // namespace

std::vector<AlanBelirteci> AlanBelirtecleri(std::u16string_view metin) {
  std::vector<AlanBelirteci> sonuc;
  if (metin.find(u'[') == std::u16string_view::npos) return sonuc;

  // The pattern counts code points; the limit counts UTF-16 units, so a
  // candidate is measured again below. The conversion back from UTF-16 keeps
  // the offsets exact: a lone surrogate becomes one U+FFFD, one unit as well.
  static const Desen desen(R"(\[([^\[\]\r\n]{1,128})\])", 0);
  const std::string utf8 = core::text::Utf16ToUtf8(metin);
  DesenEslesmesi eslesme(desen);

  std::size_t arama = 0;
  std::size_t sayilanBayt = 0;
  std::size_t sayilanBirim = 0;
  while (arama < utf8.size() && eslesme.Ara(utf8, arama)) {
    const std::size_t bas = eslesme.Bas(0);
    const std::size_t adBayt = eslesme.Son(1) - eslesme.Bas(1);
    const std::size_t adBirim = Utf16Uzunlugu(std::string_view(utf8).substr(eslesme.Bas(1), adBayt));
    if (adBirim > kEnUzunAd) {
      // No token begins at this "["; the next one may.
      arama = bas + 1;
      continue;
    }
    sayilanBirim += Utf16Uzunlugu(std::string_view(utf8).substr(sayilanBayt, bas - sayilanBayt));
    sayilanBayt = bas;
    const std::size_t bas16 = sayilanBirim;
    sonuc.push_back(
        {bas16, bas16 + adBirim + 2, std::u16string(core::text::Trim(metin.substr(bas16 + 1, adBirim)))});
    arama = eslesme.Son(0);
  }
  return sonuc;
}

}  // namespace marlune::report
