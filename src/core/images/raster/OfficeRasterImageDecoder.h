#pragma once

#include <optional>

#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterDecodeInfo.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::OfficeRasterImageDecoder {

// Decodes one frame or page of a raster picture under the options' limits:
// inspects the container first, selects the frame, applies the frame-loss
// policy and reports what it did. Never raises for bad input (false with a
// status and a message, and no picture); invalid options and cancellation
// raise.
bool TryDecode(ByteSpan bytes, const OfficeRasterDecodeOptions* options, OfficeRasterDecodeInfo& info,
               std::optional<OfficeRasterImage>& image);

// Both sides positive and width x height within the maximum.
bool IsWithinPixelLimit(std::int64_t width, std::int64_t height, std::int64_t maximumPixels) noexcept;

}  // namespace marlune::core::images::OfficeRasterImageDecoder
