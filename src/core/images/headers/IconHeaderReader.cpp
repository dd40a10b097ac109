/*
 * Checks a Windows icon in two stages. TryReadIcon tests the directory and the byte range of each
 * entry, and reports the size that the first entry gives. HasCompleteIconPayload starts with that
 * same test, so it can slice the ranges without further bounds checks, then caps the sum of the
 * distinct payloads and runs them through the PNG code or ReadCompleteDib. Sizes and offsets are
 * held in 64 bits, which keeps sums of 32-bit fields from wrapping.
 */
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"
#include "core/images/raster/OfficeRasterGuards.h"

// Windows icons: the directory of their images, and the check that every
// image is a PNG or a DIB of the size its entry gives.

namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

constexpr std::int64_t kHeaderBytes = 6;
constexpr std::int64_t kEntryBytes = 16;
constexpr std::int64_t kMaximumPayloadBytes = 134'217'728;
constexpr std::uint32_t kEmbeddedProfile = 0x4D424544;  // "MBED"
constexpr std::uint32_t kLinkedProfile = 0x4C494E4B;    // "LINK"

struct Entry {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  std::int64_t Offset = 0;
  std::int64_t Size = 0;
};

// A stored side of 0 stands for 256. Missing bytes would read as 0 and turn into 256 too, hence
// the callers first make sure that the directory is whole.
Entry ReadEntry(ByteSpan bytes, std::int64_t index) {
  const std::int64_t at = kHeaderBytes + index * kEntryBytes;
  const std::int64_t width = Byte(bytes, at);
  const std::int64_t height = Byte(bytes, at + 1);
  return {width == 0 ? 256 : width, height == 0 ? 256 : height, U32LE(bytes, at + 12), U32LE(bytes, at + 8)};
}

// Tests that the set bits form one unbroken run inside the pixel. Adding the lowest set bit
// carries through such a run and clears it: 0x07E0 + 0x0020 = 0x0800 shares no bit with the mask,
// while 0x0500 + 0x0100 = 0x0600 still shares 0x0400. The shift is skipped at 32 bits, where it
// would be undefined.
bool IsContiguousMask(std::uint32_t mask, std::uint32_t bits) noexcept {
  if (mask == 0 || (bits < 32 && (mask >> bits) != 0)) return false;
  const std::uint32_t low = mask & (~mask + 1);
  return ((mask + low) & mask) == 0;
}

// The masks lie at offsets 40 to 51, with alpha at 52, whether they follow a 40-byte header or are
// part of a longer one. An alpha mask of 0 is accepted with compression 3 but not with 6, and no
// two masks may share a bit.
bool HasValidBitFields(ByteSpan dib, std::uint32_t header, std::uint32_t bits, std::uint32_t compression) {
  if (compression == 6 && header == 52) return false;
  const bool alpha = compression == 6 || header >= 56;
  if (dib.size() < (alpha ? 56u : 52u)) return false;
  const std::uint32_t red = U32LE(dib, 40), green = U32LE(dib, 44), blue = U32LE(dib, 48);
  const std::uint32_t alphaMask = alpha ? U32LE(dib, 52) : 0;
  for (const std::uint32_t mask : {red, green, blue})
    if (!IsContiguousMask(mask, bits)) return false;
  if ((alpha && (alphaMask != 0 || compression == 6)) && !IsContiguousMask(alphaMask, bits)) return false;
  if ((red & green) != 0 || (red & blue) != 0 || (green & blue) != 0) return false;
  return (alphaMask & (red | green | blue)) == 0;
}

