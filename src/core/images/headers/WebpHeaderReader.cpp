/*
 * Reads the size and resolution of a WebP file and checks that its chunks agree with each other
 * and with the flags of the VP8X header. One pass over the chunks enforces their order through the
 * Seen record and collects image size, canvas size and alpha. The comparisons that need the whole
 * file, such as flags against chunks, follow after the loop. Resolution comes from the EXIF block
 * through the TIFF reader when the size recorded there matches the picture, and is 96 otherwise.
 * Lossless pixels are examined for alpha only when the caller asks for it.
 */
#include <cstring>
#include <optional>
#include <vector>

#include "core/images/OfficeImageReader.h"
#include "core/images/codecs/WebpCodec.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/TiffStructure.h"
#include "core/images/metadata/IccProfileValidator.h"
#include "core/images/metadata/OfficeXmpPacketValidator.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/images/raster/OfficeRasterImage.h"

// WebP files: the RIFF chunk walk of the simple, extended and animated
// forms, with the order the format gives its chunks.

namespace marlune::core::images::OfficeImageReader {
namespace {

using namespace ImageByteReader;

// Eight bytes are the length of a TIFF header, the least an EXIF structure can have.
constexpr std::int64_t kMinimumExifBytes = 8;
constexpr std::int64_t kMaximumExifBytes = 1'048'576;

bool IsType(ByteSpan bytes, std::int64_t offset, const char* type) noexcept {
  return Fits(bytes, offset, 4) && std::memcmp(bytes.data() + offset, type, 4) == 0;
}

// One chunk: its type at offset, its payload and the end of its padding.
struct Chunk {
  std::int64_t Offset = 0;
  std::int64_t Payload = 0;
  std::int64_t Size = 0;
  std::int64_t End = 0;
};

// The chunk at offset when its header, payload and padding (a zero byte
// after an odd payload) end by limit.
std::optional<Chunk> ReadChunk(ByteSpan bytes, std::int64_t offset, std::int64_t limit) {
  if (offset < 0 || limit - offset < 8) return std::nullopt;
  // The size is read unsigned into 64 bits, so the sum for End cannot overflow. A chunk at 12 with
  // size 5 has its payload at 20, its padding byte at 25 and its end at 26.
  Chunk chunk{offset, offset + 8, U32LE(bytes, offset + 4), 0};
  chunk.End = chunk.Payload + chunk.Size + (chunk.Size & 1);
  // This test has to precede the padding test, which reads the last byte before End.
  if (chunk.End > limit) return std::nullopt;
  if ((chunk.Size & 1) != 0 && Byte(bytes, chunk.Payload + chunk.Size) != 0) return std::nullopt;
  return chunk;
}

struct Size {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  bool operator==(const Size&) const = default;
};

std::optional<Size> ReadLossless(ByteSpan bytes, const Chunk& chunk) {
  const std::int64_t p = chunk.Payload;
  if (chunk.Size < 5 || Byte(bytes, p) != 0x2F || (Byte(bytes, p + 4) >> 5) != 0) return std::nullopt;
  // Both dimensions are stored less one in 14 bits, so 0x3FFF stands for 16384. The height takes
  // two bits from the third byte, eight from the fourth and four from the fifth.
  const std::int64_t width = (U16LE(bytes, p + 1) & 0x3FFF) + 1;
  const std::int64_t height =
      ((Byte(bytes, p + 2) >> 6) | Byte(bytes, p + 3) << 2 | (Byte(bytes, p + 4) & 0x0F) << 10) + 1;
  return Size{width, height};
}

std::optional<Size> ReadLossy(ByteSpan bytes, const Chunk& chunk) {
  const std::int64_t p = chunk.Payload;
  if (chunk.Size < 10 || Byte(bytes, p + 3) != 0x9D || Byte(bytes, p + 4) != 0x01 ||
      Byte(bytes, p + 5) != 0x2A)
    return std::nullopt;
  // The mask drops the two scaling bits above each 14-bit dimension.
  const Size size{U16LE(bytes, p + 6) & 0x3FFF, U16LE(bytes, p + 8) & 0x3FFF};
  if (size.Width <= 0 || size.Height <= 0) return std::nullopt;
  return size;
}

// The EXIF payload without its "Exif\0\0" prefix, when its size is one an
// EXIF chunk may have.
std::optional<ByteSpan> ExifStructure(ByteSpan bytes, const Chunk& chunk) {
  if (chunk.Size < kMinimumExifBytes || chunk.Size > kMaximumExifBytes) return std::nullopt;
  ByteSpan payload =
      bytes.subspan(static_cast<std::size_t>(chunk.Payload), static_cast<std::size_t>(chunk.Size));
  // Requiring 14 bytes leaves at least the eight of a TIFF header once the six-byte prefix is
  // gone.
  if (payload.size() > 13 && std::memcmp(payload.data(), "Exif\0\0", 6) == 0) payload = payload.subspan(6);
  return payload;
}

// The resolutions an EXIF block records for a picture of the canvas size.
std::optional<OfficeImageInfo> ReadExifResolution(ByteSpan bytes, const Chunk& chunk, Size canvas,
                                                  const CancellationToken& token) {
  const std::optional<ByteSpan> structure = ExifStructure(bytes, chunk);
  if (!structure) return std::nullopt;
  const std::vector<std::uint8_t> copy(structure->begin(), structure->end());
  OfficeImageInfo exif;
  if (!TryReadTiff(copy, token, exif)) return std::nullopt;
  Size size{exif.Width(), exif.Height()};
  double horizontal = exif.HorizontalDpi();
  double vertical = exif.VerticalDpi();
  // The TIFF reader turns a quarter-turned picture; the canvas is stored.
  std::int32_t orientation = 1;
  // For a 4000 x 3000 canvas with orientation 6, TryReadTiff reports 3000 x 4000. Swapping back
  // restores the stored size for the comparison and puts each resolution on its stored axis.
  if (OfficeImageOrientationNormalizer::TryRead(copy, token, orientation) && orientation > 4) {
    std::swap(size.Width, size.Height);
    std::swap(horizontal, vertical);
  }
  if (!(size == canvas)) return std::nullopt;
  return OfficeImageInfo(OfficeImageFormat::Webp, 0, 0, horizontal, vertical);
}

// Pixels are four bytes each with alpha last, so the scan starts at 3 and stops at the first value
// below 255.
bool HasTransparency(ByteSpan rgba) noexcept {
  for (std::size_t i = 3; i < rgba.size(); i += 4) {
    if (rgba[i] != 255) return true;
  }
  return false;
}

// What a frame of an animation says about its alpha: a lossy image's comes
// from its ALPH sub-chunk, a lossless image's from its decoded pixels when
// pixels are tested (a frame that does not decode leaves it unknown).
struct FrameAlpha {
  bool Known = false;
  bool Present = false;
};

// The alpha of a lossless frame image: the sub-chunk wrapped into a file
// of its own and decoded; unknown when that fails.
FrameAlpha LosslessFrameAlpha(ByteSpan bytes, std::int64_t start, std::int64_t end,
                              const CancellationToken& token) {
  const auto length = static_cast<std::size_t>(end - start);
  std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
  // The RIFF size counts the WEBP tag and the chunk but not the first eight bytes: a chunk of 26
  // bytes gives 30.
  const std::size_t riffSize = length + 4;
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(riffSize >> (8 * i)));
  file.insert(file.end(), {'W', 'E', 'B', 'P'});
  const ByteSpan chunk = bytes.subspan(static_cast<std::size_t>(start), length);
  file.insert(file.end(), chunk.begin(), chunk.end());
  const std::optional<OfficeRasterImage> decoded =
      WebpCodec::Decode(file, OfficeRasterDecodeOptions::kMaximumPixels, 0, token);
  if (!decoded) return {};
  return {true, HasTransparency(decoded->Pixels())};
}

// An empty result means a malformed frame and makes the whole file fail; a result with Known false
// means a valid frame whose alpha was not determined.
std::optional<FrameAlpha> ReadFrame(ByteSpan bytes, const Chunk& frame, Size canvas, bool testPixels,
                                    const CancellationToken& token) {
  const std::int64_t p = frame.Payload;
  // A frame needs its 16-byte header and at least one eight-byte sub-chunk header.
  if (frame.Size < 24) return std::nullopt;
  // Offsets are stored halved and dimensions less one. A stored offset of 5 and width of 99 reach
  // 10 + 100 = 110, which the canvas must cover.
  const std::int64_t x = std::int64_t{U24LE(bytes, p)} * 2;
  const std::int64_t y = std::int64_t{U24LE(bytes, p + 3)} * 2;
  const Size size{std::int64_t{U24LE(bytes, p + 6)} + 1, std::int64_t{U24LE(bytes, p + 9)} + 1};
  // Only the two lowest flag bits, for disposal and blending, may be set.
  if (Byte(bytes, p + 15) >= 4) return std::nullopt;
  if (x + size.Width > canvas.Width || y + size.Height > canvas.Height) return std::nullopt;
  const std::int64_t end = p + frame.Size;
  bool first = true, alph = false, image = false;
  FrameAlpha alpha;
  std::int64_t offset = p + 16;
  while (offset < end) {
    token.ThrowIfCancellationRequested();
    const std::optional<Chunk> sub = ReadChunk(bytes, offset, end);
    if (!sub) return std::nullopt;
    if (IsType(bytes, offset, "ALPH")) {
      // ALPH is accepted only as the very first sub-chunk; even one of an unknown type before it
      // makes the frame fail.
      if (!first || !HasValidWebpAlphaHeader(bytes, sub->Payload, sub->Size)) return std::nullopt;
      alph = true;
    } else if (IsType(bytes, offset, "VP8 ") || IsType(bytes, offset, "VP8L")) {
      const bool lossless = IsType(bytes, offset, "VP8L");
      if (image || (lossless && alph)) return std::nullopt;
      const std::optional<Size> stored = lossless ? ReadLossless(bytes, *sub) : ReadLossy(bytes, *sub);
      if (!stored || !(*stored == size)) return std::nullopt;
      image = true;
      // A lossy image has no alpha of its own, so the presence of ALPH settles the question
      // without decoding.
      if (!lossless) alpha = {true, alph};
      if (lossless && testPixels) alpha = LosslessFrameAlpha(bytes, offset, sub->End, token);
    }
    first = false;
    offset = sub->End;
  }
  if (offset != end || !image) return std::nullopt;
  return alpha;
}

// What the walk has met so far.
struct Seen {
  bool Vp8x = false, Image = false, Alph = false, Anim = false, Anmf = false, Iccp = false, Xmp = false;
  bool AnyChunk = false;
  int TableChunks = 0;
  std::optional<Chunk> Exif;
};

}  // namespace

