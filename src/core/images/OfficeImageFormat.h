#pragma once

#include <cstdint>
#include <string_view>

namespace marlune::core::images {

// The picture formats the system tells apart. Messages name a format by its
// member name ("Tiff").
enum class OfficeImageFormat : std::int32_t {
  Unknown = 0,
  Png = 1,
  Jpeg = 2,
  Gif = 3,
  Bmp = 4,
  Tiff = 5,
  Svg = 6,
  Emf = 7,
  Wmf = 8,
  Icon = 9,
  Pcx = 10,
  Webp = 11,
  Jpeg2000 = 12,
  Jpeg2000Codestream = 13,
  Avif = 14,
  JpegXr = 15,
  PortableMap = 16,
  Tga = 17,
  Heic = 18,
};

// The member name ("Png", "Jpeg", ...); "Unknown" for a value outside the
// enumeration.
std::string_view FormatName(OfficeImageFormat format) noexcept;

}  // namespace marlune::core::images
