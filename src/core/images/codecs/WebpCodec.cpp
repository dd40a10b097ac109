/*
 * Converts between still WebP files and RGBA pictures through libwebp. Decode reads the header
 * first and allocates pixels only once the size and the working set are accepted. Encode
 * compresses into a memory writer and returns those bytes as they are, or, when a resolution is
 * given, hands them with the block from ResolutionExif to WithExif, which rebuilds the container.
 * The token reaches the encoder through its progress hook, and Encode turns a cancelled run into
 * the cancellation error afterwards.
 */
#include "core/images/codecs/WebpCodec.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "core/Errors.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images::WebpCodec {
namespace {

// Low byte first, the order that both RIFF and the TIFF structure marked II use: 0x01020304 is
// written as 04 03 02 01.
void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Append16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Append24(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Append16(out, value);
  out.push_back(static_cast<std::uint8_t>(value >> 16));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data,
                 std::size_t size) {
  out.insert(out.end(), type, type + 4);
  // The size field leaves out the padding byte that keeps chunks at even offsets: a payload of 5
  // bytes records 5 but adds 4 + 4 + 5 + 1 = 14 bytes.
  Append32(out, static_cast<std::uint32_t>(size));
  out.insert(out.end(), data, data + size);
  if (size % 2 != 0) out.push_back(0);
}

// A little-endian TIFF structure of one directory: the picture's width and
// height and its resolution in dots per inch.
std::vector<std::uint8_t> ResolutionExif(std::int32_t width, std::int32_t height,
                                         const EncodeResolution& resolution) {
  // The offset of the first rational: header 8, entry count 2, five entries of 12 bytes and the
  // next-directory offset 4 make 74. The second rational follows at 82. Adding an entry means
  // raising kEntries, or both offsets are wrong.
  constexpr std::uint32_t kEntries = 5, kRationals = 8 + 2 + kEntries * 12 + 4;
  std::vector<std::uint8_t> tiff{'I', 'I', 42, 0};
  Append32(tiff, 8);
  Append16(tiff, kEntries);
  // Writes one 12-byte entry with a count of 1. A 16-bit value can go through Append32 because its
  // low bytes come first.
  const auto entry = [&](std::uint32_t tag, std::uint32_t type, std::uint32_t value) {
    Append16(tiff, tag);
    Append16(tiff, type);
    Append32(tiff, 1);
    Append32(tiff, value);
  };
  // TIFF wants entries in ascending tag order. A rational takes eight bytes and does not fit an
  // entry's four value bytes, so the resolution entries hold offsets instead.
  entry(256, 4, static_cast<std::uint32_t>(width));
  entry(257, 4, static_cast<std::uint32_t>(height));
  entry(282, 5, kRationals);
  entry(283, 5, kRationals + 8);
  entry(296, 3, 2);  // inches
  // A next-directory offset of zero ends the list.
  Append32(tiff, 0);
  for (const double dpi : {resolution.HorizontalDpi, resolution.VerticalDpi}) {
    // Four decimals below 1,000 dpi, whole dots above: both fit 32 bits.
    const std::uint32_t denominator = dpi < 1000 ? 10'000 : 1;
    // 96 dpi becomes 960,000 over 10,000, and 1,200 dpi becomes 1,200 over 1.
    Append32(tiff, static_cast<std::uint32_t>(std::lround(dpi * denominator)));
    Append32(tiff, denominator);
  }
  return tiff;
}

// The encoder's file rebuilt as the extended form with an EXIF chunk after
// its image: a VP8X header (alpha flag from an ALPH chunk) and the chunks
// the encoder wrote.
std::vector<std::uint8_t> WithExif(const std::uint8_t* file, std::size_t size, std::int32_t width,
                                   std::int32_t height, const std::vector<std::uint8_t>& exif) {
  std::vector<std::uint8_t> chunks;
  bool alpha = false;
  // Starts behind the 12-byte RIFF header and steps from chunk to chunk, using the lengths the
  // encoder wrote.
  for (std::size_t p = 12; p + 8 <= size;) {
    std::uint32_t length = 0;
    std::memcpy(&length, file + p + 4, 4);  // the targets are little-endian
    // An odd length is followed by a padding byte, which is copied along: length 5 at offset 12
    // ends at 26.
    const std::size_t end = p + 8 + length + (length % 2);
    // An existing VP8X header is left out because a new one is written below, and the file may
    // hold one only.
    if (std::memcmp(file + p, "VP8X", 4) != 0) chunks.insert(chunks.end(), file + p, file + end);
    if (std::memcmp(file + p, "ALPH", 4) == 0) alpha = true;
    p = end;
  }
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X'};
  Append32(out, 10);
  // Bit 0x08 announces the EXIF chunk and 0x10 announces alpha.
  out.push_back(static_cast<std::uint8_t>(0x08 | (alpha ? 0x10 : 0)));
  out.insert(out.end(), 3, 0);
  // The canvas size is stored less one in 24 bits: width 640 is written as 639, the bytes 7F 02
  // 00.
  Append24(out, static_cast<std::uint32_t>(width - 1));
  Append24(out, static_cast<std::uint32_t>(height - 1));
  out.insert(out.end(), chunks.begin(), chunks.end());
  AppendChunk(out, "EXIF", exif.data(), exif.size());
  // The RIFF size counts what follows its first eight bytes, so it can be filled in only when the
  // last chunk is in place.
  const auto riff = static_cast<std::uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riff, 4);
  return out;
}

