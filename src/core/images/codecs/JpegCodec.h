#pragma once

#include <cstdint>
#include <optional>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::JpegCodec {

// Whether the decoder reads this frame type: baseline, extended sequential
// or progressive Huffman, or arithmetic sequential or progressive, at 8-bit
// precision (12-bit and lossless frames are not decoded here).
bool SupportsFrame(std::uint8_t marker, std::uint32_t precision) noexcept;

struct DecodeSettings {
  std::int64_t MaximumPixels = 50'000'000;
  std::int64_t RetainedBytes = 0;
  bool SmoothChromaUpsampling = true;
};

// The picture in stored order as opaque RGBA: grey widened, CMYK and YCCK
// turned into RGB. The frame size is checked before decompression starts and
// the decoder's own memory (the coefficient buffers of progressive frames
// included) is capped so that the working set stays within 256 MiB.
std::optional<OfficeRasterImage> Decode(ByteSpan jpeg, const DecodeSettings& settings,
                                        const CancellationToken& token);

}  // namespace marlune::core::images::JpegCodec
