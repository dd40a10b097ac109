#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/zip/ZipUpdateArchive.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {
namespace {

// Shorter values cannot hold a picture worth showing, so they are never
// tried as base64.
constexpr std::size_t kEnKisaBase64 = 24;

// A file larger than a package entry may be could never reach the document.
constexpr std::uintmax_t kEnBuyukDosya =
    static_cast<std::uintmax_t>(core::zip::ZipUpdateArchive::kMaxEntryBytes);

std::u16string_view TirnaksizYol(std::u16string_view deger) {
  std::u16string_view yol = core::text::Trim(deger);
  if (!yol.empty() && (yol.front() == u'"' || yol.back() == u'"')) {
    while (!yol.empty() && yol.front() == u'"') yol.remove_prefix(1);
    while (!yol.empty() && yol.back() == u'"') yol.remove_suffix(1);
  }
  return yol;
}

// The bytes of a picture file; none when it is missing or cannot be read.
// Only regular files count: a device or a pipe has no end to read to.
std::optional<std::string> DosyaOku(std::u16string_view yol) {
  // A NUL would cut the name short and name another file.
  if (yol.find(u'\0') != std::u16string_view::npos) return std::nullopt;
  const std::string utf8 = core::text::Utf16ToUtf8(yol);
  std::error_code hata;
  const std::filesystem::path tam =
      std::filesystem::absolute(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())), hata);
  if (hata || !std::filesystem::is_regular_file(tam, hata) || hata) return std::nullopt;
  const std::uintmax_t boy = std::filesystem::file_size(tam, hata);
  if (hata || boy > kEnBuyukDosya) return std::nullopt;
  std::ifstream dosya(tam, std::ios::binary);
  if (!dosya) return std::nullopt;
  std::string bayt(static_cast<std::size_t>(boy), '\0');
  dosya.read(bayt.data(), static_cast<std::streamsize>(bayt.size()));
  if (static_cast<std::uintmax_t>(dosya.gcount()) != boy ||
      dosya.peek() != std::ifstream::traits_type::eof()) {
    return std::nullopt;
  }
  return bayt;
}

bool DataUriMi(std::u16string_view metin) {
  if (metin.size() <= 4 || metin.substr(4, 1) != u":") return false;
  constexpr std::u16string_view kData = u"data";
  for (std::size_t i = 0; i < kData.size(); ++i) {
    const char16_t c = metin[i] >= u'A' && metin[i] <= u'Z' ? static_cast<char16_t>(metin[i] + 32) : metin[i];
    if (c != kData[i]) return false;
  }
  return true;
}

bool Base64Imzali(std::u16string_view metin) {
  for (std::u16string_view imza : {u"iVBORw0KGgo", u"/9j/", u"R0lGOD", u"Qk"}) {
    if (metin.starts_with(imza)) return true;
  }
  return false;
}

// The standard base64 text of a value: white space dropped, the URL-safe
// letters mapped, the padding restored; none for any other character.
std::optional<std::string> Base64Metni(std::u16string_view metin) {
  std::string sonuc;
  sonuc.reserve(metin.size() + 3);
  for (const char16_t c : metin) {
    if (core::text::IsWhiteSpace(c)) continue;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' ||
        c == u'/' || c == u'=') {
      sonuc.push_back(static_cast<char>(c));
    } else if (c == u'-') {
      sonuc.push_back('+');
    } else if (c == u'_') {
      sonuc.push_back('/');
    } else {
      return std::nullopt;
    }
  }
  while (sonuc.size() % 4 != 0) sonuc.push_back('=');
  return sonuc;
}

}  // namespace

Tanima Cozumle(std::u16string_view deger) {
  if (DosyaYoluMu(deger)) {
    std::optional<std::string> bayt = DosyaOku(TirnaksizYol(deger));
    if (!bayt) return {};
    return Incele(std::move(*bayt));
  }
  if (deger.size() < kEnKisaBase64) return {};
  std::u16string_view metin = core::text::Trim(deger);
  if (DataUriMi(metin)) {
    const std::size_t virgul = metin.find(u',');
    if (virgul == std::u16string_view::npos) return {};
    metin.remove_prefix(virgul + 1);
  }
  if (!Base64Imzali(metin)) return {};
  const std::optional<std::string> base64 = Base64Metni(metin);
  if (!base64) return {};
  std::optional<std::string> bayt = core::text::DecodeBase64(*base64);
  if (!bayt) return {};
  return Incele(std::move(*bayt));
}

std::optional<Resim> Coz(std::u16string_view deger) {
  return Cozumle(deger).Bulunan;
}

}  // namespace marlune::report::ResimAlani
