#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/images/OfficeImageInfo.h"
#include "core/images/OfficeImageReader.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {
namespace {

constexpr double kVarsayilanDpi = 96;
constexpr double kMetreBasinaInc = 0.0254;
constexpr double kSantimetreBasinaInc = 2.54;

// Big- and little-endian reads of header fields. Callers make sure a field
// lies within the bytes (a format's least length, or Sigar); one that does
// not means the bytes are no picture.
class Baytlar {
 public:
  explicit Baytlar(std::string_view bayt) : bayt_(bayt) {}

  std::size_t Boy() const { return bayt_.size(); }
  bool Sigar(std::size_t konum, std::size_t uzunluk) const {
    return konum <= bayt_.size() && uzunluk <= bayt_.size() - konum;
  }
  std::uint8_t U8(std::size_t konum) const { return static_cast<std::uint8_t>(bayt_[konum]); }
  std::uint16_t U16Be(std::size_t k) const { return static_cast<std::uint16_t>(U8(k) << 8 | U8(k + 1)); }
  std::uint16_t U16Le(std::size_t k) const { return static_cast<std::uint16_t>(U8(k) | U8(k + 1) << 8); }
  std::uint32_t U32Be(std::size_t k) const {
    return std::uint32_t{U8(k)} << 24 | std::uint32_t{U8(k + 1)} << 16 | std::uint32_t{U8(k + 2)} << 8 |
           U8(k + 3);
  }
  std::uint32_t U32Le(std::size_t k) const {
    return std::uint32_t{U8(k + 3)} << 24 | std::uint32_t{U8(k + 2)} << 16 | std::uint32_t{U8(k + 1)} << 8 |
           U8(k);
  }
  std::int32_t I32Be(std::size_t k) const { return static_cast<std::int32_t>(U32Be(k)); }
  std::int32_t I32Le(std::size_t k) const { return static_cast<std::int32_t>(U32Le(k)); }
  std::string_view Metin(std::size_t k, std::size_t n) const { return bayt_.substr(k, n); }

