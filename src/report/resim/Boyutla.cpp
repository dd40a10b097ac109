/*
 * Computes the size in EMU at which a picture is drawn, keeping its pixel ratio throughout. A
 * first size comes from the request or the natural size, then the free area shrinks it by width
 * and by height. The divisions need positive pixel counts and resolutions, the ranges Gecerli
 * enforces.
 */
#include <limits>

#include "report/resim/Yerlesim.h"

namespace marlune::report::ResimAlani {
namespace {

constexpr double kEmuInc = 914400;
// A picture without a size asked for fits into a 5 cm square.
constexpr double kEnBuyukDogal = 1800000;

// Truncated toward zero, saturating, at least 1.
std::int64_t Emu(double deger) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(deger >= 1)) return 1;
  // The bound is 2^63; casting a double that large to int64 is undefined.
  if (deger >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(deger);
}

}  // namespace

Boyut Boyutla(const Resim& resim, bool boyutlu, std::int64_t genislik, std::int64_t yukseklik,
              const Alan& alan) {
  const double dogalG = resim.PikselG / resim.DpiX * kEmuInc;
  const double dogalY = resim.PikselY / resim.DpiY * kEmuInc;
  const double oran = dogalY / dogalG;

  double g = 0;
  double y = 0;
  // Without a request, 300 by 600 pixels at 96 dpi are 2857500 by 5715000 EMU, so y reaches
  // 3600000 and is cut to 1800000 with g 900000.
  if (!boyutlu) {
    g = std::min(kEnBuyukDogal, dogalG);
    y = g * oran;
    if (y > kEnBuyukDogal) {
      y = kEnBuyukDogal;
      g = y / oran;
    }
  } else {
    g = static_cast<double>(genislik);
    y = g * oran;
    // The requested height is just an upper limit; the ratio decides the height below it.
    if (yukseklik >= 1 && y > static_cast<double>(yukseklik)) {
      y = static_cast<double>(yukseklik);
      g = y / oran;
    }
  }
  if (alan.Genislik >= 1 && g > static_cast<double>(alan.Genislik)) {
    g = static_cast<double>(alan.Genislik);
    y = g * oran;
  }
  // Lowering the height also narrows the picture, so the width limit above still holds.
  if (alan.YukseklikSiniri >= 1 && y > static_cast<double>(alan.YukseklikSiniri)) {
    y = static_cast<double>(alan.YukseklikSiniri);
    g = y / oran;
  }
  return {Emu(g), Emu(y)};
}

}  // namespace marlune::report::ResimAlani
