/*
 * Turns the bytes of a PNG into a PDF image stream. The chunk walk checks CRCs and collects
 * header, palette, transparency and image data, and the header rules run before any pixel is
 * decoded. The joined image data are re-laid if interlaced, then handed to the builder for their
 * kind, and the ICC profile is attached last, to the finished stream. A refusal at any step
 * empties the stream again.
 */
#include "pdf/writer/images/PngImageData.h"

#include <zlib.h>

#include <optional>

#include "core/images/OfficeBoundedStreamReader.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/images/headers/PngChunks.h"
#include "pdf/writer/images/ImageIccAttachment.h"
#include "pdf/writer/images/PngImageKinds.h"
#include "pdf/writer/images/PngScanlines.h"

namespace marlune::pdf::PdfWriter {
namespace {

using core::images::ByteSpan;
using namespace core::images::ImageByteReader;
using namespace PngScanlines;

// The CRC covers the type and the data but not the length field. For a 13-byte IHDR at offset 8 it
// runs over bytes 12 to 28 and the stored value is at 29. No bounds are checked here, so the chunk
// and its CRC must lie within png.
bool IsPngChunkCrcValid(ByteSpan png, const core::images::PngChunk& chunk) {
  const std::size_t crcAt = chunk.Offset + 8 + chunk.Length;
  const uLong crc = crc32(0L, png.data() + chunk.Offset + 4, static_cast<uInt>(chunk.Length + 4));
  return U32BE(png, static_cast<std::int64_t>(crcAt)) == static_cast<std::uint32_t>(crc);
}

// Samples stored per pixel; a palette image has one, the index.
std::optional<int> ChannelCount(int colourType) {
  switch (colourType) {
    case 0:
    case 3:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> ValidateResourceLimits(std::int64_t width, std::int64_t height, int colourType,
                                                  int depth) {
  // Both sides are positive 32-bit values by now, so the 64-bit product cannot overflow; 10000 by
  // 10000 just passes.
  if (width * height > 100'000'000) return "PNG dimensions exceed the supported pixel count limit.";
  const std::optional<int> channels = ChannelCount(colourType);
  std::int64_t rowBytes = 0, scanlines = 0;
  if (!channels || !TryGetRowByteCount(width, std::int64_t{depth} * *channels, rowBytes) ||
      !TryGetScanlineLength(rowBytes, height, scanlines))
    return kLimitsMessage;
  // Bytes per pixel once expanded to 8-bit samples, a palette image counted as four. A 100 by 100
  // palette image is thus measured as 100 * (400 + 1) = 40100 bytes.
  const int k = colourType == 3 || colourType == 6 ? 4 : colourType == 4 ? 2 : colourType == 2 ? 3 : 1;
  std::int64_t expanded = 0;
  if (!TryGetScanlineLength(width * k, height, expanded)) return kLimitsMessage;
  return std::nullopt;
}

// The order decides which message is given. A file without IHDR keeps the default width of 0 and
// stops at the first check.
std::optional<std::string> CheckHeader(const PngHeader& h, bool hasImageData, bool hasTransparency) {
  if (h.Width <= 0 || h.Height <= 0) return "PNG dimensions are missing.";
  if (!hasImageData) return "PNG image data is missing.";
  const int d = h.BitDepth;
  if (h.ColourType == 0 && d != 1 && d != 2 && d != 4 && d != 8 && d != 16)
    return "Grayscale PNG images must use 1, 2, 4, 8, or 16 bits per pixel.";
  if (h.ColourType == 3 && d != 1 && d != 2 && d != 4 && d != 8)
    return "Indexed-color PNG images must use 1, 2, 4, or 8 bits per pixel.";
  if (h.ColourType != 0 && h.ColourType != 3 && d != 8 && d != 16)
    return "Only 8-bit and 16-bit PNG images are currently supported for grayscale-alpha, RGB, and RGBA PNG "
           "images.";
  if (h.Compression != 0 || h.FilterMethod != 0) return "Unsupported PNG compression or filter method.";
  if (h.Interlace != 0 && h.Interlace != 1) return "Unsupported PNG interlace method.";
  if (hasTransparency && (h.ColourType == 4 || h.ColourType == 6))
    return "PNG transparency chunks are not valid for grayscale-alpha or RGBA PNG images.";
  // An unknown colour type gets here only with depth 8 or 16; at other depths the check above has
  // refused it.
  if (h.ColourType != 0 && h.ColourType != 2 && h.ColourType != 3 && h.ColourType != 4 && h.ColourType != 6)
    return "Only grayscale, grayscale-alpha, indexed-color, RGB, and RGBA PNG images are currently "
           "supported.";
  return ValidateResourceLimits(h.Width, h.Height, h.ColourType, h.BitDepth);
}

}  // namespace

std::string BuildPngPredictorDictionarySuffix(std::string_view colorSpace, std::int32_t colors,
                                              std::int32_t bits, std::int32_t columns) {
  // The depth is written twice: once for the image's samples, once for the predictor, which
  // derives the row length from it. 3 colours, 8 bits and 10 columns make 30 bytes after each
  // filter byte.
  const std::string b = std::to_string(bits);
  return " /ColorSpace " + std::string(colorSpace) + " /BitsPerComponent " + b +
         " /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors " + std::to_string(colors) +
         " /BitsPerComponent " + b + " /Columns " + std::to_string(columns) + " >>";
}

bool TryGetPngImageDataCore(ByteSpan png, PdfImageStream& stream, std::string& error,
                            const core::CancellationToken& token) {
  stream = PdfImageStream();
  error.clear();
  token.ThrowIfCancellationRequested();
  const auto refuse = [&](std::string message) {
    stream = PdfImageStream();
    error = std::move(message);
    return false;
  };
  // 33 bytes are the 8-byte signature and a whole IHDR chunk, 4 + 4 + 13 + 4.
  if (png.size() < 33 || !core::images::HasPngSignature(png)) return refuse("Bytes are not a PNG image.");

  PngHeader header;
  PngPayload payload;
  bool seenProfile = false;
  std::vector<ByteSpan> imageData;
  std::size_t imageBytes = 0;
  core::images::PngChunkCursor cursor(png);
  core::images::PngChunk chunk;
  while (cursor.Next(chunk)) {
    token.ThrowIfCancellationRequested();
    if (!IsPngChunkCrcValid(png, chunk)) return refuse("PNG chunk CRC is invalid.");
    if (chunk.Type == "IHDR") {
      if (chunk.Length < 13) return refuse("PNG IHDR chunk is invalid.");
      // Width and height are read as signed, so values from 2^31 up turn negative and CheckHeader
      // refuses them.
      header = {I32BE(chunk.Data, 0), I32BE(chunk.Data, 4), chunk.Data[8], chunk.Data[9],
                chunk.Data[10],       chunk.Data[11],       chunk.Data[12]};
    } else if (chunk.Type == "iCCP") {
      // Only position and count are checked here; the profile itself is handled after the stream
      // is built.
      if (seenProfile || payload.Palette || !imageData.empty())
        return refuse("PNG ICC profiles must occur once before palette and image data.");
      seenProfile = true;
    } else if (chunk.Type == "IDAT") {
      imageData.push_back(chunk.Data);
      imageBytes += chunk.Length;
    } else if (chunk.Type == "PLTE") {
      // 768 bytes are 256 entries of three.
      if (chunk.Length == 0 || chunk.Length % 3 != 0 || chunk.Length > 768)
        return refuse("PNG palette chunk is invalid.");
      payload.Palette = chunk.Data;
    } else if (chunk.Type == "tRNS") {
      payload.Transparency = chunk.Data;
    } else if (chunk.Type == "IEND") {
      break;
    }
  }
  // Next also returns false on a bad length, so the end of the loop alone does not mean a complete
  // walk.
  if (cursor.Malformed()) return refuse("PNG chunk length is invalid.");
  if (const auto problem = CheckHeader(header, !imageData.empty(), payload.Transparency.has_value()))
    return refuse(*problem);

  std::vector<std::uint8_t> joined(imageBytes);
  std::size_t at = 0;
  // One zlib stream may be cut between IDAT chunks at any byte, so the pieces are joined in file
  // order before inflating.
  for (const ByteSpan piece : imageData) {
    core::images::OfficeBoundedStreamReader::CopyWithCancellation(
        piece, std::span(joined.data() + at, piece.size()), token);
    at += piece.size();
  }
  payload.ImageData = core::images::MakeImageBytes(std::move(joined));
  if (header.Interlace == 1) {
    // Has to come before the build, which reads full-width rows and does not look at Interlace.
    if (!TryNormalizeAdam7PngData(header, payload, error, token)) return refuse(error);
  }
  if (!TryBuildPngStream(header, payload, stream, error, token)) return refuse(error);
  return true;
}

bool TryGetPngImageData(ByteSpan png, PdfImageStream& stream, std::string& error,
                        const core::CancellationToken& token) {
  if (!TryGetPngImageDataCore(png, stream, error, token)) return false;
  // An indexed image counts as 3, since its base space is /DeviceRGB. The soft mask's /DeviceGray
  // is in its own stream and is not found here.
  const std::int32_t expected = stream.DictionarySuffix.find("/DeviceGray") != std::string::npos ? 1 : 3;
  if (TryAttachImageIccProfile(png, core::images::OfficeImageFormat::Png, stream, expected, token, error))
    return true;
  stream = PdfImageStream();
  return false;
}

}  // namespace marlune::pdf::PdfWriter