// The size of a complete icon DIB: colour rows and AND mask rows of exactly
// its payload, indices within its palette.
std::optional<std::pair<std::int64_t, std::int64_t>> ReadCompleteDib(ByteSpan dib,
                                                                     const CancellationToken& token) {
  const auto length = static_cast<std::int64_t>(dib.size());
  if (length < 12) return std::nullopt;
  const std::uint32_t header = U32LE(dib, 0);
  std::int64_t width = 0, storedHeight = 0, imageSize = 0, palette = 0, pixels = 0;
  std::uint32_t planes = 0, bits = 0, compression = 0;
  if (header == 12) {
    width = U16LE(dib, 4);
    storedHeight = U16LE(dib, 6);
    planes = U16LE(dib, 8);
    bits = U16LE(dib, 10);
    palette = bits <= 8 ? std::int64_t{1} << bits : 0;
    pixels = 12 + palette * 3;
  } else if ((header == 40 || header == 52 || header == 56 || header == 108 || header == 124) &&
             length >= header) {
    width = I32LE(dib, 4);
    storedHeight = I32LE(dib, 8);
    planes = U16LE(dib, 12);
    bits = U16LE(dib, 14);
    compression = U32LE(dib, 16);
    imageSize = I32LE(dib, 20);
    const std::int64_t used = U32LE(dib, 32);
    if (bits <= 8 && used > (std::int64_t{1} << bits)) return std::nullopt;
    // A 40-byte header is followed by its masks, while longer headers contain them. With 32 bits,
    // compression 3 and no palette the pixels start at 40 + 12 = 52.
    const std::int64_t masks = header == 40 ? (compression == 3 ? 3 : compression == 6 ? 4 : 0) : 0;
    palette = used != 0 ? used : (bits <= 8 ? std::int64_t{1} << bits : 0);
    pixels = header + masks * 4 + palette * 4;
  } else {
    return std::nullopt;
  }
  // The stored height covers the colour rows and the mask rows together, so it has to be even, and
  // the picture is half as high. Negative heights fail here.
  if (width <= 0 || storedHeight <= 0 || storedHeight % 2 != 0 || planes != 1) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
  const bool bitFields = compression == 3 || compression == 6;
  if (compression != 0 && !(bitFields && (bits == 16 || bits == 32))) return std::nullopt;
  if (bitFields && !HasValidBitFields(dib, header, bits, compression)) return std::nullopt;
  const std::int64_t height = storedHeight / 2;
  std::int64_t count = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(width, height, count,
                                               OfficeRasterDecodeOptions::kMaximumPixels) ||
      pixels > length)
    return std::nullopt;
  // Rows are padded to 4 bytes. A 16 x 16 image at 32 bits has colour rows of 64 and mask rows of
  // 4, so after a 40-byte header it ends at 1128 with its mask and at 1064 without.
  const std::int64_t colourRow = 4 * ((bits * width + 31) / 32);
  const std::int64_t maskRow = 4 * ((width + 31) / 32);
  const std::int64_t withMask = pixels + height * (colourRow + maskRow);
  const std::int64_t withoutMask = pixels + height * colourRow;
  bool masked = false;
  const std::uint32_t space = header == 124 ? U32LE(dib, 56) : 0;
  if (space == kEmbeddedProfile || space == kLinkedProfile) {
    // The profile ends the payload; only zero bytes lie between it and the pixels.
    const std::int64_t profile = U32LE(dib, 112);
    if (profile + std::int64_t{U32LE(dib, 116)} != length) return std::nullopt;
    // A mask is assumed whenever there is room for one before the profile; only 32-bit images may
    // lack it, since their pixels can carry alpha.
    masked = withMask <= profile;
    if (!masked && !(bits == 32 && withoutMask <= profile)) return std::nullopt;
    for (std::int64_t i = masked ? withMask : withoutMask; i < profile; ++i)
      if (dib[static_cast<std::size_t>(i)] != 0) return std::nullopt;
  } else if (withMask == length) {
    masked = true;
  } else if (!(bits == 32 && withoutMask == length)) {
    return std::nullopt;
  }
  const std::int64_t colourBytes = height * colourRow;
  // In the 16 x 16 example the size field may be 0, 1024, or 1088 when the mask is there.
  if (imageSize < 0 || !(imageSize == 0 || imageSize == colourBytes ||
                         (masked && imageSize == colourBytes + height * maskRow)))
    return std::nullopt;
  // A palette can be shorter than the depth allows, so the index of each pixel is compared with
  // it.
  if (bits <= 8) {
    for (std::int64_t row = 0; row < height; ++row) {
      token.ThrowIfCancellationRequested();
      const std::int64_t start = pixels + row * colourRow;
      for (std::int64_t x = 0; x < width; ++x) {
        // For 4 bits and x = 5 the byte is 5 * 4 / 8 = 2, and the odd x takes its low half; for 1
        // bit the leftmost pixel is the highest bit.
        const std::uint32_t value = Byte(dib, start + x * bits / 8);
        const std::uint32_t index = bits == 8   ? value
                                    : bits == 4 ? (x % 2 == 0 ? value >> 4 : value & 0x0F)
                                                : (value >> (7 - x % 8)) & 1;
        if (index >= palette) return std::nullopt;
      }
    }
  }
  return std::pair{width, height};
}

}  // namespace

