#pragma once

#include <cstdint>
#include <string>

namespace marlune::report::ResimAlani {

// A recognised picture: the file bytes exactly as read or decoded, the
// extension and content type it gets in the package, and its pixel size and
// resolution.
struct Resim {
  std::string Bayt;
  std::string Uzanti;  // "png", "jpeg", "gif" or "bmp"
  std::string Icerik;  // "image/png", ...
  std::int32_t PikselG = 0;
  std::int32_t PikselY = 0;
  double DpiX = 96;
  double DpiY = 96;
};

}  // namespace marlune::report::ResimAlani
