#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"

namespace marlune::core::images {

// Turns RGBA pixels from stored order into display order for an EXIF
// orientation (2 to 8; below 2 and above 8 leave them as they are). For 5 to
// 8 width and height exchange; the new size must pass the pixel guard, else
// an InvalidDataError with the caller's message. The token is tested per row.
namespace OfficeRasterOrientation {

std::vector<std::uint8_t> Apply(std::vector<std::uint8_t> pixels, std::int32_t& width, std::int32_t& height,
                                std::int32_t orientation, const std::string& message,
                                const CancellationToken& token);

// The orientation of the first EXIF chunk of a WebP file that records one;
// 1 without one, and when the walk meets a chunk that does not fit.
std::int32_t ReadWebpOrientation(ByteSpan bytes, const CancellationToken& token);

}  // namespace OfficeRasterOrientation
}  // namespace marlune::core::images
