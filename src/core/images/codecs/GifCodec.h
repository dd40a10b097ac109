#pragma once

#include <cstdint>
#include <optional>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::GifCodec {

// The frame at frameIndex composed over the earlier ones on a transparent
// canvas of the screen size, following each frame's disposal; frameCount
// becomes the number of frames in the file. Frames after the selected one
// are skipped without decoding.
std::optional<OfficeRasterImage> Decode(ByteSpan gif, std::int32_t frameIndex, std::int64_t maximumPixels,
                                        std::int32_t& frameCount, const CancellationToken& token);

// Whether the compressed data of every frame decode, one scratch line at a time.
bool ValidateFrames(ByteSpan gif, const CancellationToken& token);

}  // namespace marlune::core::images::GifCodec
