/*
 * Validates a PNG's signature and IHDR chunk, then walks the chunks twice with separate cursors:
 * once for the animation's frame count, once for the resolution. The header alone decides
 * acceptance. A malformed later chunk just ends a walk, leaving the values found so far or the
 * defaults of 1 frame and 96 dpi.
 */
#include <algorithm>

#include "core/images/OfficeImageReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/PngChunks.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

// Palette images (type 3) stop at 8 bits, and types with several channels or alpha start there.
bool IsAllowedDepth(std::uint32_t colourType, std::uint32_t depth) noexcept {
  switch (colourType) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default:
      return false;
  }
}

// The frame count an acTL chunk declares before the image data; 1 without one.
std::int32_t CountPngFrames(ByteSpan bytes) noexcept {
  PngChunkCursor cursor(bytes);
  PngChunk chunk;
  while (cursor.Next(chunk)) {
    // A count declared after the image data starts is ignored.
    if (chunk.Type == "IDAT" || chunk.Type == "IEND") break;
    // Capped so that the unsigned count stays positive as a signed 32-bit value.
    if (chunk.Type == "acTL" && chunk.Length == 8)
      return static_cast<std::int32_t>(std::min<std::uint32_t>(U32BE(chunk.Data, 0), 0x7FFFFFFF));
  }
  return 1;
}

}  // namespace

bool TryReadPng(ByteSpan bytes, const CancellationToken& token, PngFrameInfo& pngFrames,
                OfficeImageInfo& info) {
  info = OfficeImageInfo();
  pngFrames = PngFrameInfo();
  // Signature, length, type, 13 data bytes and CRC make 33 bytes, so the fixed offsets up to 28
  // are present.
  if (bytes.size() <= 32 || !HasPngSignature(bytes) || U32BE(bytes, 8) != 13 || !HasAscii(bytes, 12, "IHDR"))
    return false;
  const std::uint32_t depth = Byte(bytes, 24);
  const std::uint32_t colourType = Byte(bytes, 25);
  if (Byte(bytes, 26) != 0 || Byte(bytes, 27) != 0 || Byte(bytes, 28) > 1) return false;
  if (!IsAllowedDepth(colourType, depth)) return false;
  const std::int32_t width = I32BE(bytes, 16);
  const std::int32_t height = I32BE(bytes, 20);
  std::int64_t pixels = 0;
  // Refuses unacceptable sizes before any chunk is walked.
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, pixels, OfficeRasterGuards::kMaximumPixels))
    return false;
  pngFrames = PngFrameInfo{bytes, CountPngFrames(bytes)};

  double horizontal = 96;
  double vertical = 96;
  PngChunkCursor cursor(bytes);
  PngChunk chunk;
  while (cursor.Next(chunk)) {
    token.ThrowIfCancellationRequested();
    if (chunk.Type != "pHYs" || chunk.Length < 9) continue;
    const std::uint32_t x = U32BE(chunk.Data, 0);
    const std::uint32_t y = U32BE(chunk.Data, 4);
    if (chunk.Data[8] == 1 && x != 0 && y != 0) {
      // Pixels per metre to dots per inch: 3780 gives about 96.01.
      horizontal = x * 0.0254;
      vertical = y * 0.0254;
    }
    // The first pHYs chunk of sufficient length settles it, even when its unit or values can't be
    // used.
    break;
  }
  info = OfficeImageInfo(OfficeImageFormat::Png, width, height, horizontal, vertical);
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
