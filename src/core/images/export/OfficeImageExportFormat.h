#pragma once

#include <cstdint>
#include <string_view>

namespace marlune::core::images {

// The formats a picture or scene can be exported to.
enum class OfficeImageExportFormat : std::int32_t {
  Png = 0,
  Svg = 1,
  Jpeg = 2,
  Tiff = 3,
  Webp = 4,
  Bmp = 5,
  Pbm = 6,
  Tga = 7,
  Icon = 8,
};

inline constexpr bool IsDefined(OfficeImageExportFormat format) noexcept {
  return static_cast<std::int32_t>(format) >= 0 && static_cast<std::int32_t>(format) <= 8;
}

// The member name ("Png", "Jpeg", ...); "Unknown" for a value outside the
// enumeration.
std::string_view FormatName(OfficeImageExportFormat format) noexcept;

namespace OfficeImageExportFormatExtensions {

// Every format but SVG writes pixels; an undefined value is an
// ArgumentOutOfRangeError naming "format".
bool IsRaster(OfficeImageExportFormat format);

}  // namespace OfficeImageExportFormatExtensions

}  // namespace marlune::core::images
