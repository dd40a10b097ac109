#include "core/images/codecs/StbCodec.h"

#include <climits>
#include <cstring>
#include <vector>

#include "core/images/OfficeRasterGuards.h"

// The one translation unit that compiles stb_image, reduced to the two
// formats it serves here (its Netpbm reader overruns its buffer on short
// 16-bit data, so Netpbm has a reader of its own). Without failure strings it
// keeps no global state.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace marlune::core::images::StbCodec {

bool TryReadTgaSize(ByteSpan bytes, std::int32_t& width, std::int32_t& height) {
  width = height = 0;
  if (bytes.empty() || bytes.size() > INT_MAX) return false;
  stbi__context context;
  stbi__start_mem(&context, bytes.data(), static_cast<int>(bytes.size()));
  int x = 0, y = 0, components = 0;
  if (!stbi__tga_info(&context, &x, &y, &components) || x <= 0 || y <= 0) return false;
  width = x;
  height = y;
  return true;
}

std::optional<OfficeRasterImage> Decode(ByteSpan bytes, std::int64_t maximumPixels) {
  if (bytes.empty() || bytes.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &components)) return std::nullopt;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, pixels, maximumPixels)) return std::nullopt;
  int decodedWidth = 0, decodedHeight = 0;
  stbi_uc* decoded =
      stbi_load_from_memory(bytes.data(), length, &decodedWidth, &decodedHeight, &components, 4);
  if (!decoded) return std::nullopt;
  std::optional<OfficeRasterImage> image;
  if (decodedWidth == width && decodedHeight == height) {
    image = OfficeRasterImage::AdoptRgba32(
        width, height, std::vector<std::uint8_t>(decoded, decoded + static_cast<std::size_t>(pixels) * 4));
  }
  stbi_image_free(decoded);
  return image;
}

}  // namespace marlune::core::images::StbCodec