 private:
  std::string_view bayt_;
};

// Sides as the header holds them, read unsigned: a damaged header names a
// huge size, never a negative one.
struct Baslik {
  std::uint32_t genislik = 0;
  std::uint32_t yukseklik = 0;
  double dpiX = kVarsayilanDpi;
  double dpiY = kVarsayilanDpi;
};

// Chunk headers up to the first image data; only a pHYs in metres counts.
std::optional<Baslik> PngBasligi(const Baytlar& b) {
  Baslik baslik{b.U32Be(16), b.U32Be(20)};
  std::uint64_t konum = 8;
  while (konum + 12 <= b.Boy()) {
    const std::int32_t uzunluk = b.I32Be(konum);
    if (uzunluk < 0) break;
    const std::string_view tur = b.Metin(konum + 4, 4);
    if (tur == "pHYs" && uzunluk >= 9) {
      if (!b.Sigar(konum + 8, 9)) return std::nullopt;
      if (b.U8(konum + 16) == 1) {
        baslik.dpiX = kMetreBasinaInc * b.U32Be(konum + 8);
        baslik.dpiY = kMetreBasinaInc * b.U32Be(konum + 12);
        break;
      }
    }
    if (tur == "IDAT" || tur == "IEND") break;
    konum += 12 + static_cast<std::uint64_t>(uzunluk);
  }
  return baslik;
}

bool CerceveBasligi(std::uint8_t isaret) {
  return isaret >= 0xC0 && isaret <= 0xCF && isaret != 0xC4 && isaret != 0xC8 && isaret != 0xCC;
}

// Marker segments up to the first frame header; a JFIF header on the way
// gives the resolution. No frame header leaves the size 0 x 0.
std::optional<Baslik> JpegBasligi(const Baytlar& b) {
  Baslik baslik;
  std::uint64_t i = 2;
  while (i + 9 < b.Boy()) {
    if (b.U8(i) != 0xFF) {
      ++i;
      continue;
    }
    const std::uint8_t isaret = b.U8(i + 1);
    if (isaret == 0x01 || (isaret >= 0xD0 && isaret <= 0xD8)) {
      i += 2;
      continue;
    }
    const std::uint16_t uzunluk = b.U16Be(i + 2);
    if (isaret == 0xE0 && uzunluk >= 14 && b.Metin(i + 4, 4) == "JFIF") {
      if (!b.Sigar(i + 11, 5)) return std::nullopt;
      const std::uint8_t birim = b.U8(i + 11);
      const std::uint16_t x = b.U16Be(i + 12);
      const std::uint16_t y = b.U16Be(i + 14);
      if (x > 0 && y > 0) {
        if (birim == 1) {
          baslik.dpiX = x;
          baslik.dpiY = y;
        } else if (birim == 2) {
          baslik.dpiX = x * kSantimetreBasinaInc;
          baslik.dpiY = y * kSantimetreBasinaInc;
        }
      }
    }
    if (CerceveBasligi(isaret)) {
      baslik.yukseklik = b.U16Be(i + 5);
      baslik.genislik = b.U16Be(i + 7);
      break;
    }
    i += 2 + std::uint64_t{uzunluk};
  }
  return baslik;
}

// A JPEG whose EXIF orientation turns it a quarter (5 to 8) is shown with
// its sides exchanged, so it is sized that way.
void DonukJpegiCevir(std::string_view bayt, Baslik& baslik) {
  const auto* veri = reinterpret_cast<const std::uint8_t*>(bayt.data());
  std::int32_t yon = 1;
  if (!core::images::OfficeImageOrientationNormalizer::TryReadJpeg({veri, bayt.size()}, {}, yon) || yon < 5)
    return;
  std::swap(baslik.genislik, baslik.yukseklik);
  std::swap(baslik.dpiX, baslik.dpiY);
}

double BmpDpi(std::int32_t metreBasinaPiksel) {
  return metreBasinaPiksel > 0 ? metreBasinaPiksel * kMetreBasinaInc : kVarsayilanDpi;
}

// The oldest (12-byte) header keeps its size in 16-bit fields and has no
// resolution; the later ones hold 32-bit sizes, a negative height for rows
// stored top-down, and pixels per metre.
std::optional<Baslik> BmpBasligi(const Baytlar& b) {
  if (b.U32Le(14) == 12) return Baslik{b.U16Le(18), b.U16Le(20)};
  const std::int32_t yukseklik = b.I32Le(22);
  // A top-down bitmap stores its height negated; the most negative value has no size.
  if (yukseklik == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
  return Baslik{b.U32Le(18), static_cast<std::uint32_t>(std::abs(yukseklik)), BmpDpi(b.I32Le(38)),
                BmpDpi(b.I32Le(42))};
}

struct Bicim {
  const char* uzanti;
  const char* icerik;
  const char* ad;
  std::optional<Baslik> baslik;
};

// The header of the format the first bytes name; no format when they name none.
std::optional<Bicim> BicimOku(const Baytlar& b) {
  if (b.Boy() >= 25 && b.Metin(0, 4) == "\x89PNG") return Bicim{"png", "image/png", "PNG", PngBasligi(b)};
  if (b.Boy() >= 5 && b.U8(0) == 0xFF && b.U8(1) == 0xD8) {
    std::optional<Baslik> baslik = JpegBasligi(b);
    if (baslik) DonukJpegiCevir(b.Metin(0, b.Boy()), *baslik);
    return Bicim{"jpeg", "image/jpeg", "JPEG", baslik};
  }
  if (b.Boy() >= 11 && b.Metin(0, 3) == "GIF")
    return Bicim{"gif", "image/gif", "GIF", Baslik{b.U16Le(6), b.U16Le(8)}};
  if (b.Boy() >= 55 && b.Metin(0, 2) == "BM") return Bicim{"bmp", "image/bmp", "BMP", BmpBasligi(b)};
  return std::nullopt;
}

// A side beyond the signed range is far beyond the limits; it stays so.
std::int32_t IsaretliKenar(std::uint32_t kenar) {
  return static_cast<std::int32_t>(std::min<std::uint32_t>(kenar, std::numeric_limits<std::int32_t>::max()));
}

// A BMP is turned into PNG by the converter, which takes only what its
// decoder reads whole within the pixels it converts: anything else would be
// left out of the PDF, so the report does not count it as a picture.
std::optional<GosterilemeyenResim::Neden> CizilemeyenBmp(const Resim& resim) {
  if (std::int64_t{resim.PikselG} * resim.PikselY > pdf::PdfImagePreparation::kMaximumTranscodePixels)
    return GosterilemeyenResim::Neden::Donusturme;
  const core::images::ByteSpan bayt(reinterpret_cast<const std::uint8_t*>(resim.Bayt.data()),
                                    resim.Bayt.size());
  core::images::OfficeImageInfo bilgi;
  if (!core::images::OfficeImageReader::TryValidateContent(bayt, {}, {}, bilgi) ||
      bilgi.Format() != core::images::OfficeImageFormat::Bmp || bilgi.Width() != resim.PikselG ||
      bilgi.Height() != resim.PikselY)
    return GosterilemeyenResim::Neden::Okunamaz;
  return std::nullopt;
}

}  // namespace

Tanima Incele(std::string bayt) {
  const std::optional<Bicim> bicim = BicimOku(Baytlar(bayt));
  if (!bicim) return {};
  GosterilemeyenResim gosterilemeyen{bicim->ad};
  if (!bicim->baslik) return {std::nullopt, gosterilemeyen};
  gosterilemeyen.PikselG = bicim->baslik->genislik;
  gosterilemeyen.PikselY = bicim->baslik->yukseklik;
  Resim resim;
  resim.Bayt = std::move(bayt);
  resim.Uzanti = bicim->uzanti;
  resim.Icerik = bicim->icerik;
  resim.PikselG = IsaretliKenar(bicim->baslik->genislik);
  resim.PikselY = IsaretliKenar(bicim->baslik->yukseklik);
  resim.DpiX = bicim->baslik->dpiX;
  resim.DpiY = bicim->baslik->dpiY;
  std::optional<Resim> gecerli = Gecerli(std::move(resim));
  if (!gecerli) {
    if (gosterilemeyen.PikselG >= 1 && gosterilemeyen.PikselY >= 1)
      gosterilemeyen.Sebep = GosterilemeyenResim::Neden::CokBuyuk;
    return {std::nullopt, gosterilemeyen};
  }
  if (gecerli->Uzanti == std::string_view("bmp")) {
    if (const std::optional<GosterilemeyenResim::Neden> neden = CizilemeyenBmp(*gecerli)) {
      gosterilemeyen.Sebep = *neden;
      return {std::nullopt, gosterilemeyen};
    }
  }
  return {std::move(gecerli), std::nullopt};
}

std::optional<Resim> Tani(std::string bayt) {
  return Incele(std::move(bayt)).Bulunan;
}

}  // namespace marlune::report::ResimAlani
