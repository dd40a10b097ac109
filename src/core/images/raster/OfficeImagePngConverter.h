#pragma once

#include <cstdint>
#include <vector>

#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterDecodeInfo.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"

namespace marlune::core::images::OfficeImagePngConverter {

// Any decodable raster (or a bare DIB) re-encoded once as an 8-bit RGBA
// PNG at encoding effort 1, carrying the source's resolution: a TIFF page's
// own when it gives both, else the identified source's. False, with no
// bytes, when the picture cannot be decoded.
bool TryConvertToPng(ByteSpan bytes, const OfficeRasterDecodeOptions* options, OfficeRasterDecodeInfo& info,
                     std::vector<std::uint8_t>& png);

}  // namespace marlune::core::images::OfficeImagePngConverter
