#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::HeifCodec {

// The primary image's size as displayed, as libheif reads the container
// (HEIC or AVIF alike); none when it refuses the file.
struct Size {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};
std::optional<Size> ReadPrimarySize(ByteSpan bytes);

// The primary image decoded as 8-bit RGBA with its rotation, mirroring and
// crop applied, or why not: a missing decoder for its coding apart from
// any other failure. Pictures over maximumPixels, or whose buffers would
// pass the 256 MiB working set with the retained bytes, are refused before
// decoding.
struct Decoded {
  std::optional<OfficeRasterImage> Image;
  bool NoCodec = false;
  std::string Message;
};
Decoded Decode(ByteSpan bytes, std::int64_t maximumPixels, std::int64_t retainedBytes,
               const CancellationToken& token);

}  // namespace marlune::core::images::HeifCodec
