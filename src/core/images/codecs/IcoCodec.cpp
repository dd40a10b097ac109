/*
 * Lists the images in a Windows icon and decodes one of them. An entry in the directory gives the
 * offset and size of its image, whose first bytes decide whether it goes to the PNG decoder or to
 * DecodeDib. DecodeDib lets the BMP decoder handle the colour rows and then applies the
 * transparency mask stored behind them.
 */
#include "core/images/codecs/IcoCodec.h"

#include <vector>

#include "core/images/codecs/BmpCodec.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/PngChunks.h"

namespace marlune::core::images::IcoCodec {
namespace {

using namespace ImageByteReader;

// The directory starts with a 6-byte header, followed by entries of 16 bytes; entry 2 thus begins
// at 6 + 2 * 16 = 38.
constexpr std::uint64_t kFirstEntry = 6;
constexpr std::uint64_t kEntryBytes = 16;

// The bytes of the colour rows and the palette and masks before them.
std::uint64_t ColourDataOffset(ByteSpan dib) {
  const std::uint32_t header = U32LE(dib, 0);
  const std::uint32_t bits = U16LE(dib, 14);
  const std::uint32_t used = U32LE(dib, 32);
  std::uint64_t offset = header;
  // A count of zero stands for the full palette: with a 40-byte header and 4 bits the colours
  // start at 40 + 4 * 16 = 104.
  if (bits <= 8) offset += 4ull * (used != 0 ? used : 1u << bits);
  // Three 4-byte masks follow a 40-byte header with bit fields; longer headers are taken to hold
  // them within their own length.
  if (header == 40 && U32LE(dib, 16) == 3) offset += 12;
  return offset;
}

// Whether any 32-bit colour has a non-zero alpha byte.
bool HasOwnAlpha(ByteSpan colours) {
  for (std::size_t i = 3; i < colours.size(); i += 4)
    if (colours[i] != 0) return true;
  return false;
}

std::optional<OfficeRasterImage> DecodeDib(ByteSpan dib, std::int64_t maximumPixels) {
  const std::int32_t width = I32LE(dib, 4);
  const std::int32_t doubled = I32LE(dib, 8);
  const std::uint32_t bits = U16LE(dib, 14);
  // The height counts colour rows and mask rows together, so it must be even. A negative, top-down
  // height is refused.
  if (dib.size() < 40 || U32LE(dib, 0) < 40 || width <= 0 || doubled <= 0 || doubled % 2 != 0)
    return std::nullopt;
  const std::int32_t height = doubled / 2;
  // The BMP decoder must see the height of the colour rows alone, so the halved value is written
  // little-endian into a copy: 64 becomes 32.
  std::vector<std::uint8_t> halved(dib.begin(), dib.end());
  for (int i = 0; i < 4; ++i)
    halved[8 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  std::optional<OfficeRasterImage> decoded = BmpCodec::DecodeBareDib(halved, maximumPixels);
  if (!decoded || decoded->Width() != width || decoded->Height() != height) return std::nullopt;

  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which round up to 16 bytes.
  const std::uint64_t colourRow = 4ull * ((std::uint64_t{bits} * width + 31) / 32);
  const std::uint64_t colours = ColourDataOffset(dib);
  const std::uint64_t mask = colours + colourRow * height;
  // Colours whose alpha bytes are all zero would be wholly invisible, so they count as having no
  // alpha and the mask decides.
  if (bits == 32 && mask <= dib.size() && HasOwnAlpha(dib.subspan(colours, mask - colours))) return decoded;
  const std::uint64_t maskRow = 4ull * ((static_cast<std::uint64_t>(width) + 31) / 32);
  if (mask + maskRow * height > dib.size()) return decoded;  // no mask: opaque
  std::vector<std::uint8_t> pixels = decoded->GetPixels();
  for (std::int32_t y = 0; y < height; ++y) {
    // Mask rows run bottom-up, as the colour rows do.
    const std::uint64_t row = mask + maskRow * static_cast<std::uint64_t>(height - 1 - y);
    for (std::int32_t x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 reads bit 5 of the row's second byte.
      const bool transparent = (dib[row + x / 8] >> (7 - x % 8)) & 1;
      pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = transparent ? 0 : 255;
    }
  }
  return OfficeRasterImage::AdoptRgba32(width, height, std::move(pixels));
}

}  // namespace

// Checks the directory alone; an entry listed here may still fail to decode.
std::optional<std::vector<OfficeRasterFrameInfo>> DescribeEntries(ByteSpan icon) {
  const std::uint32_t count = U16LE(icon, 4);
  if (U16LE(icon, 2) != 1 || count == 0 || icon.size() < kFirstEntry + kEntryBytes * std::uint64_t{count})
    return std::nullopt;
  std::vector<OfficeRasterFrameInfo> frames(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = kFirstEntry + kEntryBytes * i;
    OfficeRasterFrameInfo& frame = frames[i];
    frame.Index = static_cast<std::int32_t>(i);
    frame.Width = icon[entry] == 0 ? 256 : icon[entry];
    frame.Height = icon[entry + 1] == 0 ? 256 : icon[entry + 1];
    frame.IsDefaultImage = i == 0;
  }
  return frames;
}

std::optional<OfficeRasterImage> Decode(ByteSpan icon, std::int32_t entryIndex, std::int64_t maximumPixels,
                                        std::int64_t retainedBytes, const CancellationToken& token) {
  // Type 1 is an icon, so cursors, which have type 2, are refused.
  if (U16LE(icon, 2) != 1 || entryIndex < 0 || static_cast<std::uint32_t>(entryIndex) >= U16LE(icon, 4))
    return std::nullopt;
  const std::uint64_t entry = kFirstEntry + kEntryBytes * static_cast<std::uint64_t>(entryIndex);
  if (entry + kEntryBytes > icon.size()) return std::nullopt;
  const std::uint64_t size = U32LE(icon, static_cast<std::int64_t>(entry + 8));
  const std::uint64_t offset = U32LE(icon, static_cast<std::int64_t>(entry + 12));
  // Testing the offset first keeps the subtraction from wrapping around.
  if (offset > icon.size() || size > icon.size() - offset) return std::nullopt;
  const ByteSpan image = icon.subspan(offset, size);
  if (HasPngSignature(image)) return PngCodec::Decode(image, maximumPixels, retainedBytes, token);
  return DecodeDib(image, maximumPixels);
}

}  // namespace marlune::core::images::IcoCodec
