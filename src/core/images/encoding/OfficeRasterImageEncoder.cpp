/*
 * Checks a picture against a table of per-format limits, passes it to the encoder for that format
 * and delivers the finished bytes. Encode collects them in a stream charged against a byte budget,
 * except for BMP, whose exact size is reserved before anything is written; EncodeToCore sends them
 * to the caller's stream. Both routes first resolve the options at scale 1, so the per-format
 * settings used below are already final. The same table drives NormalizeDpi, which the TIFF and
 * BMP writers call back into, so that one rule decides the recorded density.
 */
#include "core/images/encoding/OfficeRasterImageEncoder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Errors.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/codecs/WebpCodec.h"
#include "core/images/encoding/BudgetedOutputStream.h"
#include "core/images/encoding/JpegEncoder.h"
#include "core/images/encoding/TiffEncoder.h"
#include "core/images/encoding/UncompressedRasterWriters.h"
#include "core/math/Rounding.h"

namespace marlune::core::images::OfficeRasterImageEncoder {
namespace {

constexpr std::int64_t kUnlimited = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kLargestSide = 2'147'483'647;
constexpr std::int64_t kManagedPixels = 50'000'000;
// The resolution fields: 0.5 and 4,294,967,295 pixels per metre (BMP's
// field is signed: 2,147,483,647).
constexpr double kMinimumPerMetreDpi = 0.0127;
constexpr double kMaximumPerMetreDpi = 109092169.293;

// An image must meet both size limits: neither side over MaximumDimension, and width times height
// not over MaximumPixels. The dpi pair is the range NormalizeDpi clamps to.
struct Limits {
  std::int32_t MaximumDimension;
  std::int64_t MaximumPixels;
  double MinimumDpi;
  double MaximumDpi;
};

// The format's numeric value is the row index, so the rows must stay in the order of the enum's
// values. The zero row for SVG only keeps the later rows in place.
const Limits& LimitsOf(OfficeImageExportFormat format) {
  static constexpr Limits kTable[] = {
      {kLargestSide, kUnlimited, kMinimumPerMetreDpi, kMaximumPerMetreDpi},      // PNG
      {0, 0, 0, 0},                                                              // SVG
      {65'535, 33'554'432, 0.5, 65'535},                                         // JPEG
      {kLargestSide, kUnlimited, 0.001, 1'000'000},                              // TIFF
      {16'384, kUnlimited, 0.0001, 1'000'000},                                   // WebP
      {kLargestSide, kManagedPixels, kMinimumPerMetreDpi, 54546084.6338},        // BMP
      {kLargestSide, kManagedPixels, kMinimumPerMetreDpi, kMaximumPerMetreDpi},  // PBM
      {65'535, kManagedPixels, kMinimumPerMetreDpi, kMaximumPerMetreDpi},        // TGA
      {256, kManagedPixels, kMinimumPerMetreDpi, kMaximumPerMetreDpi},           // ICO
  };
  // Must come before the lookup, since an undefined value would index outside the table.
  if (!IsDefined(format))
    throw ArgumentOutOfRangeError("format", "Specified argument was out of the range of valid values.");
  return kTable[static_cast<std::int32_t>(format)];
}

// The lookup runs first, so an undefined format is reported as out of range and only SVG gets the
// caller's message.
const Limits& RasterLimitsOf(OfficeImageExportFormat format, const char* svgMessage) {
  const Limits& limits = LimitsOf(format);
  if (format == OfficeImageExportFormat::Svg) throw ArgumentError(svgMessage, "format");
  return limits;
}

// The product is taken in 64 bits because two 32-bit sides can overflow 32 bits. For BMP, 10,000 x
// 5,000 is exactly 50,000,000 pixels and passes, while 10,000 x 5,001 is refused.
void EnsureWithinLimits(const OfficeRasterImage& image, OfficeImageExportFormat format) {
  const Limits& limits = LimitsOf(format);
  if (image.Width() > limits.MaximumDimension || image.Height() > limits.MaximumDimension ||
      std::int64_t{image.Width()} * image.Height() > limits.MaximumPixels)
    throw ArgumentError(
        "The image exceeds the " + std::string(FormatName(format)) + " encoder's size limits.", "image");
}

// With WriteResolution off the resolution stays empty and the dpi values are not even validated,
// because NormalizeDpi is what rejects a bad one. An effort outside 1 to 9 is pulled to the nearer
// end instead of refused: 0 becomes 1 and 12 becomes 9.
std::vector<std::uint8_t> Png(const OfficeRasterImage& image, const OfficePngEncodeOptions& settings,
                              const CancellationToken& token) {
  std::optional<PngCodec::EncodeResolution> resolution;
  if (settings.WriteResolution)
    resolution =
        PngCodec::EncodeResolution{NormalizeDpi(OfficeImageExportFormat::Png, settings.HorizontalDpi),
                                   NormalizeDpi(OfficeImageExportFormat::Png, settings.VerticalDpi)};
  return PngCodec::Encode(image, resolution, token, std::clamp(settings.EncodingEffort, 1, 9));
}

// Density is handled as for PNG, but the quality is passed on unclamped.
std::vector<std::uint8_t> Webp(const OfficeRasterImage& image, const OfficeWebpEncodeOptions& settings,
                               const CancellationToken& token) {
  std::optional<WebpCodec::EncodeResolution> resolution;
  if (settings.WriteResolution)
    resolution =
        WebpCodec::EncodeResolution{NormalizeDpi(OfficeImageExportFormat::Webp, settings.HorizontalDpi),
                                    NormalizeDpi(OfficeImageExportFormat::Webp, settings.VerticalDpi)};
  return WebpCodec::Encode(image, settings.Quality, resolution, token);
}

// A one-image icon whose image is the picture as PNG.
std::vector<std::uint8_t> Icon(const OfficeRasterImage& image, const CancellationToken& token) {
  const std::vector<std::uint8_t> png = PngCodec::Encode(image, std::nullopt, token);
  // 22 bytes are the 6-byte icon header plus one 16-byte directory entry; the bytes not set below
  // stay 0.
  std::vector<std::uint8_t> out(22);
  out[2] = 1;                                                // icon
  out[4] = 1;                                                // one image
  // The one-byte fields rely on EnsureWithinLimits having capped the sides at 256; a side of 300
  // would be recorded as 44.
  out[6] = static_cast<std::uint8_t>(image.Width() & 0xFF);  // 256 is written as 0
  out[7] = static_cast<std::uint8_t>(image.Height() & 0xFF);
  out[10] = 1;   // planes
  out[12] = 32;  // bits per pixel
  for (int i = 0; i < 4; ++i) {
    // Little-endian length of the PNG, then its offset, which is 22 because it follows the
    // directory directly. A length of 1,000 (0x3E8) is stored as E8 03 00 00.
    out[14 + i] = static_cast<std::uint8_t>(png.size() >> (8 * i));
    out[18 + i] = static_cast<std::uint8_t>(22u >> (8 * i));
  }
  out.insert(out.end(), png.begin(), png.end());
  return out;
}

void WriteAll(Stream& output, const std::vector<std::uint8_t>& bytes) {
  output.Write(bytes);
}

// The encode after the options are resolved for the format.
void EncodeResolved(const OfficeRasterImage& image, OfficeImageExportFormat format, Stream& output,
                    const CancellationToken& token, const OfficeRasterEncodingOptions& resolved) {
  // Checked before the switch, so an oversized picture is refused before an encoder allocates its
  // output.
  EnsureWithinLimits(image, format);
  switch (format) {
    case OfficeImageExportFormat::Png:
      // The picture is encoded completely before the write, here and in the other cases, so an
      // encoder that throws leaves the output without a partial file.
      WriteAll(output, Png(image, *resolved.Png, token));
      break;
    case OfficeImageExportFormat::Jpeg:
      WriteAll(output, JpegEncoder::Encode(image, *resolved.Jpeg, token));
      break;
    case OfficeImageExportFormat::Tiff:
      WriteAll(output, TiffEncoder::Encode(image, *resolved.Tiff, token));
      break;
    case OfficeImageExportFormat::Webp:
      WriteAll(output, Webp(image, *resolved.Webp, token));
      break;
    case OfficeImageExportFormat::Bmp:
      WriteAll(output, UncompressedRasterWriters::WriteBmp(image, resolved.HorizontalDpi,
                                                           resolved.VerticalDpi, token));
      break;
    case OfficeImageExportFormat::Pbm:
      WriteAll(output, UncompressedRasterWriters::WritePbm(image, token));
      break;
    case OfficeImageExportFormat::Tga:
      WriteAll(output, UncompressedRasterWriters::WriteTga(image, token));
      break;
    case OfficeImageExportFormat::Icon:
      WriteAll(output, Icon(image, token));
      break;
    default:
      throw ArgumentOutOfRangeError("format", "Specified argument was out of the range of valid values.");
  }
  // A cancellation noticed here still throws, although the bytes have already been handed to the
  // output.
  token.ThrowIfCancellationRequested();
}

// SVG is turned away here, ahead of the size check, whose zero limits would otherwise report it as
// too large.
OfficeRasterEncodingOptions ResolvedFor(OfficeImageExportFormat format,
                                        const OfficeRasterEncodingOptions* options) {
  if (format == OfficeImageExportFormat::Svg)
    throw ArgumentError("SVG output requires a vector renderer.", "format");
  const OfficeRasterEncodingOptions defaults;
  return (options ? *options : defaults).Resolve(format, 1);
}

// An absent payload costs nothing, while one that is present but empty still counts its 24 bytes.
std::int64_t Counted(const std::optional<std::vector<std::uint8_t>>& payload) {
  return payload ? static_cast<std::int64_t>(payload->size()) + 24 : 0;
}

}  // namespace

std::int32_t GetMaximumDimension(OfficeImageExportFormat format) {
  return RasterLimitsOf(format, "SVG output does not have a raster dimension limit.").MaximumDimension;
}

std::int64_t GetMaximumPixelCount(OfficeImageExportFormat format) {
  return RasterLimitsOf(format, "SVG output does not have a raster pixel limit.").MaximumPixels;
}

double GetMinimumDpi(OfficeImageExportFormat format) {
  return RasterLimitsOf(format, "SVG output does not encode raster density.").MinimumDpi;
}

double GetMaximumDpi(OfficeImageExportFormat format) {
  return RasterLimitsOf(format, "SVG output does not encode raster density.").MaximumDpi;
}

// The dpi is tested before the format, so a bad dpi is the error reported when both are wrong. For
// JPEG, 72.5 becomes 73 and 0.7 becomes 1, while 0.3 is raised to the minimum of 0.5 and left
// there, since rounding is skipped at the minimum.
double NormalizeDpi(OfficeImageExportFormat format, double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0)
    throw ArgumentOutOfRangeError("dpi", "Raster DPI must be finite and greater than zero.");
  const double minimum = GetMinimumDpi(format);
  const double clamped = std::clamp(dpi, minimum, GetMaximumDpi(format));
  // JPEG records whole numbers; its minimum of half a dot stays as it is.
  return format == OfficeImageExportFormat::Jpeg && clamped > minimum ? math::RoundHalfAwayFromZero(clamped)
                                                                      : clamped;
}

// A 100 x 100 picture has 40,000 pixel bytes, so it counts 40,024 for PNG and 80,024 for WebP. The
// options must already be resolved for the format, because the JPEG payloads are read from them.
std::int64_t GetRetainedManagedBytes(const OfficeRasterImage& image, OfficeImageExportFormat format,
                                     const OfficeRasterEncodingOptions& resolved) {
  std::int64_t bytes = static_cast<std::int64_t>(image.Pixels().size()) + 24;
  if (format == OfficeImageExportFormat::Jpeg && resolved.Jpeg)
    bytes += Counted(resolved.Jpeg->Exif) + Counted(resolved.Jpeg->Xmp) + Counted(resolved.Jpeg->IccProfile);
  // The WebP encoder works on a copy of the pixels of its own.
  if (format == OfficeImageExportFormat::Webp) bytes += static_cast<std::int64_t>(image.Pixels().size());
  return bytes;
}

std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, OfficeImageExportFormat format,
                                 std::int64_t additionalRetainedManagedBytes, const CancellationToken& token,
                                 std::int64_t outputByteBudget, const OfficeRasterEncodingOptions* options) {
  if (additionalRetainedManagedBytes < 0)
    throw ArgumentOutOfRangeError("additionalRetainedManagedBytes",
                                  "Specified argument was out of the range of valid values.");
  // The budget lives only for this call; callers that want several encodes to share one use the
  // other overload.
  OfficeImageExportEncodingBudget budget(outputByteBudget);
  return Encode(image, format, additionalRetainedManagedBytes, token, budget, options);
}

std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, OfficeImageExportFormat format,
                                 std::int64_t additionalRetainedManagedBytes, const CancellationToken& token,
                                 OfficeImageExportEncodingBudget& budget,
                                 const OfficeRasterEncodingOptions* options) {
  // Repeated from the overload above because this one can also be called directly.
  if (additionalRetainedManagedBytes < 0)
    throw ArgumentOutOfRangeError("additionalRetainedManagedBytes",
                                  "Specified argument was out of the range of valid values.");
  token.ThrowIfCancellationRequested();
  const OfficeRasterEncodingOptions resolved = ResolvedFor(format, options);
  if (format == OfficeImageExportFormat::Bmp) {
    // The BMP writer knows its size up front and reserves it whole.
    EnsureWithinLimits(image, format);
    // Reserving before WriteBmp allocates means a refused reservation costs no pixel buffer. This
    // path returns the writer's vector directly and needs no budgeted stream.
    budget.Reserve(UncompressedRasterWriters::CheckedBmpFileSize(image));
    return UncompressedRasterWriters::WriteBmp(image, resolved.HorizontalDpi, resolved.VerticalDpi, token);
  }
  std::int64_t retained = 0;
  // The sum saturates at the largest 64-bit value; a wrapped, negative total would make a huge
  // working set look small.
  if (__builtin_add_overflow(GetRetainedManagedBytes(image, format, resolved), additionalRetainedManagedBytes,
                             &retained))
    retained = std::numeric_limits<std::int64_t>::max();
  BudgetedOutputStream output(budget, retained);
  EncodeResolved(image, format, output, token, resolved);
  return output.TakeBytes();
}

void EncodeToCore(const OfficeRasterImage& image, OfficeImageExportFormat format, Stream& output,
                  const CancellationToken& token, const OfficeRasterEncodingOptions* options) {
  if (!output.CanWrite()) throw ArgumentError("The output stream is not writable.", "output");
  token.ThrowIfCancellationRequested();
  // The options are resolved as an argument, so SVG and invalid options are refused before a byte
  // reaches the stream.
  EncodeResolved(image, format, output, token, ResolvedFor(format, options));
}

}  // namespace marlune::core::images::OfficeRasterImageEncoder
