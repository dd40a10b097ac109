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

// Bytes that carry a picture's signature but that the report cannot show:
// their format (as named in texts: "PNG", "JPEG", "GIF", "BMP"), the size
// their header gives and why they are refused.
struct GosterilemeyenResim {
  enum class Neden {
    Okunamaz,   // the header or the picture data cannot be read
    CokBuyuk,   // a side outside 1 to 30,000 pixels
    Donusturme  // more pixels than the converter turns into PNG
  };
  std::string Bicim;
  std::uint32_t PikselG = 0;
  std::uint32_t PikselY = 0;
  Neden Sebep = Neden::Okunamaz;
};

}  // namespace marlune::report::ResimAlani
