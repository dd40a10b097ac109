/*
 * Decodes a picture to RGBA pixels, turns a WebP upright, looks up the source's densities and
 * hands pixels and densities to the PNG encoder. The decode fills info, and info then steers both
 * the turning and the density lookup, so those steps must follow it. When the raster decoder
 * refuses the bytes, they are tried once more as a bare DIB.
 */
#include "core/images/raster/OfficeImagePngConverter.h"

#include <utility>

#include "core/images/OfficeImageReader.h"
#include "core/images/OfficeImageResolution.h"
#include "core/images/codecs/BmpCodec.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/raster/OfficeRasterGuards.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "core/images/raster/OfficeRasterOrientation.h"

namespace marlune::core::images::OfficeImagePngConverter {
namespace {

std::optional<OfficeImageResolution> SourceResolution(ByteSpan bytes, const OfficeRasterDecodeInfo& info,
                                                      const CancellationToken& token) {
  // A TIFF page must give both densities. With one missing the result is empty, and the PNG is
  // then encoded without a resolution.
  if (info.Format == OfficeImageFormat::Tiff) {
    const OfficeRasterFrameInfo* page = info.SelectedFrame();
    if (!page || !page->HorizontalResolution || !page->VerticalResolution) return std::nullopt;
    return OfficeImageResolution(*page->HorizontalResolution, *page->VerticalResolution, 1);
  }
  PngFrameInfo frames;
  OfficeImageInfo identified;
  if (!OfficeImageReader::TryIdentifyCore(bytes, {}, token, false, frames, identified)) return std::nullopt;
  return OfficeImageResolution(identified.HorizontalDpi(), identified.VerticalDpi(), 1);
}

}  // namespace

bool TryConvertToPng(ByteSpan bytes, const OfficeRasterDecodeOptions* options, OfficeRasterDecodeInfo& info,
                     std::vector<std::uint8_t>& png) {
  // Cleared before anything can fail, so a reused vector holds no old bytes on a false return.
  png.clear();
  const OfficeRasterDecodeOptions defaults;
  const OfficeRasterDecodeOptions& settings = options ? *options : defaults;
  settings.Validate();
  const CancellationToken& token = settings.Cancellation;
  token.ThrowIfCancellationRequested();
  std::optional<OfficeRasterImage> image;
  if (!OfficeRasterImageDecoder::TryDecode(bytes, &settings, info, image)) {
    // A bare DIB holds a single picture, so a request for a later frame is refused instead of
    // being answered with the wrong one.
    if (settings.FrameIndex() != 0) return false;
    image = BmpCodec::DecodeBareDib(bytes, settings.MaximumDecodedPixels());
    if (!image) return false;
    // Whatever the failed decode left in info is dropped, so it cannot steer the steps below.
    info = OfficeRasterDecodeInfo();
    info.FrameCount = 1;
    info.Decoded = true;
  }
  if (!image) return false;
  // The decoder leaves a WebP picture in stored order; its EXIF block says
  // how it is displayed.
  bool turned = false;
  if (settings.ApplyOrientation && info.Format == OfficeImageFormat::Webp) {
    const std::int32_t orientation = OfficeRasterOrientation::ReadWebpOrientation(bytes, token);
    if (orientation != 1) {
      // Counts the encoded bytes, eight bytes per pixel for two RGBA buffers (stored and turned)
      // and the bytes the caller already retains. A 4000 by 3000 picture adds 96,000,000; the
      // 64-bit factor comes first so the product is not computed in 32 bits.
      const std::int64_t working = static_cast<std::int64_t>(bytes.size()) +
                                   8 * std::int64_t{image->Width()} * image->Height() +
                                   settings.RetainedManagedBytes;
      if (working > OfficeRasterGuards::kWorkingSetLimit) return false;
      std::int32_t width = image->Width(), height = image->Height();
      std::vector<std::uint8_t> pixels =
          OfficeRasterOrientation::Apply(image->GetPixels(), width, height, orientation,
                                         "Oriented image exceeds supported dimensions.", token);
      image = OfficeRasterImage::AdoptRgba32(width, height, std::move(pixels));
      // Orientations 5 to 8 swap the axes; 2 to 4 only mirror or rotate by 180 degrees and leave
      // the densities alone.
      turned = orientation >= 5;
    }
  }
  std::optional<OfficeImageResolution> resolution =
      info.Format == OfficeImageFormat::Unknown ? std::nullopt : SourceResolution(bytes, info, token);
  // A transposing orientation turned the pixels, so the densities turn too.
  if (resolution && ((info.OrientationApplied && info.Orientation >= 5) || turned))
    resolution = OfficeImageResolution(resolution->Vertical(), resolution->Horizontal(), 1);
  std::optional<PngCodec::EncodeResolution> written;
  if (resolution) written = PngCodec::EncodeResolution{resolution->Horizontal(), resolution->Vertical()};
  png = PngCodec::Encode(*image, written, token);
  return true;
}

}  // namespace marlune::core::images::OfficeImagePngConverter
