#pragma once

#include <cstdint>
#include <optional>

#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::StbCodec {

// The size a TGA header declares; false for data the TGA reader does not
// take (TGA has no signature, so this is the last identification tried).
bool TryReadTgaSize(ByteSpan bytes, std::int32_t& width, std::int32_t& height);

// A TGA as RGBA; the size is read first and refused beyond maximumPixels
// before any pixel is allocated, and so is a file whose pixel data (raw
// rows, or run packets) end before the picture does.
std::optional<OfficeRasterImage> Decode(ByteSpan bytes, std::int64_t maximumPixels);

}  // namespace marlune::core::images::StbCodec
