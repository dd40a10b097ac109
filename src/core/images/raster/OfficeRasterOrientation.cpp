/*
 * Output pixels are filled row by row, and for each one the stored pixel that belongs there is
 * looked up, so every output position is written once. The WebP walk supplies an orientation
 * number in which 1 means nothing to turn, and Apply returns the pixels untouched for that value.
 * Neither function keeps state.
 */
#include "core/images/raster/OfficeRasterOrientation.h"

#include <cstring>
#include <utility>

#include "core/images/OfficeImageReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::OfficeRasterOrientation {

std::vector<std::uint8_t> Apply(std::vector<std::uint8_t> pixels, std::int32_t& width, std::int32_t& height,
                                std::int32_t orientation, const std::string& message,
                                const CancellationToken& token) {
  if (orientation < 2 || orientation > 8) return pixels;
  const std::int32_t sourceWidth = width;
  const std::int32_t sourceHeight = height;
  const bool transposes = orientation >= 5;
  const std::int32_t outWidth = transposes ? sourceHeight : sourceWidth;
  const std::int32_t outHeight = transposes ? sourceWidth : sourceHeight;
  OfficeRasterGuards::EnsurePixelCount(outWidth, outHeight, message);
  // The buffer keeps its size because only the order of the pixels changes. The input must hold at
  // least width x height x 4 bytes.
  std::vector<std::uint8_t> out(pixels.size());
  for (std::int32_t i = 0; i < outHeight; ++i) {
    token.ThrowIfCancellationRequested();
    for (std::int32_t j = 0; j < outWidth; ++j) {
      std::int32_t sx = j;
      std::int32_t sy = i;
      switch (orientation) {
        case 2:
          sx = sourceWidth - 1 - j;
          break;
        case 3:
          sx = sourceWidth - 1 - j;
          sy = sourceHeight - 1 - i;
          break;
        case 4:
          sy = sourceHeight - 1 - i;
          break;
        case 5:
          sx = i;
          sy = j;
          break;
        // With a stored picture 3 wide and 2 high, output row 0, column 0 reads column 0 of stored
        // row 2 - 1 - 0 = 1: the bottom-left pixel moves to the top left, a clockwise quarter
        // turn.
        case 6:
          sx = i;
          sy = sourceHeight - 1 - j;
          break;
        case 7:
          sx = sourceWidth - 1 - i;
          sy = sourceHeight - 1 - j;
          break;
        default:
          sx = sourceWidth - 1 - i;
          sy = j;
          break;  // 8
      }
      std::memcpy(out.data() + (static_cast<std::size_t>(i) * outWidth + j) * 4,
                  pixels.data() + (static_cast<std::size_t>(sy) * sourceWidth + sx) * 4, 4);
    }
  }
  // The caller's sizes change only here, so a failed size check or a cancellation leaves them as
  // they were.
  width = outWidth;
  height = outHeight;
  return out;
}

std::int32_t ReadWebpOrientation(ByteSpan bytes, const CancellationToken& token) {
  if (!OfficeImageReader::HasWebpSignature(bytes)) return 1;
  const auto total = static_cast<std::int64_t>(bytes.size());
  std::int64_t offset = 12;
  while (total - offset >= 8) {
    token.ThrowIfCancellationRequested();
    const std::int64_t size = ImageByteReader::U32LE(bytes, offset + 4);
    if (size > total - offset - 8) return 1;
    std::int32_t orientation = 1;
    if (std::memcmp(bytes.data() + offset, "EXIF", 4) == 0 &&
        OfficeImageOrientationNormalizer::TryReadExifOrientationPayload(bytes, offset + 8, size, orientation))
      return orientation;
    // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    offset += 8 + size + (size & 1);
  }
  return 1;
}

}  // namespace marlune::core::images::OfficeRasterOrientation
