/*
 * Re-encodes a picture as PNG at a requested size and reports how that went. OptimizeImage decodes
 * the bytes, compares the metadata present with what the request wants kept, and stops early if
 * neither size nor metadata would change. Otherwise it resamples where needed, encodes, and hands
 * out the new bytes unless they had to be smaller and are not. The result is filled step by step,
 * so its status decides which fields mean something.
 */
#include "core/images/OfficeImageOptimizer.h"

#include <algorithm>
#include <vector>

#include "core/images/codecs/PngCodec.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"

namespace marlune::core::images {
namespace {

// The answer is a subset of the kinds present. Equality with them therefore means that the request
// drops nothing the picture has, even when it selects kinds the picture lacks.
OfficeImageMetadataKinds RequestedKinds(const OfficeImageOptimizationRequest& request,
                                        OfficeImageMetadataKinds present) noexcept {
  switch (request.MetadataPolicy) {
    case OfficeImageMetadataPolicy::StripAll:
      return OfficeImageMetadataKinds::None;
    case OfficeImageMetadataPolicy::KeepSelected:
      return present & request.PreservedMetadata;
    default:
      return present;
  }
}

// Each target pixel is the mean of the source pixels its area covers.
OfficeRasterImage Resample(const OfficeRasterImage& source, std::int32_t width, std::int32_t height,
                           const CancellationToken& token) {
  // 64-bit sizes keep the products of coordinates and sizes below from overflowing 32 bits.
  const std::int64_t sourceWidth = source.Width();
  const std::int64_t sourceHeight = source.Height();
  const ByteSpan pixels = source.Pixels();
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::int64_t y = 0; y < height; ++y) {
    token.ThrowIfCancellationRequested();
    // Integer bounds split the source rows without gaps when shrinking: 5 rows onto 2 give rows 0
    // to 1 and 2 to 4. When enlarging, both bounds can fall on the same row; top + 1 then
    // guarantees one row, so the count is never 0. Columns work alike.
    const std::int64_t top = y * sourceHeight / height;
    const std::int64_t bottom = std::max(top + 1, (y + 1) * sourceHeight / height);
    for (std::int64_t x = 0; x < width; ++x) {
      const std::int64_t left = x * sourceWidth / width;
      const std::int64_t right = std::max(left + 1, (x + 1) * sourceWidth / width);
      std::uint64_t sums[4] = {0, 0, 0, 0};
      for (std::int64_t sy = top; sy < bottom; ++sy)
        for (std::int64_t sx = left; sx < right; ++sx)
          for (int c = 0; c < 4; ++c)
            sums[c] += pixels[static_cast<std::size_t>((sy * sourceWidth + sx) * 4 + c)];
      // Adding half the count rounds to the nearest value: a sum of 10 over 4 pixels gives 12 / 4
      // = 3 instead of 2. The four channels are averaged separately.
      const std::uint64_t count = static_cast<std::uint64_t>((bottom - top) * (right - left));
      for (int c = 0; c < 4; ++c)
        out[static_cast<std::size_t>((y * width + x) * 4 + c)] =
            static_cast<std::uint8_t>((sums[c] + count / 2) / count);
    }
  }
  return OfficeRasterImage::AdoptRgba32(width, height, std::move(out));
}

}  // namespace

// With no default case, compilers can warn when a new status lacks its name; the return after the
// switch serves values outside the enumeration.
std::string_view ToString(OfficeImageOptimizationStatus status) noexcept {
  switch (status) {
    case OfficeImageOptimizationStatus::Optimized:
      return "Optimized";
    case OfficeImageOptimizationStatus::AlreadySuitable:
      return "AlreadySuitable";
    case OfficeImageOptimizationStatus::UnsupportedFormat:
      return "UnsupportedFormat";
    case OfficeImageOptimizationStatus::DecodeFailed:
      return "DecodeFailed";
    case OfficeImageOptimizationStatus::OriginalWasSmaller:
      return "OriginalWasSmaller";
  }
  return "Unknown";
}

OfficeImageOptimizationResult OptimizeImage(ByteSpan bytes, const OfficeImageInfo& info,
                                            const OfficeImageOptimizationRequest& request) {
  OfficeImageOptimizationResult result;
  result.OriginalBytes = static_cast<std::int64_t>(bytes.size());
  OfficeRasterDecodeInfo decoding;
  std::optional<OfficeRasterImage> decoded;
  // The result starts out as DecodeFailed, so returning it here reports the failure with only the
  // original size filled in.
  if (!OfficeRasterImageDecoder::TryDecode(bytes, nullptr, decoding, decoded)) return result;

  const OfficeImageMetadataKinds present =
      OfficeImageMetadataInspector::Inspect(bytes, info.Format(), 0, request.Cancellation).PresentKinds;
  const OfficeImageMetadataKinds requested = RequestedKinds(request, present);
  // The size is taken now because the decoded picture may be moved from below, while the
  // resolution still needs the old numbers.
  const std::int32_t width = decoded->Width();
  const std::int32_t height = decoded->Height();
  const bool sameSize = request.TargetWidth == width && request.TargetHeight == height;
  if (sameSize && requested == present) {
    result.Status = OfficeImageOptimizationStatus::AlreadySuitable;
    return result;
  }
  // At an unchanged size the pixels are moved, not copied, so decoded must not be used after this.
  const OfficeRasterImage scaled =
      sameSize ? std::move(*decoded)
               : Resample(*decoded, request.TargetWidth, request.TargetHeight, request.Cancellation);
  // The resolution, when kept, follows the scale, so the picture keeps its
  // physical size.
  const OfficeImageMetadataKinds retained = requested & OfficeImageMetadataKinds::Resolution;
  // 2000 pixels at 300 dpi scaled to 1000 become 150 dpi, about 6.67 inches both times. Left
  // empty, it tells the encoder that no resolution was kept.
  std::optional<PngCodec::EncodeResolution> resolution;
  if (retained != OfficeImageMetadataKinds::None)
    resolution = PngCodec::EncodeResolution{info.HorizontalDpi() * scaled.Width() / width,
                                            info.VerticalDpi() * scaled.Height() / height};
  std::vector<std::uint8_t> png = PngCodec::Encode(scaled, resolution, request.Cancellation);
  // Report and candidate size are set before the size test, so a rejected candidate still shows
  // what it would have been.
  result.Metadata = std::make_shared<const OfficeImageMetadataReport>(
      request.MetadataPolicy, present, requested, retained, OfficeImageMetadataKinds::None, true);
  result.OptimizedBytes = static_cast<std::int64_t>(png.size());
  // An equal size counts as not smaller. Data and Info then keep their defaults.
  if (request.RequireSmallerOutput && result.OptimizedBytes >= result.OriginalBytes) {
    result.Status = OfficeImageOptimizationStatus::OriginalWasSmaller;
    return result;
  }
  // Info describes the new file, not the source, with 96 dpi where no resolution was kept.
  result.Info =
      OfficeImageInfo(OfficeImageFormat::Png, scaled.Width(), scaled.Height(),
                      resolution ? resolution->HorizontalDpi : 96, resolution ? resolution->VerticalDpi : 96);
  result.Data = MakeImageBytes(std::move(png));
  result.Status = OfficeImageOptimizationStatus::Optimized;
  return result;
}

}  // namespace marlune::core::images
