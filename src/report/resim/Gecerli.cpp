/*
 * Refuses pictures with a side out of range and repairs implausible resolutions, so that later
 * size calculations divide by usable numbers.
 */
#include <cmath>
#include <optional>

#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {
namespace {

constexpr double kEnAzDpi = 30;
constexpr double kEnCokDpi = 2400;
constexpr double kVarsayilanDpi = 96;

// Each axis is judged alone: 20 by 300 dpi becomes 96 by 300.
double Duzelt(double dpi) {
  return std::isnan(dpi) || dpi < kEnAzDpi || dpi > kEnCokDpi ? kVarsayilanDpi : dpi;
}

}  // namespace

std::optional<Resim> Gecerli(Resim resim) {
  if (resim.PikselG < 1 || resim.PikselG > kEnCokPiksel || resim.PikselY < 1 ||
      resim.PikselY > kEnCokPiksel) {
    return std::nullopt;
  }
  resim.DpiX = Duzelt(resim.DpiX);
  resim.DpiY = Duzelt(resim.DpiY);
  return resim;
}

}  // namespace marlune::report::ResimAlani
