#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images {

// A codec of the caller's own for pictures the built-in decoders cannot
// decode: the encoded bytes and their MIME type in, the picture or none out.
class IOfficeRasterImageCodec {
 public:
  virtual ~IOfficeRasterImageCodec() = default;
  virtual std::optional<OfficeRasterImage> TryDecode(std::vector<std::uint8_t> bytes,
                                                     std::string_view mimeType) const = 0;
};

}  // namespace marlune::core::images
