/*
 * Finds out which picture format a run of bytes holds, and on request proves its content or makes
 * it ready for embedding. Identification tries the header readers one after another and may fall
 * back on the file name; validation and embedding run the same search with that fallback off.
 * Validation then hands the bytes to the check or decoder of the format found. The stream forms
 * read the bytes into memory first and then call the byte forms. Results travel in the caller's
 * record, which is reset before each search.
 */
#include "core/images/OfficeImageReader.h"

#include <utility>

#include "core/Errors.h"
#include "core/images/OfficeBoundedStreamReader.h"
#include "core/images/codecs/BmpCodec.h"
#include "core/images/codecs/GifCodec.h"
#include "core/images/codecs/HeifCodec.h"
#include "core/images/codecs/Jpeg2000Codec.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/codecs/PnmCodec.h"
#include "core/images/codecs/StbCodec.h"
#include "core/images/codecs/TiffCodec.h"
#include "core/images/codecs/WebpCodec.h"
#include "core/images/raster/OfficeImagePngConverter.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"

namespace marlune::core::images::OfficeImageReader {
namespace {

struct ExtensionRow {
  std::string_view Extension;
  OfficeImageFormat Format;
};

// Keys are written in lower case with their point, because FromExtension builds its key that way
// and compares exactly; a row in another form would never match.
constexpr ExtensionRow kExtensions[] = {
    {".png", OfficeImageFormat::Png},
    {".jpg", OfficeImageFormat::Jpeg},
    {".jpeg", OfficeImageFormat::Jpeg},
    {".gif", OfficeImageFormat::Gif},
    {".bmp", OfficeImageFormat::Bmp},
    {".tif", OfficeImageFormat::Tiff},
    {".tiff", OfficeImageFormat::Tiff},
    {".svg", OfficeImageFormat::Svg},
    {".emf", OfficeImageFormat::Emf},
    {".wmf", OfficeImageFormat::Wmf},
    {".ico", OfficeImageFormat::Icon},
    {".pcx", OfficeImageFormat::Pcx},
    {".webp", OfficeImageFormat::Webp},
    {".jp2", OfficeImageFormat::Jpeg2000},
    {".j2k", OfficeImageFormat::Jpeg2000Codestream},
    {".j2c", OfficeImageFormat::Jpeg2000Codestream},
    {".avif", OfficeImageFormat::Avif},
    {".jxr", OfficeImageFormat::JpegXr},
    {".wdp", OfficeImageFormat::JpegXr},
    {".hdp", OfficeImageFormat::JpegXr},
    {".pbm", OfficeImageFormat::PortableMap},
    {".pgm", OfficeImageFormat::PortableMap},
    {".ppm", OfficeImageFormat::PortableMap},
    {".pnm", OfficeImageFormat::PortableMap},
    {".tga", OfficeImageFormat::Tga},
    {".heic", OfficeImageFormat::Heic},
    {".heif", OfficeImageFormat::Heic},
    {".hif", OfficeImageFormat::Heic},
};

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
// Comparing the characters directly keeps the answer independent of the locale.
bool IsBlank(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Changes only the letters A to Z, so bytes of other letters in a UTF-8 name stay as they are.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Runs a stream form on the stream's bytes and puts a seekable stream back
// where it was, also when an error escapes.
template <typename Body>
bool WithStreamBytes(Stream& stream, const CancellationToken& token, OfficeImageInfo& info, Body body) {
  const bool seekable = stream.CanSeek();
  const std::int64_t position = seekable ? stream.Position() : 0;
  // The destructor does the seek, so it runs on each way out: a failed read, the body's answer or
  // an exception. A stream that cannot seek is left where reading stopped.
  struct Restore {
    Stream& Stream_;
    bool Seekable;
    std::int64_t Position;
    ~Restore() {
      if (Seekable) Stream_.Seek(Position);
    }
  } restore{stream, seekable, position};
  // Reset before reading, so a failed read also leaves the default record.
  info = OfficeImageInfo();
  OfficeBoundedStreamReader::Result read;
  if (!OfficeBoundedStreamReader::TryRead(stream, kMaximumStreamBytes, token, read)) return false;
  return body(read.Bytes());
}

// Whether the payload of the identified format is complete and decodable.
bool ValidatePayload(ByteSpan bytes, OfficeImageFormat format, const CancellationToken& token) {
  const std::int64_t pixels = OfficeRasterDecodeOptions::kMaximumPixels;
  switch (format) {
    case OfficeImageFormat::Png:
      return PngCodec::Validate(bytes, pixels, token);
    case OfficeImageFormat::Jpeg:
      return HasCompleteJpegContent(bytes, token);
    case OfficeImageFormat::Gif: {
      // The size test comes first because back() must not be called on an empty span. The last
      // byte has to be 0x3B, so a file with other bytes appended fails even if its picture would
      // decode.
      if (bytes.size() < 14 || bytes.back() != 0x3B) return false;
      std::int32_t frames = 0;
      return GifCodec::Decode(bytes, 0, pixels, frames, token).has_value();
    }
    case OfficeImageFormat::Bmp:
      return BmpCodec::Decode(bytes, pixels, token).has_value();
    case OfficeImageFormat::Tiff:
      return TiffCodec::ValidatePages(bytes, pixels, token);
    case OfficeImageFormat::PortableMap:
      return PnmCodec::Decode(bytes, pixels).has_value();
    case OfficeImageFormat::Tga:
      return StbCodec::Decode(bytes, pixels).has_value();
    case OfficeImageFormat::Icon:
      return HasCompleteIconPayload(bytes, token);
    case OfficeImageFormat::Jpeg2000:
    case OfficeImageFormat::Jpeg2000Codestream:
      return Jpeg2000Codec::Decode(bytes, pixels, 0, token).has_value();
    case OfficeImageFormat::Avif:
      return HeifCodec::Decode(bytes, pixels, 0, token).Image.has_value();
    case OfficeImageFormat::Heic: {
      // This decoder takes the token through its options, so they are built here; the other
      // settings keep their defaults.
      OfficeRasterDecodeOptions options;
      options.Cancellation = token;
      OfficeRasterDecodeInfo decodeInfo;
      std::optional<OfficeRasterImage> image;
      return OfficeRasterImageDecoder::TryDecode(bytes, &options, decodeInfo, image);
    }
    case OfficeImageFormat::Webp: {
      const std::optional<OfficeRasterImage> decoded = WebpCodec::Decode(bytes, pixels, 0, token);
      // The header is read a second time, now beside the decoded pixels, so that its alpha flag
      // can be compared with them. The separate record leaves the caller's untouched, and a failed
      // decode stops the expression before the pointer is formed.
      OfficeImageInfo checked;
      return decoded && TryReadWebp(bytes, token, &*decoded, checked);
    }
    case OfficeImageFormat::Pcx:
    case OfficeImageFormat::Svg:
    case OfficeImageFormat::Emf:
    case OfficeImageFormat::Wmf:
      return true;  // their readers already checked their data
    // A format without a case above, JPEG XR among them, can be identified but does not pass
    // validation.
    default:
      return false;
  }
}

}  // namespace

OfficeImageInfo Identify(ByteSpan bytes, std::string_view fileName) {
  PngFrameInfo frames;
  OfficeImageInfo info;
  if (!TryIdentifyCore(bytes, fileName, {}, true, frames, info))
    throw NotSupportedError("Image format is not supported.");
  return info;
}

bool TryIdentifyCore(ByteSpan bytes, std::string_view fileName, const CancellationToken& token,
                     bool allowExtensionFallback, PngFrameInfo& pngFrames, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  pngFrames = PngFrameInfo();
  if (bytes.empty()) return false;
  token.ThrowIfCancellationRequested();
  // The first reader to say true wins, and the || chain keeps later ones from overwriting its
  // record, so the order matters when bytes could suit two readers. SVG is read strictly exactly
  // when the extension fallback is off.
  if (TryReadPng(bytes, token, pngFrames, info) || TryReadJpeg(bytes, token, info) ||
      TryReadGif(bytes, info) || TryReadBmp(bytes, info) || TryReadWebp(bytes, token, info) ||
      TryReadAvif(bytes, token, info) || TryReadHeic(bytes, token, info) ||
      TryReadJpegXr(bytes, token, info) || TryReadTiff(bytes, token, info) ||
      TryReadIcon(bytes, token, info) || TryReadPcx(bytes, info) || TryReadJpeg2000(bytes, token, info) ||
      TryReadEmf(bytes, info) || TryReadWmf(bytes, info) || TryReadAdditionalRaster(bytes, info) ||
      TryReadSvg(bytes, fileName, !allowExtensionFallback, info))
    return true;
  if (allowExtensionFallback) {
    const OfficeImageFormat format = FromExtension(fileName);
    if (format != OfficeImageFormat::Unknown) {
      // This record rests on the name alone, so it has no pixel size: unknown bytes named "a.png"
      // give Png, 0 by 0, at 96 dpi. Callers that need proof of the content must turn the fallback
      // off.
      info = OfficeImageInfo(format, 0, 0, 96, 96);
      return true;
    }
  }
  info = OfficeImageInfo();
  return false;
}

bool TryIdentifyCore(Stream& stream, std::string_view fileName, bool allowExtensionFallback,
                     OfficeImageInfo& info) {
  // This form takes no token, so reading and identification both run with an empty one.
  return WithStreamBytes(stream, {}, info, [&](ByteSpan bytes) {
    PngFrameInfo frames;
    return TryIdentifyCore(bytes, fileName, {}, allowExtensionFallback, frames, info);
  });
}

bool TryValidateContent(ByteSpan bytes, std::string_view fileName, const CancellationToken& token,
                        OfficeImageInfo& info) {
  info = OfficeImageInfo();
  // Tested before any reader runs, so a buffer outside the limits costs no parsing.
  if (!OfficeRasterGuards::IsEncodedPayloadWithinLimits(static_cast<std::int64_t>(bytes.size())))
    return false;
  PngFrameInfo frames;
  // With the fallback off, the bytes must show their own format; an extension cannot decide it.
  if (!TryIdentifyCore(bytes, fileName, token, false, frames, info)) return false;
  if (ValidatePayload(bytes, info.Format(), token)) return true;
  // Identification has already filled the record, so it must be emptied for a payload that fails.
  info = OfficeImageInfo();
  return false;
}

bool TryValidateContent(Stream& stream, std::string_view fileName, const CancellationToken& token,
                        OfficeImageInfo& info) {
  return WithStreamBytes(stream, token, info,
                         [&](ByteSpan bytes) { return TryValidateContent(bytes, fileName, token, info); });
}

OfficeImageFormat FromExtension(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return OfficeImageFormat::Unknown;
  const bool hasSeparator = text.find_first_of("\\/") != std::string_view::npos;
  std::string_view extension;
  // Text that starts with a point and has no separator is taken whole as the extension, as in
  // ".png".
  if (text.front() == '.' && !hasSeparator) {
    extension = text;
  } else {
    // The last path segment is cut out first, so that a point in a folder name is not taken for an
    // extension. "C:\a.b\photo.JPG" gives "photo.JPG" and then ".JPG", while "a.b/photo" has no
    // extension and ends as Unknown.
    const std::size_t segment = text.find_last_of("\\/");
    const std::string_view name = segment == std::string_view::npos ? text : text.substr(segment + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) extension = name.substr(dot);
  }
  std::string key;
  if (extension.empty()) {
    if (hasSeparator || text.find('.') != std::string_view::npos) return OfficeImageFormat::Unknown;
    // A bare word is read as an extension without its point: "PNG" becomes ".png".
    key = "." + LowerAscii(text);
  } else {
    key = LowerAscii(extension);
  }
  for (const ExtensionRow& row : kExtensions) {
    if (row.Extension == key) return row.Format;
  }
  return OfficeImageFormat::Unknown;
}

ImageBytes NormalizeForEmbedding(const ImageBytes& encodedBytes, const OfficeRasterDecodeOptions* options,
                                 OfficeImageInfo& info) {
  if (!encodedBytes) throw ArgumentNullError("encodedBytes");
  const OfficeRasterDecodeOptions defaults;
  // Null options mean the defaults; the local object lives to the end of the call, so the
  // reference stays valid.
  const OfficeRasterDecodeOptions& settings = options ? *options : defaults;
  settings.Validate();
  settings.Cancellation.ThrowIfCancellationRequested();
  PngFrameInfo frames;
  // The size is compared first, so a buffer over the limit is not parsed. The search gets no file
  // name and no fallback, so only the content counts.
  if (static_cast<std::int64_t>(encodedBytes->size()) > settings.MaximumEncodedBytes() ||
      !TryIdentifyCore(*encodedBytes, {}, settings.Cancellation, false, frames, info))
    throw InvalidDataError("The image is malformed, unsupported, or exceeds the encoded-byte limit.");
  // The caller's buffer goes back without a copy, and info already describes it.
  if (info.Format() != OfficeImageFormat::Heic) return encodedBytes;
  // A PDF cannot carry HEIC: its picture becomes a PNG, turned upright.
  OfficeRasterDecodeInfo decoded;
  std::vector<std::uint8_t> png;
  if (!OfficeImagePngConverter::TryConvertToPng(*encodedBytes, &settings, decoded, png)) {
    // A codec that is not available gets its own exception carrying the decode report, so callers
    // can tell it from a picture that failed to decode.
    if (decoded.CodecUnavailableReason != OfficeRasterCodecUnavailableReason::None)
      throw OfficeRasterDecodeException(decoded);
    throw NotSupportedError("image-decode-failed [None]: " + decoded.Message.value_or(""));
  }
  settings.Cancellation.ThrowIfCancellationRequested();
  ImageBytes normalized = MakeImageBytes(std::move(png));
  // Identifying the new bytes proves that they can be read and also replaces the HEIC record, so
  // that info describes the buffer returned and not the one passed in.
  if (!TryIdentifyCore(*normalized, {}, settings.Cancellation, false, frames, info))
    throw InvalidDataError("The normalized HEIC image is not a valid PNG.");
  return normalized;
}

bool TryReadAdditionalRaster(ByteSpan bytes, OfficeImageInfo& info) {
  info = OfficeImageInfo();
  // "P" and a digit from 1 to 6 settle the choice: if the PNM header then fails, the answer is
  // false and TGA is not tried.
  if (bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6') {
    const std::optional<PnmCodec::PnmHeader> header = PnmCodec::ReadHeader(bytes);
    if (!header) return false;
    info = OfficeImageInfo(OfficeImageFormat::PortableMap, header->Width, header->Height, 96, 96);
    return true;
  }
  std::int32_t width = 0, height = 0;
  // TGA is tried for whatever does not start like a PNM. Neither branch takes a resolution from
  // the file, so both report 96 dpi.
  if (!StbCodec::TryReadTgaSize(bytes, width, height)) return false;
  info = OfficeImageInfo(OfficeImageFormat::Tga, width, height, 96, 96);
  return true;
}

}  // namespace marlune::core::images::OfficeImageReader
