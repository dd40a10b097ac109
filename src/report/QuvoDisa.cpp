/*
 * Runs the host's calls against one lock-guarded state: the last error text, the missing field
 * names and the delete-unknown flag. A PDF call decodes its arguments, hands them to PdfRapor and
 * turns whatever is thrown into a status code plus a stored text, which the host fetches with a
 * later call. Texts going out pass through Yaz, which takes no lock itself, so callers may hold
 * it.
 */
#include "report/QuvoDisa.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/text/Windows1254.h"
#include "report/AlanVerisi.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"

namespace marlune::report {
namespace {

constexpr int kDigerHata = -9;

// Created on first use and kept for the life of the process; touched only
// under the lock.
struct Durum {
  std::mutex kilit;
  std::u16string sonHata;
  EksikAlanlar eksikAlanlar;
  bool bilinmeyeniSil = false;
};

Durum& GetDurum() {
  static Durum durum;
  return durum;
}

std::u16string HataMetniOf(const std::exception& hata) {
  return core::text::Utf8ToUtf16(std::string(core::KindNameOf(hata)) + ": " + hata.what());
}

}  // namespace

std::string QuvoDisa::Ascii(const char* metin) {
  if (metin == nullptr) return {};
  std::string out(metin);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) > 0x7F) c = '?';
  }
  return out;
}

std::u16string QuvoDisa::Metin(const char* metin) {
  if (metin == nullptr) return {};
  return core::text::DecodeWindows1254(metin);
}

int QuvoDisa::Yaz(std::u16string_view metin, char* tampon, int boyut) noexcept {
  std::string baytlar;
  try {
    baytlar = core::text::EncodeWindows1254(metin);
  } catch (...) {
    // Out of memory while encoding: report nothing rather than escape.
    if (tampon != nullptr && boyut > 0) tampon[0] = '\0';
    return 0;
  }
  // Clamped before the cast, so a length beyond the int range cannot turn negative.
  const int uzunluk = static_cast<int>(std::min<std::size_t>(baytlar.size(), 0x7FFFFFFF));
  if (tampon != nullptr && boyut > 0) {
    // One byte is reserved for the NUL: eight bytes into a buffer of 5 copy 4, put the NUL at
    // index 4 and return 8. A result of boyut or more therefore tells the host that the text was
    // cut.
    const int kopya = std::min(boyut - 1, uzunluk);
    std::memcpy(tampon, baytlar.data(), static_cast<std::size_t>(kopya));
    tampon[kopya] = '\0';
  }
  return uzunluk;
}

int QuvoDisa::PdfOlustur(const char* sablon, const char* veri, const char* pdfYolu) noexcept {
  Durum& durum = GetDurum();
  std::lock_guard<std::mutex> kilit(durum.kilit);
  try {
    // Cleared at the start, not at the end, so names gathered before a failure can still be read
    // after it.
    durum.eksikAlanlar.Temizle();
    const std::string paket = PdfRapor::Base64Coz(Ascii(sablon));
    // Must outlive veriMetni, which may be a view into it.
    std::string cozulen;
    const std::string_view veriMetni =
        veri == nullptr ? std::string_view() : AlanVerisi::BaytlariCoz(veri, cozulen);
    const std::u16string yol = Metin(pdfYolu);
    PdfRapor::Olustur(paket, veriMetni, durum.eksikAlanlar, durum.bilinmeyeniSil, yol);
    durum.sonHata.clear();
    return 0;
  } catch (const RaporHatasi& hata) {
    try {
      durum.sonHata = core::text::Utf8ToUtf16(hata.what());
    } catch (...) {
      // Converting the text can itself throw, and an exception leaving this noexcept function
      // would end the process; the status code is still returned, with an empty text.
      durum.sonHata.clear();
    }
    return hata.Kod();
  } catch (const std::exception& hata) {
    try {
      durum.sonHata = HataMetniOf(hata);
    } catch (...) {
      durum.sonHata.clear();
    }
    return kDigerHata;
  } catch (...) {
    durum.sonHata = u"Exception: Unknown failure.";
    return kDigerHata;
  }
}

int QuvoDisa::HataMetni(char* tampon, int boyut) noexcept {
  Durum& durum = GetDurum();
  std::lock_guard<std::mutex> kilit(durum.kilit);
  // Reading does not clear the text, so a host can ask for the length with a null buffer first and
  // then call again.
  return Yaz(durum.sonHata, tampon, boyut);
}

int QuvoDisa::EksikAlanlariYaz(char* tampon, int boyut) noexcept {
  Durum& durum = GetDurum();
  std::lock_guard<std::mutex> kilit(durum.kilit);
  try {
    return Yaz(durum.eksikAlanlar.Birlesik(), tampon, boyut);
  } catch (...) {
    return Yaz(u"", tampon, boyut);
  }
}

int QuvoDisa::BilinmeyeniSil(int bayrak) noexcept {
  Durum& durum = GetDurum();
  std::lock_guard<std::mutex> kilit(durum.kilit);
  // Stays in force for later PDF calls until it is set again.
  durum.bilinmeyeniSil = bayrak != 0;
  return 0;
}

std::u16string QuvoDisa::SurumMetni() {
  return u"Marlune " + core::text::Utf8ToUtf16(MARLUNE_VERSION_TEXT) + u" (PDF: Vantrelox, Office gerekmez)";
}

int QuvoDisa::Surum(char* tampon, int boyut) noexcept {
  try {
    return Yaz(SurumMetni(), tampon, boyut);
  } catch (...) {
    return Yaz(u"", tampon, boyut);
  }
}

}  // namespace marlune::report
