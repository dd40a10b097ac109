// Every kind of BMP that identification admits reaches the PDF with its
// pixels: as a picture field value through the merge, and as a picture of
// the template.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/images/codecs/PnmCodec.h"
#include "core/text/Base64.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"

namespace marlune::report {
namespace {

namespace ts = testsupport;
namespace fx = testsupport::images;
using Rgba = std::array<std::uint8_t, 4>;

// Colours every depth holds exactly: each channel 0 or 255.
constexpr Rgba kRenkler[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},     {255, 255, 0, 255},
                             {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};

struct Cesit {
  const char* ad;
  int bit;
  int sikistirma;
  int baslik;
  bool yukaridanAsagi = false;
  std::vector<std::uint32_t> maskeler = {};  // bit fields of compressions 3 and 6
  bool alfa = false;                         // the pixels carry transparency
};

// A picture of 3 x 2 pixels, so that a row or column order mixed up shows.
struct Goruntu {
  int g = 3, y = 2;
  std::vector<Rgba> pikseller;  // top row first
  int tolerans = 0;
  // Pixels this close to the quadrants' edges (row and column 16) are not
  // compared: the JPEG decoder smooths the chroma across them.
  int kenar = 0;
};

const Cesit kCesitler[] = {
    {"1-bit, core header", 1, 0, 12},
    {"4-bit, core header", 4, 0, 12},
    {"8-bit, core header", 8, 0, 12},
    {"24-bit, core header", 24, 0, 12},
    {"1-bit", 1, 0, 40},
    {"1-bit top-down", 1, 0, 40, true},
    {"4-bit", 4, 0, 40},
    {"4-bit top-down", 4, 0, 40, true},
    {"8-bit", 8, 0, 40},
    {"8-bit top-down", 8, 0, 40, true},
    {"RLE8", 8, 1, 40},
    {"RLE4", 4, 2, 40},
    {"16-bit 5-5-5", 16, 0, 40},
    {"16-bit 5-5-5 top-down", 16, 0, 40, true},
    {"16-bit 5-6-5 bit fields", 16, 3, 40, false, {0xF800, 0x07E0, 0x001F}},
    {"16-bit 5-6-5 bit fields top-down", 16, 3, 40, true, {0xF800, 0x07E0, 0x001F}},
    {"16-bit bit fields, 52-byte header", 16, 3, 52, false, {0xF800, 0x07E0, 0x001F}},
    {"16-bit 4-4-4-4 alpha bit fields", 16, 6, 40, false, {0x0F00, 0x00F0, 0x000F, 0xF000}, true},
    {"16-bit alpha bit fields, 56-byte header", 16, 6, 56, false, {0x0F00, 0x00F0, 0x000F, 0xF000}, true},
    {"24-bit", 24, 0, 40},
    {"24-bit top-down", 24, 0, 40, true},
    {"24-bit, 52-byte header", 24, 0, 52},
    {"24-bit, 56-byte header", 24, 0, 56},
    {"24-bit, OS/2 64-byte header", 24, 0, 64},
    {"24-bit, 108-byte header", 24, 0, 108},
    {"24-bit, 124-byte header", 24, 0, 124},
    {"32-bit with alpha", 32, 0, 40, false, {}, true},
    {"32-bit with alpha top-down", 32, 0, 40, true, {}, true},
    {"32-bit, fourth byte unused", 32, 0, 40},
    {"32-bit bit fields", 32, 3, 40, true, {0x0000FF00, 0x00FF0000, 0xFF000000}},
    {"32-bit bit fields, 56-byte header", 32, 3, 56, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, true},
    {"32-bit bit fields, OS/2 64-byte header", 32, 3, 64, false, {0xFF0000, 0xFF00, 0xFF}},
    {"32-bit bit fields, 108-byte header", 32, 3, 108, false, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, true},
    {"32-bit bit fields, 124-byte header", 32, 3, 124, true, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, true},
    {"32-bit alpha bit fields", 32, 6, 40, false, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, true},
    {"embedded JPEG", 0, 4, 40},
    {"embedded PNG", 0, 5, 40},
    {"embedded PNG, 124-byte header", 0, 5, 124},
};

// The pixels a variant stands for: its own turn of the colours (so that no
// two variants share a picture), its palette's indexes, and holes where it
// carries transparency.
std::vector<Rgba> Palet(std::size_t cesit, int renkSayisi) {
  std::vector<Rgba> palet;
  for (int i = 0; i < renkSayisi; ++i) palet.push_back(kRenkler[(cesit + i) % 8]);
  return palet;
}
int Indeks(const Cesit& c, int x, int y) {
  if (c.bit == 1) return (y == 0 ? std::array{0, 0, 1} : std::array{1, 0, 1})[x];
  return y * 3 + x;
}
std::uint8_t Alfa(const Cesit& c, int x, int y) {
  return c.alfa && (x + y) % 3 == 1 ? 0 : 255;
}

Goruntu Beklenen(const Cesit& c, std::size_t sira) {
  Goruntu resim;
  if (c.sikistirma == 4) {
    // Four solid 16 x 16 quadrants: every 8 x 8 block of the JPEG is flat.
    resim.g = resim.y = 32;
    resim.tolerans = 12;
    resim.kenar = 2;
    const std::vector<Rgba> palet = Palet(sira, 4);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) resim.pikseller.push_back(palet[(y / 16) * 2 + x / 16]);
    return resim;
  }
  const std::vector<Rgba> palet = Palet(sira, c.bit == 1 ? 2 : 6);
  for (int y = 0; y < resim.y; ++y) {
    for (int x = 0; x < resim.g; ++x) {
      Rgba piksel = palet[Indeks(c, x, y)];
      piksel[3] = Alfa(c, x, y);
      resim.pikseller.push_back(piksel);
    }
  }
  return resim;
}

void Ekle(fx::Bytes& bayt, std::uint32_t deger, int uzunluk) {
  for (int i = 0; i < uzunluk; ++i) bayt.push_back(static_cast<std::uint8_t>(deger >> (8 * i)));
}

// A channel of 0 or 255 in a bit field: all of the field's bits or none.
std::uint32_t Alan(std::uint8_t kanal, std::uint32_t maske) {
  return kanal != 0 ? maske : 0;
}

// The rows of the picture as the variant stores them.
fx::Bytes Satirlar(const Cesit& c, const Goruntu& resim) {
  fx::Bytes veri;
  for (int r = 0; r < resim.y; ++r) {
    const int y = c.yukaridanAsagi ? r : resim.y - 1 - r;
    const std::size_t satirBasi = veri.size();
    if (c.sikistirma == 1 || c.sikistirma == 2) {
      const bool dortBit = c.sikistirma == 2;
      if (r % 2 == 0) {
        for (int x = 0; x < 3; ++x) veri.insert(veri.end(), {1, static_cast<std::uint8_t>(Indeks(c, x, y) << (dortBit ? 4 : 0))});
      } else if (dortBit) {  // an absolute run of three nibbles, two bytes
        veri.insert(veri.end(), {0, 3, static_cast<std::uint8_t>(Indeks(c, 0, y) << 4 | Indeks(c, 1, y)),
                                 static_cast<std::uint8_t>(Indeks(c, 2, y) << 4)});
      } else {  // an absolute run of three bytes, padded to four
        veri.insert(veri.end(), {0, 3, static_cast<std::uint8_t>(Indeks(c, 0, y)),
                                 static_cast<std::uint8_t>(Indeks(c, 1, y)), static_cast<std::uint8_t>(Indeks(c, 2, y)), 0});
      }
      veri.insert(veri.end(), {0, 0});
      continue;
    }
    std::uint32_t bitler = 0;
    int doluBit = 0;
    for (int x = 0; x < 3; ++x) {
      const Rgba& p = resim.pikseller[static_cast<std::size_t>(y * 3 + x)];
      if (c.bit <= 8) {
        bitler = bitler << c.bit | static_cast<std::uint32_t>(Indeks(c, x, y));
        doluBit += c.bit;
        while (doluBit >= 8) {
          veri.push_back(static_cast<std::uint8_t>(bitler >> (doluBit - 8)));
          doluBit -= 8;
        }
      } else if (c.bit == 24) {
        veri.insert(veri.end(), {p[2], p[1], p[0]});
      } else {
        std::vector<std::uint32_t> maskeler = c.maskeler;
        if (c.sikistirma == 0)
          maskeler = c.bit == 16 ? std::vector<std::uint32_t>{0x7C00, 0x03E0, 0x001F}
                                 : std::vector<std::uint32_t>{0xFF0000, 0xFF00, 0xFF, c.alfa ? 0xFF000000 : 0};
        std::uint32_t deger = 0;
        for (std::size_t k = 0; k < maskeler.size(); ++k) deger |= Alan(p[k], maskeler[k]);
        Ekle(veri, deger, c.bit / 8);
      }
    }
    if (doluBit > 0) veri.push_back(static_cast<std::uint8_t>(bitler << (8 - doluBit)));
    while ((veri.size() - satirBasi) % 4 != 0) veri.push_back(0);
  }
  if (c.sikistirma == 1 || c.sikistirma == 2) veri.insert(veri.end(), {0, 1});
  return veri;
}

std::string Bmp(const Cesit& c, std::size_t sira) {
  const Goruntu resim = Beklenen(c, sira);
  fx::BmpSpec spec;
  spec.Width = resim.g;
  spec.Height = c.yukaridanAsagi ? -resim.y : resim.y;
  spec.Bits = c.bit;
  spec.Compression = c.sikistirma;
  spec.HeaderSize = c.baslik;
  spec.Masks = c.maskeler;
  if (c.bit >= 1 && c.bit <= 8) {
    for (const Rgba& renk : Palet(sira, c.bit == 1 ? 2 : 6)) {
      spec.Palette.insert(spec.Palette.end(), {renk[2], renk[1], renk[0]});
      if (c.baslik != 12) spec.Palette.push_back(0);
    }
  }
  if (c.sikistirma == 4) {
    fx::JpegSpec jpeg;
    jpeg.Width = jpeg.Height = 32;
    for (const Rgba& p : resim.pikseller) jpeg.Samples.insert(jpeg.Samples.end(), {p[0], p[1], p[2]});
    spec.Data = fx::Jpeg(jpeg);
  } else if (c.sikistirma == 5) {
    fx::PngSpec png;
    png.Width = 3;
    png.Height = 2;
    for (const Rgba& p : resim.pikseller) png.Samples.insert(png.Samples.end(), {p[0], p[1], p[2]});
    spec.Data = fx::Png(png);
  } else {
    spec.Data = Satirlar(c, resim);
  }
  // The merge counts a BMP from 55 bytes on; the small core-header files
  // carry unused bytes after their rows to get there.
  if (c.baslik == 12) spec.Data.resize(spec.Data.size() + 32, 0);
  const fx::Bytes bayt = fx::Bmp(spec);
  return std::string(bayt.begin(), bayt.end());
}

// The pictures of a PDF as pdfimages extracts them, in the order they are
// drawn: colours from the image, alpha from its soft mask.
std::vector<Goruntu> PdfResimleri(const std::string& pdf, const std::string& ad) {
  const std::filesystem::path klasor = std::filesystem::temp_directory_path() / ("marlune-bmp-" + ad);
  std::filesystem::remove_all(klasor);
  std::filesystem::create_directories(klasor);
  std::ofstream(klasor / "r.pdf", std::ios::binary) << pdf;
  const std::string liste = ts::RunTool("cd '" + klasor.string() + "' && pdfimages -list r.pdf && pdfimages r.pdf p").Output;
  std::vector<Goruntu> resimler;
  std::istringstream satirlar(liste);
  for (std::string satir; std::getline(satirlar, satir);) {
    std::istringstream alanlar(satir);
    std::string sayfa, numara, tur;
    alanlar >> sayfa >> numara >> tur;
    if (tur != "image" && tur != "smask") continue;
    char dosya[16];
    std::snprintf(dosya, sizeof dosya, "p-%03d.", std::stoi(numara));
    std::optional<core::images::OfficeRasterImage> okunan;
    for (const char* uzanti : {"ppm", "pgm", "pbm"}) {
      std::ifstream girdi(klasor / (dosya + std::string(uzanti)), std::ios::binary);
      if (!girdi) continue;
      const std::string icerik((std::istreambuf_iterator<char>(girdi)), std::istreambuf_iterator<char>());
      okunan = core::images::PnmCodec::Decode(
          {reinterpret_cast<const std::uint8_t*>(icerik.data()), icerik.size()}, 50'000'000);
    }
    if (!okunan) {
      ADD_FAILURE() << "pdfimages wrote no readable file for " << satir;
      continue;
    }
    const core::images::ByteSpan p = okunan->Pixels();
    if (tur == "smask") {
      if (resimler.empty()) continue;
      for (std::size_t i = 0; i < resimler.back().pikseller.size() && i * 4 < p.size(); ++i)
        resimler.back().pikseller[i][3] = p[i * 4];
      continue;
    }
    Goruntu resim;
    resim.g = okunan->Width();
    resim.y = okunan->Height();
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) resim.pikseller.push_back({p[i], p[i + 1], p[i + 2], 255});
    resimler.push_back(std::move(resim));
  }
  std::filesystem::remove_all(klasor);
  return resimler;
}

