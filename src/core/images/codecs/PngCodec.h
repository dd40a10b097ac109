#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::PngCodec {

// The file's IDAT image as RGBA (16-bit samples scaled, palettes, grey and
// transparency keys expanded). Refused before any pixel allocation when the
// picture has more than maximumPixels or its buffers would pass the 256 MiB
// working set with the retained bytes.
std::optional<OfficeRasterImage> Decode(ByteSpan png, std::int64_t maximumPixels, std::int64_t retainedBytes,
                                        const CancellationToken& token);

// Whether the whole chunk stream (every CRC) and the image data decode,
// reading the rows through one scratch row.
bool Validate(ByteSpan png, std::int64_t maximumPixels, const CancellationToken& token);

// An 8-bit RGBA PNG of the picture: no row filters, zlib at the given level
// (1 fastest to 9 smallest), and a pHYs chunk when dpi are given.
struct EncodeResolution {
  double HorizontalDpi = 96;
  double VerticalDpi = 96;
};
std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, std::optional<EncodeResolution> resolution,
                                 const CancellationToken& token, int compressionLevel = 1);

}  // namespace marlune::core::images::PngCodec
