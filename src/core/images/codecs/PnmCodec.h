#pragma once

#include <cstdint>
#include <optional>

#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::PnmCodec {

// The header of a Netpbm file, "P1" to "P6": magic digit, size and (except
// for the bitmaps P1 and P4) the maximum sample value 1 to 65,535.
struct PnmHeader {
  int Kind = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t MaxValue = 1;
  std::size_t DataOffset = 0;
};
std::optional<PnmHeader> ReadHeader(ByteSpan bytes);

// The picture as RGBA, samples scaled to 0..255; data shorter than the
// header declares are refused.
std::optional<OfficeRasterImage> Decode(ByteSpan bytes, std::int64_t maximumPixels);

}  // namespace marlune::core::images::PnmCodec