void PikselleriKarsilastir(const std::vector<Goruntu>& bulunan, const std::string& yol) {
  ASSERT_EQ(bulunan.size(), std::size(kCesitler)) << yol;
  for (std::size_t i = 0; i < bulunan.size(); ++i) {
    const Goruntu beklenen = Beklenen(kCesitler[i], i);
    const Goruntu& resim = bulunan[i];
    ASSERT_EQ(resim.g, beklenen.g) << yol << ": " << kCesitler[i].ad;
    ASSERT_EQ(resim.y, beklenen.y) << yol << ": " << kCesitler[i].ad;
    for (std::size_t p = 0; p < beklenen.pikseller.size(); ++p) {
      const int x = static_cast<int>(p) % beklenen.g, y = static_cast<int>(p) / beklenen.g;
      const auto kenarda = [&](int v) { return beklenen.kenar > 0 && std::abs(v - 16) <= beklenen.kenar; };
      if (kenarda(x) || kenarda(y)) continue;
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(resim.pikseller[p][k], beklenen.pikseller[p][k], beklenen.tolerans)
            << yol << ": " << kCesitler[i].ad << ", pixel " << p << ", channel " << k;
      }
    }
  }
}

TEST(ResimAlaniBmp, EveryKindReachesThePdfWithItsPixels) {
  if (!ts::ToolAvailable("pdfimages")) GTEST_SKIP() << "pdfimages is not installed";
  std::string govde;
  std::string veri = "{";
  for (std::size_t i = 0; i < std::size(kCesitler); ++i) {
    const std::string alan = "Resim" + std::to_string(i);
    govde += "<w:p><w:r><w:t>[" + alan + ": 1]</w:t></w:r></w:p>";
    veri += (i ? ",\"" : "\"") + alan + "\":\"" + core::text::EncodeBase64(Bmp(kCesitler[i], i)) + "\"";
  }
  veri += "}";
  const std::string sablon = ts::MinimalDocx(ts::DocumentXml(govde));

  // Through the merge: each value becomes a picture of the merged package.
  EksikAlanlar eksik;
  const std::string birlesik = PdfRapor::BirlesikPaket(sablon, veri, eksik, false);
  for (const auto& [ad, icerik] : ts::ReadPackage(birlesik)) {
    if (ad == "word/document.xml") {
      EXPECT_EQ(icerik.find("gösterilemedi"), std::string::npos) << icerik;
    }
  }
  PikselleriKarsilastir(PdfResimleri(PdfRapor::PdfUret(sablon, veri, eksik, false), "merge"), "merge");
  // As pictures of a template: the merged package converted on its own.
  PikselleriKarsilastir(PdfResimleri(PdfRapor::PdfUret(birlesik, "{}", eksik, false), "template"),
                        "template");
}

}  // namespace
}  // namespace marlune::report
