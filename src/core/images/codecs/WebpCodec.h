#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::WebpCodec {

// A still WebP file (lossy, lossless, with or without alpha) as RGBA. None
// for an animation, for data the library cannot decode, and before any
// pixel allocation for a picture of more than maximumPixels or one whose
// buffers would pass the 256 MiB working set with the retained bytes.
std::optional<OfficeRasterImage> Decode(ByteSpan webp, std::int64_t maximumPixels, std::int64_t retainedBytes,
                                        const CancellationToken& token);

// A lossy WebP file of the picture at quality 0 to 100 (its alpha kept),
// with an EXIF block recording the canvas size and the resolution when dpi
// are given.
struct EncodeResolution {
  double HorizontalDpi = 96;
  double VerticalDpi = 96;
};
std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, std::int32_t quality,
                                 std::optional<EncodeResolution> resolution, const CancellationToken& token);

}  // namespace marlune::core::images::WebpCodec
