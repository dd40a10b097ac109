#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/encoding/OfficeRasterEncodingOptions.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::JpegEncoder {

// A baseline JFIF file of the picture composed over white (JPEG has no
// alpha) at the settings' quality, with the settings' dpi when they are
// written, and their EXIF (orientation set to 1), XMP and ICC payloads.
std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, const OfficeJpegEncodeOptions& settings,
                                 const CancellationToken& token);

}  // namespace marlune::core::images::JpegEncoder
