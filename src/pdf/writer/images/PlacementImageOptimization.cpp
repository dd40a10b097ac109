/*
 * Decides whether a placed picture should be shrunk or re-encoded, and swaps in the optimiser's
 * result when it is acceptable. The placed size and target resolution give the pixels needed;
 * these and the settings form a cache key, and the optimiser runs only when the cache has no
 * result for it. Status and metadata checks follow for each placement, even on a cache hit. The
 * picture's fields are assigned only at the very end, so an earlier return or exception leaves it
 * as it was.
 */
#include "pdf/writer/images/PlacementImageOptimization.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "core/crypto/Sha256.h"
#include "pdf/model/images/PdfImagePreparation.h"

namespace marlune::pdf::PdfWriter {
namespace {

namespace img = core::images;

constexpr double kMaximumPixels = std::numeric_limits<std::int32_t>::max();

// Gives the shortest text that reads back as the same double, independent of locale: 12.5 becomes
// "12.5". Such text fits in 32 characters.
std::string Number(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Integer(std::int64_t value) {
  return std::to_string(value);
}

// The flag names joined by ", ", "None" for no kind.
std::string KindNames(img::OfficeImageMetadataKinds kinds) {
  static constexpr std::pair<img::OfficeImageMetadataKinds, const char*> kNames[] = {
      {img::OfficeImageMetadataKinds::Exif, "Exif"},
      {img::OfficeImageMetadataKinds::Xmp, "Xmp"},
      {img::OfficeImageMetadataKinds::Icc, "Icc"},
      {img::OfficeImageMetadataKinds::Orientation, "Orientation"},
      {img::OfficeImageMetadataKinds::Comments, "Comments"},
      {img::OfficeImageMetadataKinds::Resolution, "Resolution"},
  };
  std::string names;
  for (const auto& [kind, name] : kNames) {
    if (!img::HasKind(kinds, kind)) continue;
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names.empty() ? "None" : names;
}

// Keeps the bits set in requested but not in retained: Exif and Icc requested with Icc retained
// gives Exif.
img::OfficeImageMetadataKinds Missing(img::OfficeImageMetadataKinds requested,
                                      img::OfficeImageMetadataKinds retained) noexcept {
  return static_cast<img::OfficeImageMetadataKinds>(static_cast<std::int32_t>(requested) &
                                                    ~static_cast<std::int32_t>(retained));
}

// Rounds up, so 1001 at 0.5 gives 501, and never returns less than 1. The negated test also
// catches NaN, and the upper limit is applied before the cast because converting an out-of-range
// double to an integer is undefined.
std::int32_t Scaled(std::int32_t size, double scale) noexcept {
  const double value = std::ceil(size * scale);
  if (!(value >= 1)) return 1;
  return value >= kMaximumPixels ? std::numeric_limits<std::int32_t>::max()
                                 : static_cast<std::int32_t>(value);
}

// The casts also accept types derived from these four; an error outside them is rethrown by the
// caller.
bool IsOptimizationFailure(const core::Error& error) noexcept {
  return dynamic_cast<const core::ArgumentError*>(&error) != nullptr ||
         dynamic_cast<const core::InvalidDataError*>(&error) != nullptr ||
         dynamic_cast<const core::InvalidOperationError*>(&error) != nullptr ||
         dynamic_cast<const core::OverflowError*>(&error) != nullptr;
}

}  // namespace

bool CanOptimizeImageFormat(img::OfficeImageFormat format) noexcept {
  switch (format) {
    case img::OfficeImageFormat::Png:
    case img::OfficeImageFormat::Jpeg:
    case img::OfficeImageFormat::Gif:
    case img::OfficeImageFormat::Bmp:
    case img::OfficeImageFormat::Tiff:
    case img::OfficeImageFormat::Webp:
      return true;
    default:
      return false;
  }
}

// 144 points at 150 dpi need 300 pixels. A negative size counts by its magnitude, and NaN is
// replaced before the cast, ending as 1.
std::int32_t ResolvePlacementPixelSize(double points, double dpi) noexcept {
  double pixels = std::ceil(std::abs(points) * dpi / 72);
  if (std::isnan(pixels)) pixels = 0;
  if (pixels >= kMaximumPixels) return std::numeric_limits<std::int32_t>::max();
  return pixels < 1 ? 1 : static_cast<std::int32_t>(pixels);
}

// One side over the limit is enough, and the limit itself does not count: with 300 pixels needed
// and a threshold of 1.5, 450 stays and 451 triggers.
bool RequiresDownsampling(const img::OfficeImageInfo& info, std::int32_t neededWidth,
                          std::int32_t neededHeight, double threshold) noexcept {
  return info.Width() > neededWidth * threshold || info.Height() > neededHeight * threshold;
}

// The key holds the digest of the picture's bytes followed by the values passed to the optimiser.
// TargetDpi and DownsampleThreshold are left out because they act only through width and height,
// and AllowMetadataLoss because it is checked after the lookup. A new setting that changes the
// optimiser's output must be added here, or placements with different settings would share a
// result.
std::string BuildPlacementOptimizationCacheKey(img::ByteSpan bytes, std::int32_t width,
                                               const PdfImageOptimizationOptions& settings,
                                               std::int32_t height) {
  core::crypto::Sha256 digest;
  const auto length = static_cast<std::uint32_t>(bytes.size());
  const char prefix[4] = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                          static_cast<char>(length >> 8), static_cast<char>(length)};
  digest.Update(std::string_view(prefix, 4));
  digest.Update(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return core::crypto::Sha256::ToLowerHex(digest.Final()) + ":" + Integer(settings.Mode) + ":" +
         Integer(static_cast<std::int32_t>(settings.MetadataPolicy)) + ":" +
         Integer(static_cast<std::int32_t>(settings.PreservedMetadata)) + ":" + Integer(width) + "x" +
         Integer(height) + ":" + Integer(settings.EncodingEffort) + ":" + Integer(settings.JpegQuality) +
         ":" + (settings.RequireSmallerOutput ? "1" : "0");
}

void ReportImageOptimization(PdfCreateOptions& options, const PageImage& image,
                             PdfConversionWarningSeverity severity, const std::string& message,
                             const std::string& code) {
  options.AddLayoutDiagnostic(code, "image at " + Number(image.X) + "," + Number(image.Y), message,
                              PdfLayoutDiagnosticKind::ImageOptimization, severity, image.X, image.Y, image.W,
                              image.H);
}

void ApplyPlacementAwareImageOptimization(PageImage& image, PdfCreateOptions& options,
                                          const core::CancellationToken& token,
                                          PlacementOptimizationCache& cache) {
  // Holding a shared pointer keeps the settings alive while options is modified by the reports
  // below.
  const std::shared_ptr<const PdfImageOptimizationOptions> settingsPtr = options.ImageOptimization;
  if (!settingsPtr || !settingsPtr->Enabled) return;
  const PdfImageOptimizationOptions& settings = *settingsPtr;
  const auto information = PdfConversionWarningSeverity::Information;
  const img::OfficeImageFormat format = image.Info.Format();
  if (!CanOptimizeImageFormat(format)) {
    ReportImageOptimization(options, image, information, "Original image format was preserved.",
                            "image-optimization-unsupported");
    return;
  }
  const std::int32_t neededWidth = ResolvePlacementPixelSize(image.W, settings.TargetDpi);
  const std::int32_t neededHeight = ResolvePlacementPixelSize(image.H, settings.TargetDpi);
  // Mode 1 keeps the pixel size however small the placement is.
  const bool downsample = settings.Mode != 1 && RequiresDownsampling(image.Info, neededWidth, neededHeight,
                                                                     settings.DownsampleThreshold);
  // Reasons to run the optimiser at full size: a JPEG in a mode other than 0, or a policy that
  // removes metadata. KeepSelected with all kinds preserved removes nothing, so it does not count.
  const bool reencode = (settings.Mode != 0 && format == img::OfficeImageFormat::Jpeg) ||
                        settings.MetadataPolicy == img::OfficeImageMetadataPolicy::StripAll ||
                        (settings.MetadataPolicy == img::OfficeImageMetadataPolicy::KeepSelected &&
                         settings.PreservedMetadata != img::OfficeImageMetadataKinds::All);
  std::int32_t width = image.Info.Width();
  std::int32_t height = image.Info.Height();
  if (downsample) {
    // The smaller ratio applies to both sides to keep the proportions, and 1.0 rules out
    // enlarging. A 2000x1000 picture needing 500x400 gets the scale 0.25 and becomes 500x250.
    const double scale =
        std::min({1.0, static_cast<double>(neededWidth) / width, static_cast<double>(neededHeight) / height});
    width = Scaled(width, scale);
    height = Scaled(height, scale);
  } else if (!reencode) {
    // Neither shrinking nor re-encoding is wanted, so the picture stays without a diagnostic.
    return;
  }

  // Requires non-null Data. The span views the picture's current buffer, so it must not be used
  // once Data is replaced below.
  const img::ByteSpan bytes = *image.Data;
  const std::string key = BuildPlacementOptimizationCacheKey(bytes, width, settings, height);
  auto cached = cache.find(key);
  if (cached == cache.end()) {
    img::OfficeImageOptimizationRequest request;
    request.TargetWidth = width;
    request.TargetHeight = height;
    request.Mode = settings.Mode;
    request.EncodingEffort = settings.EncodingEffort;
    request.JpegQuality = settings.JpegQuality;
    request.MetadataPolicy = settings.MetadataPolicy;
    request.PreservedMetadata = settings.PreservedMetadata;
    request.RequireSmallerOutput = settings.RequireSmallerOutput;
    request.Cancellation = token;
    try {
      // Results that were not optimised are cached as well. A thrown failure is not, so the next
      // placement of that picture tries again.
      cached = cache.insert_or_assign(key, img::OptimizeImage(bytes, image.Info, request)).first;
    } catch (const core::Error& error) {
      // A request the optimiser refuses leaves the picture; cancellation and
      // other failures end the write.
      if (!IsOptimizationFailure(error)) throw;
      ReportImageOptimization(
          options, image, information,
          std::string("Original image retained because optimization failed: ") + error.what(),
          "image-optimization-failed");
      return;
    }
  }
  const img::OfficeImageOptimizationResult& result = cached->second;
  // A result kept from an earlier placement is reported again here, with this placement's
  // position.
  if (result.Status != img::OfficeImageOptimizationStatus::Optimized) {
    ReportImageOptimization(options, image, information,
                            "Original image retained: " + std::string(img::ToString(result.Status)) + ".",
                            "image-optimization-preserved");
    return;
  }
  // Lost means requested but not retained; stripped is what the optimiser reports as removed.
  // Without a metadata report both are None, so the loss check below passes.
  const img::OfficeImageMetadataKinds lost =
      result.Metadata ? Missing(result.Metadata->RequestedKinds(), result.Metadata->RetainedKinds())
                      : img::OfficeImageMetadataKinds::None;
  const img::OfficeImageMetadataKinds stripped =
      result.Metadata ? result.Metadata->Stripped() : img::OfficeImageMetadataKinds::None;
  const bool losesMetadata =
      lost != img::OfficeImageMetadataKinds::None || stripped != img::OfficeImageMetadataKinds::None;
  // Refuses this placement only; the candidate stays in the cache.
  if (losesMetadata && !settings.AllowMetadataLoss) {
    ReportImageOptimization(options, image, information,
                            "Original image retained because the candidate would lose metadata.",
                            "image-optimization-metadata-loss");
    return;
  }
  ReportImageOptimization(options, image, information,
                          "Encoded image changed from " + Integer(result.OriginalBytes) + " to " +
                              Integer(result.OptimizedBytes) + " bytes; " + Integer(result.Info.Width()) +
                              "x" + Integer(result.Info.Height()) + " pixels.",
                          "image-optimized");
  if (losesMetadata) {
    ReportImageOptimization(
        options, image, PdfConversionWarningSeverity::Warning,
        "Image metadata removed: lost " + KindNames(lost) + "; stripped " + KindNames(stripped) + ".",
        "image-optimization-metadata-removed");
  }
  // The new bytes are prepared before a field changes. Data, Info and PreparedStream must then be
  // replaced together, because a leftover prepared stream would still describe the old picture.
  PreparedImage prepared = PdfImagePreparation::PrepareImageBytesCore(result.Data, token);
  image.Data = prepared.Data;
  image.Info = prepared.Info;
  image.PreparedStream = prepared.ImageStream;
}

}  // namespace marlune::pdf::PdfWriter
