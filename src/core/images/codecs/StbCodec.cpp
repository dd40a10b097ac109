#include "core/images/codecs/StbCodec.h"

#include <climits>
#include <cstring>
#include <vector>

#include "core/images/headers/ImageByteReader.h"
#include "core/images/raster/OfficeRasterGuards.h"

// The one translation unit that compiles stb_image, reduced to the one
// format it serves here (its Netpbm reader overruns its buffer on short
// 16-bit data, so Netpbm has a reader of its own, and BMP has one for the
// variants this reader lacks). Without failure strings it keeps no global
// state.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace marlune::core::images::StbCodec {
namespace {

using namespace ImageByteReader;

// Whether the file holds every pixel its header promises, laid out as the
// reader reads it: after the image identifier (and the colour map of an
// indexed picture) come raw rows of whole pixels, or run packets of one
// count byte followed by one pixel (a repeated run) or by count pixels. The
// reader would take missing bytes as zeros; a picture is never made of them.
bool TgaHoldsItsPixels(ByteSpan tga, std::int64_t pixels) {
  const bool indexed = Byte(tga, 1) == 1;
  const std::uint32_t type = Byte(tga, 2);
  const std::uint32_t bits = Byte(tga, 16);
  std::uint64_t at = 18 + std::uint64_t{Byte(tga, 0)};
  if (indexed) {
    const std::uint32_t entryBits = Byte(tga, 7);
    const std::uint64_t entryBytes = entryBits == 15 ? 2 : (entryBits + 7) / 8;
    at += std::uint64_t{U16LE(tga, 3)} + std::uint64_t{U16LE(tga, 5)} * entryBytes;
  }
  const std::uint64_t pixelBytes = (bits + 7) / 8;
  if (pixelBytes == 0 || at > tga.size()) return false;
  const std::uint64_t available = tga.size() - at;
  if (type < 8) return static_cast<std::uint64_t>(pixels) <= available / pixelBytes;
  std::uint64_t covered = 0;
  while (covered < static_cast<std::uint64_t>(pixels)) {
    if (at >= tga.size()) return false;
    const std::uint32_t packet = tga[at++];
    const std::uint64_t count = (packet & 0x7F) + 1;
    const std::uint64_t bytes = (packet & 0x80) ? pixelBytes : count * pixelBytes;
    if (bytes > tga.size() - at) return false;
    at += bytes;
    covered += count;
  }
  return true;
}

}  // namespace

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
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, pixels, maximumPixels) ||
      !TgaHoldsItsPixels(bytes, pixels))
    return std::nullopt;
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
