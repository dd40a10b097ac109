#pragma once

#include <cstdint>
#include <optional>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::Jpeg2000Codec {

// What the main header of a JPEG 2000 picture gives, read by OpenJPEG:
// whether it is a JP2 file (else a bare codestream) and its image size.
struct Header {
  bool Jp2 = false;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// A JP2 file by its signature box, else a codestream by its SOC and SIZ
// markers; none when neither or when OpenJPEG refuses the header.
std::optional<Header> ReadHeader(ByteSpan bytes);

// The picture as RGBA: one component grey, two grey and alpha, three or
// more colour (YCC converted) with a fourth as alpha; samples of any
// precision scaled to 8 bits, subsampled components widened. None for data
// that do not decode completely, and before decoding for a picture of more
// than maximumPixels or one whose buffers would pass the 256 MiB working set
// with the retained bytes.
std::optional<OfficeRasterImage> Decode(ByteSpan bytes, std::int64_t maximumPixels,
                                        std::int64_t retainedBytes, const CancellationToken& token);

}  // namespace marlune::core::images::Jpeg2000Codec