bool TryReadIcon(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  token.ThrowIfCancellationRequested();
  const auto length = static_cast<std::int64_t>(bytes.size());
  if (length < 22 || U16LE(bytes, 0) != 0 || U16LE(bytes, 2) != 1) return false;
  const std::int64_t count = U16LE(bytes, 4);
  const std::int64_t directoryEnd = kHeaderBytes + count * kEntryBytes;
  if (count == 0 || length < directoryEnd) return false;
  for (std::int64_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    const std::int64_t at = kHeaderBytes + i * kEntryBytes;
    const Entry entry = ReadEntry(bytes, i);
    if (Byte(bytes, at + 3) != 0 || entry.Size == 0 || entry.Offset < directoryEnd ||
        entry.Offset + entry.Size > 0xFFFFFFFFll || entry.Offset + entry.Size > length)
      return false;
  }
  const Entry first = ReadEntry(bytes, 0);
  info = OfficeImageInfo(OfficeImageFormat::Icon, static_cast<std::int32_t>(first.Width),
                         static_cast<std::int32_t>(first.Height), 96, 96);
  return true;
}

bool HasCompleteIconPayload(ByteSpan bytes, const CancellationToken& token) {
  OfficeImageInfo info;
  if (!TryReadIcon(bytes, token, info)) return false;
  const std::int64_t count = U16LE(bytes, 4);
  std::map<std::pair<std::int64_t, std::int64_t>, bool> tested;
  std::int64_t total = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    const Entry entry = ReadEntry(bytes, i);
    if (tested.try_emplace({entry.Offset, entry.Size}, false).second) total += entry.Size;
  }
  if (total > kMaximumPayloadBytes) return false;
  // So far the map served to count shared payloads once. Emptied, it now records verdicts; with
  // the old keys left in, no payload would be tested and the false stored for it would fail the
  // icon.
  tested.clear();
  for (std::int64_t i = 0; i < count; ++i) {
    token.ThrowIfCancellationRequested();
    const Entry entry = ReadEntry(bytes, i);
    const auto [known, inserted] = tested.try_emplace({entry.Offset, entry.Size}, false);
    if (inserted) {
      const ByteSpan payload =
          bytes.subspan(static_cast<std::size_t>(entry.Offset), static_cast<std::size_t>(entry.Size));
      std::optional<std::pair<std::int64_t, std::int64_t>> size;
      OfficeImageInfo png;
      PngFrameInfo frames;
      // The length test comes first, as memcmp would otherwise read past a payload of under 8
      // bytes.
      if (payload.size() >= 8 && std::memcmp(payload.data(), "\x89PNG\r\n\x1A\n", 8) == 0) {
        if (TryReadPng(payload, token, frames, png) &&
            PngCodec::Validate(payload, OfficeRasterDecodeOptions::kMaximumPixels, token))
          size = std::pair<std::int64_t, std::int64_t>{png.Width(), png.Height()};
      } else {
        size = ReadCompleteDib(payload, token);
      }
      known->second = size && size->first == entry.Width && size->second == entry.Height;
    }
    if (!known->second) return false;
  }
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
