#pragma once

#include <cstdint>
#include <optional>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::BmpCodec {

// A BMP file as RGBA: core (12-byte) and information headers of 40 bytes
// and more; 1, 4, 8 and 24-bit rows, 16 and 32-bit rows with their default
// or given bit fields (alpha among them), run-length rows (RLE8, RLE4) and an
// embedded JPEG or PNG; rows bottom-up or top-down. The size is refused
// beyond maximumPixels before any pixel is allocated, and so is data that
// ends before the picture does: no pixel is made up for bytes that are not
// there. Pixels that runs skip take palette entry 0.
std::optional<OfficeRasterImage> Decode(ByteSpan bmp, std::int64_t maximumPixels,
                                        const CancellationToken& token = {});

// A bitmap information header and its pixels without the file header (a
// bare DIB, as clipboards and some containers store it).
std::optional<OfficeRasterImage> DecodeBareDib(ByteSpan dib, std::int64_t maximumPixels);

}  // namespace marlune::core::images::BmpCodec
