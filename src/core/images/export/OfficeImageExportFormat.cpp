/*
 * Maps export formats to their names and separates pixel formats from SVG.
 */
#include "core/images/export/OfficeImageExportFormat.h"

#include "core/Errors.h"

namespace marlune::core::images {

std::string_view FormatName(OfficeImageExportFormat format) noexcept {
  // Indexed by the enumerator's number, so the order must follow the enumeration and the nine
  // entries must match the 0 to 8 range IsDefined accepts.
  static constexpr std::string_view kNames[] = {"Png", "Svg", "Jpeg", "Tiff", "Webp",
                                                "Bmp", "Pbm", "Tga",  "Icon"};
  return IsDefined(format) ? kNames[static_cast<std::int32_t>(format)] : std::string_view("Unknown");
}

bool OfficeImageExportFormatExtensions::IsRaster(OfficeImageExportFormat format) {
  if (!IsDefined(format))
    throw ArgumentOutOfRangeError("format", "Specified argument was out of the range of valid values.");
  return format != OfficeImageExportFormat::Svg;
}

}  // namespace marlune::core::images
