#pragma once

#include <cstdint>
#include <optional>

#include "core/images/ImageBytes.h"
#include "core/images/OfficeRasterImage.h"

namespace marlune::core::images::BmpCodec {

// A BMP file as RGBA. Run-length payloads (RLE8, RLE4), which the general
// reader does not take, are first expanded into an uncompressed 8-bit
// bitmap; pixels the runs skip take palette entry 0.
std::optional<OfficeRasterImage> Decode(ByteSpan bmp, std::int64_t maximumPixels);

// A bitmap information header and its pixels without the file header (a
// bare DIB, as clipboards and some containers store it).
std::optional<OfficeRasterImage> DecodeBareDib(ByteSpan dib, std::int64_t maximumPixels);

}  // namespace marlune::core::images::BmpCodec