bool HasWebpSignature(ByteSpan bytes) noexcept {
  return bytes.size() >= 12 && IsType(bytes, 0, "RIFF") && IsType(bytes, 8, "WEBP");
}

// At least one byte of data must follow the header byte. Its top two bits are reserved, and
// compression and pre-processing are two-bit fields limited to 0 or 1, hence the tests of 0x02 and
// 0x20. So 0x1D passes and 0x22 does not.
bool HasValidWebpAlphaHeader(ByteSpan bytes, std::int64_t offset, std::int64_t length) noexcept {
  if (length < 2 || !Fits(bytes, offset, length)) return false;
  const std::uint32_t header = Byte(bytes, offset);
  return header < 64 && (header & 0x02) == 0 && (header & 0x20) == 0;
}

bool TryReadWebp(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info) {
  return TryReadWebp(bytes, token, nullptr, info);
}

bool TryReadWebp(ByteSpan bytes, const CancellationToken& token, const OfficeRasterImage* decoded,
                 OfficeImageInfo& info) {
  // A picture supplied by the caller implies that pixels are to be tested.
  return TryReadWebp(bytes, token, decoded, decoded != nullptr, info);
}

// With testPixels set but no decoded picture, lossless animation frames are still decoded and
// tested, while the alpha of a lossless still stays unknown.
bool TryReadWebp(ByteSpan bytes, const CancellationToken& token, const OfficeRasterImage* decoded,
                 bool testPixels, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  const auto total = static_cast<std::int64_t>(bytes.size());
  // The shortest file is the 12-byte header plus one chunk header. The RIFF size must match the
  // length exactly, so trailing bytes are refused.
  if (total < 20 || !HasWebpSignature(bytes) || std::int64_t{U32LE(bytes, 4)} + 8 != total) return false;
  Seen seen;
  std::uint32_t flags = 0;
  Size canvas, image;
  std::optional<bool> alpha;  // present, once known
  bool framesAlphaKnown = true, framesAlpha = false;
  std::int64_t offset = 12;
  while (offset < total) {
    token.ThrowIfCancellationRequested();
    const std::optional<Chunk> chunk = ReadChunk(bytes, offset, total);
    if (!chunk) return false;
    const std::int64_t p = chunk->Payload;
    // Taken before this chunk is handled, so it tells whether a picture or frame came earlier.
    const bool picture = seen.Image || seen.Anmf;
    bool table = true;
    if (IsType(bytes, offset, "VP8X")) {
      // The extended header must be the very first chunk, which also rules out a second one.
      if (seen.AnyChunk || chunk->Size != 10) return false;
      flags = Byte(bytes, p);
      // The bits in 0xC1 and the next three bytes are reserved and must be zero.
      if ((flags & 0xC1) != 0 || Byte(bytes, p + 1) != 0 || Byte(bytes, p + 2) != 0 ||
          Byte(bytes, p + 3) != 0)
        return false;
      canvas = {std::int64_t{U24LE(bytes, p + 4)} + 1, std::int64_t{U24LE(bytes, p + 7)} + 1};
      seen.Vp8x = true;
    } else if (IsType(bytes, offset, "VP8L")) {
      // ALPH belongs to lossy pictures only, and metadata has to follow the picture.
      if (seen.Image || seen.Anim || seen.Alph || seen.Exif || seen.Xmp) return false;
      const std::optional<Size> size = ReadLossless(bytes, *chunk);
      if (!size) return false;
      image = *size;
      seen.Image = true;
      // A lossless image carries its alpha in its pixels only.
      if (seen.Vp8x && testPixels && decoded) alpha = HasTransparency(decoded->Pixels());
    } else if (IsType(bytes, offset, "VP8 ")) {
      if (seen.Image || seen.Anim || seen.Exif || seen.Xmp) return false;
      const std::optional<Size> size = ReadLossy(bytes, *chunk);
      if (!size) return false;
      image = *size;
      seen.Image = true;
      alpha = seen.Alph;
    } else if (IsType(bytes, offset, "ICCP")) {
      // Only the VP8X header may come before the profile.
      if (!seen.Vp8x || seen.TableChunks != 1 ||
          !IsValidIccProfile(
              bytes.subspan(static_cast<std::size_t>(p), static_cast<std::size_t>(chunk->Size))))
        return false;
      seen.Iccp = true;
    } else if (IsType(bytes, offset, "ALPH")) {
      // In an animation, alpha data belongs inside the frames, so the animation flag excludes a
      // top-level ALPH.
      if (!seen.Vp8x || seen.Alph || seen.Image || seen.Anim || seen.Anmf || seen.Exif || seen.Xmp ||
          (flags & 0x02) != 0 || !HasValidWebpAlphaHeader(bytes, p, chunk->Size))
        return false;
      seen.Alph = true;
    } else if (IsType(bytes, offset, "ANIM")) {
      if (!seen.Vp8x || seen.Alph || seen.Image || seen.Anim || seen.Exif || seen.Xmp || chunk->Size != 6)
        return false;
      seen.Anim = true;
    } else if (IsType(bytes, offset, "ANMF")) {
      if (!seen.Vp8x || !seen.Anim || seen.Image || seen.Exif || seen.Xmp) return false;
      const std::optional<FrameAlpha> frame = ReadFrame(bytes, *chunk, canvas, testPixels, token);
      if (!frame) return false;
      // One frame with unknown alpha makes the combined answer unknown; otherwise a single frame
      // with alpha is enough.
      framesAlphaKnown = framesAlphaKnown && frame->Known;
      framesAlpha = framesAlpha || frame->Present;
      seen.Anmf = true;
    } else if (IsType(bytes, offset, "EXIF")) {
      // EXIF must follow the picture and precede XMP.
      if (!seen.Vp8x || !picture || seen.Exif || seen.Xmp) return false;
      const std::optional<ByteSpan> structure = ExifStructure(bytes, *chunk);
      if (!structure || !TiffStructure::Accepts(*structure, token)) return false;
      seen.Exif = chunk;
    } else if (IsType(bytes, offset, "XMP ")) {
      if (!seen.Vp8x || !picture || seen.Xmp || !OfficeXmpPacketValidator::TryValidate(bytes, p, chunk->Size))
        return false;
      seen.Xmp = true;
    } else {
      // Unknown chunks are allowed anywhere except before VP8X and are left out of the count that
      // ICCP checks.
      table = false;
    }
    seen.AnyChunk = true;
    if (table) ++seen.TableChunks;
    offset = chunk->End;
  }
  if (offset != total) return false;

  Size size = image;
  if (seen.Vp8x) {
    // The animation flag demands ANIM and at least one frame, and its absence demands a still
    // image that fills the canvas exactly.
    if ((flags & 0x02) != 0) {
      if (seen.Image || !seen.Anim || !seen.Anmf) return false;
      if (framesAlphaKnown) alpha = framesAlpha;
    } else if (!seen.Image || seen.Anim || seen.Anmf || !(canvas == image)) {
      return false;
    }
    // Each flag must match its chunk in both directions. Flags of 0x18 on a lossy still require
    // ALPH and EXIF and forbid ICCP and XMP.
    if (((flags & 0x20) != 0) != seen.Iccp) return false;
    // The alpha flag is compared only when the alpha is known; an untested lossless picture passes
    // with either value.
    if (alpha && ((flags & 0x10) != 0) != *alpha) return false;
    if (((flags & 0x08) != 0) != seen.Exif.has_value()) return false;
    if (((flags & 0x04) != 0) != seen.Xmp) return false;
    size = canvas;
  } else if (!seen.Image) {
    return false;
  }
  double horizontal = 96, vertical = 96;
  if (seen.Exif) {
    if (const std::optional<OfficeImageInfo> exif = ReadExifResolution(bytes, *seen.Exif, size, token)) {
      horizontal = exif->HorizontalDpi();
      vertical = exif->VerticalDpi();
    }
  }
  std::int64_t pixels = 0;
  // Canvas sides can reach 16,777,216 each, so the pixel count is limited before the size is
  // reported. On failure info keeps its default value.
  if (!OfficeRasterGuards::TryEnsurePixelCount(size.Width, size.Height, pixels,
                                               OfficeRasterDecodeOptions::kMaximumPixels))
    return false;
  info = OfficeImageInfo(OfficeImageFormat::Webp, static_cast<std::int32_t>(size.Width),
                         static_cast<std::int32_t>(size.Height), horizontal, vertical);
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
