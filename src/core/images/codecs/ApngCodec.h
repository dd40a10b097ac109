#pragma once

#include <cstdint>
#include <optional>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterContainerInfo.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::ApngCodec {

// Whether the animation chunks of a PNG are in order: acTL before the image
// data, fcTL and fdAT numbered 0, 1, 2 ... across both, fdAT only after the
// image data and after a frame control of its own, and every frame control
// followed by its data.
bool HasValidStructure(ByteSpan png) noexcept;

// The frame at frameIndex composed over the earlier ones as the container's
// frames say (disposal, blend, offsets). Frame data are the image data for a
// frame that is the default image, else its fdAT sequence rewrapped as a PNG
// of the frame's size.
std::optional<OfficeRasterImage> DecodeFrame(ByteSpan png, const OfficeRasterContainerInfo& container,
                                             std::int32_t frameIndex, std::int64_t maximumPixels,
                                             std::int64_t retainedBytes, const CancellationToken& token);

}  // namespace marlune::core::images::ApngCodec