// Initializes the picture before anything can fail and frees the buffers libwebp attaches to it on
// every exit.
struct PictureGuard {
  WebPPicture Picture;
  PictureGuard() { WebPPictureInit(&Picture); }
  ~PictureGuard() { WebPPictureFree(&Picture); }
  PictureGuard(const PictureGuard&) = delete;
  PictureGuard& operator=(const PictureGuard&) = delete;
};

// Returning 0 makes the encoder stop. user_data must point to a live token for the whole encode.
int CheckCancellation(int, const WebPPicture* picture) {
  return static_cast<const CancellationToken*>(picture->user_data)->IsCancellationRequested() ? 0 : 1;
}

}  // namespace

std::optional<OfficeRasterImage> Decode(ByteSpan webp, std::int64_t maximumPixels, std::int64_t retainedBytes,
                                        const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(webp.data(), webp.size(), &features) != VP8_STATUS_OK || features.has_animation)
    return std::nullopt;
  std::int64_t pixels = 0;
  if (!OfficeRasterGuards::TryEnsurePixelCount(features.width, features.height, pixels, maximumPixels))
    return std::nullopt;
  const std::int64_t working = retainedBytes + static_cast<std::int64_t>(webp.size()) + 4 * pixels + 65'536;
  if (working > OfficeRasterGuards::kWorkingSetLimit) return std::nullopt;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * 4);
  // Rows are packed without gaps, so stride times height is exactly the buffer's size.
  const int stride = features.width * 4;
  if (!WebPDecodeRGBAInto(webp.data(), webp.size(), rgba.data(), rgba.size(), stride)) return std::nullopt;
  token.ThrowIfCancellationRequested();
  return OfficeRasterImage::AdoptRgba32(features.width, features.height, std::move(rgba));
}

std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, std::int32_t quality,
                                 std::optional<EncodeResolution> resolution, const CancellationToken& token) {
  WebPConfig config;
  // Quality outside the range is clamped, not refused: 150 encodes as 100.
  if (!WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, static_cast<float>(std::clamp(quality, 0, 100))))
    throw InvalidOperationError("The WebP encoder could not be configured.");
  PictureGuard guard;
  WebPPicture& picture = guard.Picture;
  // Must be set before the import, which otherwise converts the picture to YUV at once.
  picture.use_argb = 1;
  picture.width = image.Width();
  picture.height = image.Height();
  if (!WebPPictureImportRGBA(&picture, image.Pixels().data(), image.Width() * 4))
    throw InvalidOperationError("The WebP encoder could not take the picture.");
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  // The writer itself is on the stack. This pointer's deleter releases only its buffer, also when
  // an exception leaves the function.
  const std::unique_ptr<WebPMemoryWriter, void (*)(WebPMemoryWriter*)> written(&writer,
                                                                               WebPMemoryWriterClear);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  picture.progress_hook = CheckCancellation;
  picture.user_data = const_cast<CancellationToken*>(&token);
  const bool encoded = WebPEncode(&config, &picture) != 0;
  // A cancelled encode also reports failure, so the token is checked first; otherwise cancellation
  // would surface as an encoder error.
  token.ThrowIfCancellationRequested();
  if (!encoded) throw InvalidOperationError("The WebP encoder failed.");
  if (!resolution) return std::vector<std::uint8_t>(writer.mem, writer.mem + writer.size);
  return WithExif(writer.mem, writer.size, image.Width(), image.Height(),
                  ResolutionExif(image.Width(), image.Height(), *resolution));
}

}  // namespace marlune::core::images::WebpCodec
