/*
 * Takes pixel size and resolution from the headers of GIF, BMP and PCX data. The three readers
 * share a shape: clear info, test signature, length and fields, and fill info as the last step, so
 * a false result leaves info in its default state. GIF and BMP are judged by header fields and
 * length alone, while PCX data also go through the run-length walk in HasCompletePcxData, which
 * must use up the data exactly.
 */
#include <cstdlib>

#include "core/images/OfficeImageReader.h"
#include "core/images/headers/ImageByteReader.h"

namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

// Bit count against compression; a top-down (negative) height only with
// compression 0 or 3.
bool PassesBmpCompressionTest(std::uint32_t bits, std::uint32_t compression, std::int32_t height) noexcept {
  bool accepted = false;
  switch (bits) {
    case 0:
      accepted = compression == 4 || compression == 5;
      break;
    case 1:
    case 24:
      accepted = compression == 0;
      break;
    case 4:
      accepted = compression == 0 || compression == 2;
      break;
    case 8:
      accepted = compression == 0 || compression == 1;
      break;
    case 16:
    case 32:
      accepted = compression == 0 || compression == 3 || compression == 6;
      break;
    default:
      break;
  }
  return accepted && (height >= 0 || compression == 0 || compression == 3);
}

// Each scan line decodes to exactly bytesPerLine x planes bytes; runs never
// cross lines; the data end where the palette marker begins for 256-colour
// version 5 files, else at the end of the file.
bool HasCompletePcxData(ByteSpan bytes, std::uint32_t version, std::uint32_t bits, std::uint32_t planes,
                        std::size_t lineBytes, std::int64_t height) noexcept {
  std::size_t end = bytes.size();
  if (version == 5 && bits == 8 && planes == 1) {
    // The palette block is 769 bytes, the marker 0x0C and 256 entries of 3 bytes. More than 896
    // bytes means at least 128 + 769, so the marker cannot lie inside the header.
    if (bytes.size() <= 896 || bytes[bytes.size() - 769] != 0x0C) return false;
    end = bytes.size() - 769;
  }
  std::size_t position = 128;
  for (std::int64_t line = 0; line < height; ++line) {
    std::size_t missing = lineBytes * planes;
    while (missing > 0) {
      if (position >= end) return false;
      const std::uint8_t value = bytes[position++];
      if (value < 0xC0) {
        --missing;
        continue;
      }
      // A byte with both top bits set is a run: 0xC5 followed by 0x07 stands for five bytes 0x07.
      // A run of 0, one with no value byte, or one longer than the rest of the line fails.
      const std::size_t count = value & 0x3F;
      if (count == 0 || position >= end || count > missing) return false;
      ++position;
      missing -= count;
    }
  }
  return position == end;
}

}  // namespace

bool TryReadGif(ByteSpan bytes, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  if (bytes.size() < 13 || !(HasAscii(bytes, 0, "GIF87a") || HasAscii(bytes, 0, "GIF89a"))) return false;
  const std::uint32_t packed = bytes[10];
  // With the top bit set, a colour table follows the 13 bytes: a low field of 7 gives 2 << 7 = 256
  // entries, so 13 + 768 = 781 bytes are needed.
  if ((packed & 0x80) != 0 && bytes.size() < 13 + 3 * (std::size_t{2} << (packed & 7))) return false;
  const std::int32_t width = U16LE(bytes, 6);
  const std::int32_t height = U16LE(bytes, 8);
  if (width <= 0 || height <= 0) return false;
  info = OfficeImageInfo(OfficeImageFormat::Gif, width, height, 96, 96);
  return true;
}

bool TryReadBmp(ByteSpan bytes, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  if (bytes.size() <= 25 || !HasAscii(bytes, 0, "BM")) return false;
  const std::uint32_t headerSize = U32LE(bytes, 14);
  if (headerSize < 12) return false;
  if (headerSize == 12) {
    const std::uint32_t bits = U16LE(bytes, 24);
    if (U16LE(bytes, 22) != 1 || !(bits == 1 || bits == 4 || bits == 8 || bits == 24)) return false;
    const std::int32_t width = U16LE(bytes, 18);
    const std::int32_t height = U16LE(bytes, 20);
    if (width <= 0 || height <= 0) return false;
    info = OfficeImageInfo(OfficeImageFormat::Bmp, width, height, 96, 96);
    return true;
  }
  // The sum is taken in 64 bits, so a header size near 0xFFFFFFFF cannot wrap round to a small
  // one.
  if (headerSize < 40 || bytes.size() < std::uint64_t{headerSize} + 14) return false;
  if (U16LE(bytes, 26) != 1) return false;
  const std::int32_t signedHeight = I32LE(bytes, 22);
  if (!PassesBmpCompressionTest(U16LE(bytes, 28), U32LE(bytes, 30), signedHeight)) return false;
  const std::int32_t width = I32LE(bytes, 18);
  // Widening first lets -2147483648 become 2147483648, which the next test rejects; in 32 bits it
  // has no positive counterpart.
  const std::int64_t height = std::llabs(std::int64_t{signedHeight});
  if (width <= 0 || height <= 0 || height > 0x7FFFFFFF) return false;
  const std::int32_t xPerMetre = I32LE(bytes, 38);
  const std::int32_t yPerMetre = I32LE(bytes, 42);
  // Pixels per metre become pixels per inch: 3780 * 0.0254 is about 96.
  info = OfficeImageInfo(OfficeImageFormat::Bmp, width, static_cast<std::int32_t>(height),
                         xPerMetre > 0 ? xPerMetre * 0.0254 : 96, yPerMetre > 0 ? yPerMetre * 0.0254 : 96);
  return true;
}

bool TryReadPcx(ByteSpan bytes, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  if (bytes.size() < 128 || bytes[0] != 0x0A || bytes[2] != 1 || bytes[64] != 0) return false;
  const std::uint32_t version = bytes[1];
  if (version != 0 && (version < 2 || version > 5)) return false;
  const std::int32_t xMin = U16LE(bytes, 4);
  const std::int32_t yMin = U16LE(bytes, 6);
  const std::int32_t xMax = U16LE(bytes, 8);
  const std::int32_t yMax = U16LE(bytes, 10);
  if (xMax < xMin || yMax < yMin) return false;
  // Both corners belong to the picture, so columns 0 to 639 make 640.
  const std::int64_t width = std::int64_t{xMax} - xMin + 1;
  const std::int64_t height = std::int64_t{yMax} - yMin + 1;
  const std::uint32_t bits = bytes[3];
  const std::uint32_t planes = bytes[65];
  const bool layout = (bits == 1 && planes >= 1 && planes <= 4) ||
                      ((bits == 2 || bits == 4) && planes == 1) ||
                      (bits == 8 && (planes == 1 || planes == 3 || planes == 4));
  if (!layout) return false;
  const std::uint32_t lineBytes = U16LE(bytes, 66);
  // At 1 bit and 17 pixels a row needs 3 bytes, yet 3 is odd, so the smallest accepted line is 4.
  if (lineBytes % 2 != 0 || lineBytes < (bits * width + 7) / 8) return false;
  if (!HasCompletePcxData(bytes, version, bits, planes, lineBytes, height)) return false;
  info = OfficeImageInfo(OfficeImageFormat::Pcx, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height), U16LE(bytes, 12), U16LE(bytes, 14));
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
