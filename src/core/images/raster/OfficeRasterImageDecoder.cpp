/*
 * Decodes one selected frame or page of an encoded picture into RGBA and records the outcome.
 * TryDecode checks settings and encoded size, has the container inspected, applies the frame
 * rules, and only then hands the bytes to the codec for the identified format. Its result is
 * measured against the pixel limit, and TIFF and JPEG pictures may be turned into display
 * orientation first. Refusals go through Fail, which fills the info and returns false, while the
 * image is handed over as the last step of a successful decode.
 */
#include "core/images/raster/OfficeRasterImageDecoder.h"

#include "core/images/codecs/ApngCodec.h"
#include "core/images/codecs/BmpCodec.h"
#include "core/images/codecs/GifCodec.h"
#include "core/images/codecs/HeifCodec.h"
#include "core/images/codecs/IcoCodec.h"
#include "core/images/codecs/Jpeg2000Codec.h"
#include "core/images/codecs/JpegCodec.h"
#include "core/images/codecs/PngCodec.h"
#include "core/images/codecs/TiffCodec.h"
#include "core/images/codecs/WebpCodec.h"
#include "core/images/raster/OfficeImageOrientationNormalizer.h"
#include "core/images/raster/OfficeRasterContainerScan.h"
#include "core/images/raster/OfficeRasterOrientation.h"

namespace marlune::core::images::OfficeRasterImageDecoder {
namespace {

constexpr const char* kOrientedTooLarge = "Oriented image exceeds supported dimensions.";

// The host registers no codec of its own, so the step that would hand a
// picture the built-in decoders cannot read to a caller codec declines
// every picture.
bool TryDecodeWithOptionalCodec() noexcept {
  return false;
}

// Returning false lets callers write "return Fail(...)". What info has gathered so far, such as
// Container and FrameCount, is kept, so a failed decode still describes the picture.
bool Fail(OfficeRasterDecodeInfo& info, OfficeRasterDecodeStatus status, const char* message) {
  info.Status = status;
  info.Message = message;
  info.Decoded = false;
  return false;
}

// Orientation 1 already means upright and values outside 1 to 8 have no meaning, so those pictures
// pass through untouched, as does an empty result.
std::optional<OfficeRasterImage> Oriented(std::optional<OfficeRasterImage> image, std::int32_t orientation,
                                          const CancellationToken& token) {
  if (!image || orientation < 2 || orientation > 8) return image;
  std::int32_t width = image->Width();
  std::int32_t height = image->Height();
  std::vector<std::uint8_t> pixels = OfficeRasterOrientation::Apply(image->GetPixels(), width, height,
                                                                    orientation, kOrientedTooLarge, token);
  // The new buffer is adopted rather than copied, and AdoptRgba32 checks that its length fits the
  // width and height in use after the turn.
  return OfficeRasterImage::AdoptRgba32(width, height, std::move(pixels));
}

}  // namespace

// Divides instead of multiplying, so huge sides cannot overflow. With a maximum of 100 and width
// 7, 100 / 7 is 14: height 14 passes (98 pixels) and height 15 fails (105).
bool IsWithinPixelLimit(std::int64_t width, std::int64_t height, std::int64_t maximumPixels) noexcept {
  return width > 0 && height > 0 && maximumPixels >= width && maximumPixels / width >= height;
}

// Both outputs are reset first, so nothing from an earlier call survives. Refused pictures return
// false with the reason in info, but invalid options and a cancelled token throw instead.
bool TryDecode(ByteSpan bytes, const OfficeRasterDecodeOptions* options, OfficeRasterDecodeInfo& info,
               std::optional<OfficeRasterImage>& image) {
  image.reset();
  info = OfficeRasterDecodeInfo();
  const OfficeRasterDecodeOptions defaults;
  const OfficeRasterDecodeOptions& settings = options ? *options : defaults;
  settings.Validate();
  const CancellationToken& token = settings.Cancellation;
  token.ThrowIfCancellationRequested();
  // Recorded before the first possible refusal, so that info names the requested frame even when
  // the decode fails.
  info.FrameIndex = settings.FrameIndex();
  // Tested before inspection, so that an oversized input is not parsed at all.
  if (bytes.empty() || static_cast<std::int64_t>(bytes.size()) > settings.MaximumEncodedBytes()) {
    return Fail(info,
                bytes.empty() ? OfficeRasterDecodeStatus::EmptyInput : OfficeRasterDecodeStatus::TooLarge,
                "Raster image bytes are empty or exceed the configured encoded-size limit.");
  }
  OfficeRasterInspection inspection;
  // Payload validation is off because the pixels are decoded below anyway. Format is written
  // straight into info and so reports what was identified even when inspection fails.
  if (!OfficeRasterContainerInspector::TryInspectCore(bytes, &settings, false, info.Format, inspection)) {
    return Fail(info, OfficeRasterDecodeStatus::Malformed,
                "The raster container is malformed, unsupported, or outside the configured limits.");
  }
  const OfficeRasterContainerInfo& container = inspection.Container;
  info.Container = container;
  info.FrameCount = static_cast<std::int32_t>(container.Frames.size());
  // Indexes count from 0, so three frames allow 0 to 2. Negative values are refused by the setter,
  // and together the two checks make the frame lookup below valid.
  if (settings.FrameIndex() >= info.FrameCount)
    return Fail(info, OfficeRasterDecodeStatus::FrameOutOfRange,
                "The requested frame or page index is outside the container.");
  // Decided from the container description alone, before pixels are decoded for a picture the
  // policy refuses.
  if ((info.FrameCount > 1 || container.IsAnimated()) &&
      settings.FrameLossPolicy() == OfficeRasterFrameLossPolicy::Reject) {
    return Fail(info, OfficeRasterDecodeStatus::RejectedByFrameLossPolicy,
                container.IsMultiPage()
                    ? "Multi-page TIFF input was rejected by the configured frame-loss policy."
                    : "Animated input was rejected by the configured frame-loss policy.");
  }
  const std::int64_t maximum = settings.MaximumDecodedPixels();
  // Measures the picture a codec really returned against the caller's limit, instead of relying on
  // the size the container declares. A codec that returned nothing fails the same test.
  const auto within = [&](const std::optional<OfficeRasterImage>& decoded) {
    return decoded && IsWithinPixelLimit(decoded->Width(), decoded->Height(), maximum);
  };
  const OfficeRasterFrameInfo& frame = container.Frames[static_cast<std::size_t>(settings.FrameIndex())];
  std::optional<OfficeRasterImage> decoded;
  // 1 means no turn. Only the TIFF and JPEG branches replace it.
  std::int32_t orientation = 1;

  // The order of the branches matters: animated PNG and animated WebP are caught before the
  // general branch, which decodes still pictures of the same formats.
  if (container.Format == OfficeImageFormat::Gif) {
    std::int32_t frames = 0;
    decoded = GifCodec::Decode(bytes, settings.FrameIndex(), maximum, frames, token);
    if (!decoded)
      return Fail(info, OfficeRasterDecodeStatus::Malformed, "The requested GIF frame could not be decoded.");
    // The decoder's own frame count must agree with inspection, otherwise the index could mean a
    // different frame to each of them.
    if (!within(decoded) || frames != info.FrameCount)
      return Fail(info, OfficeRasterDecodeStatus::Malformed,
                  "The requested GIF frame could not be decoded within the configured limits.");
    // A message does not imply failure: here, and for APNG and multi-page TIFF, it tells the
    // caller of a successful decode what was dropped.
    if (container.IsAnimated())
      info.Message =
          "The selected GIF frame was decoded; GIF playback semantics were not retained in the static "
          "raster result.";
  } else if (container.Format == OfficeImageFormat::Png && container.IsAnimated()) {
    decoded = ApngCodec::DecodeFrame(bytes, container, settings.FrameIndex(), maximum,
                                     settings.RetainedManagedBytes, token);
    if (!within(decoded))
      return Fail(info, OfficeRasterDecodeStatus::Malformed,
                  "The selected APNG frame could not be decoded within the configured limits.");
    info.Message =
        "The selected APNG frame was composed; APNG playback semantics were not retained in the static "
        "raster "
        "result.";
  } else if (container.Format == OfficeImageFormat::Tiff) {
    decoded =
        TiffCodec::DecodePage(bytes, settings.FrameIndex(), maximum, settings.RetainedManagedBytes, token);
    // Taken from the selected page, since pages can differ, and kept for the report even when the
    // pixels are not turned.
    orientation = frame.Orientation;
    if (decoded && settings.ApplyOrientation && !settings.IgnoreTiffOrientation)
      decoded = Oriented(std::move(decoded), orientation, token);
    if (!within(decoded) && !TryDecodeWithOptionalCodec())
      return Fail(info, OfficeRasterDecodeStatus::Malformed, "The requested TIFF page could not be decoded.");
    if (info.FrameCount >= 2)
      info.Message =
          "The selected TIFF page was decoded; remaining pages were not retained in the static raster "
          "result.";
  } else if (container.Format == OfficeImageFormat::Heic) {
    HeifCodec::Decoded heif = HeifCodec::Decode(bytes, maximum, settings.RetainedManagedBytes, token);
    if (!within(heif.Image)) {
      // The reason separates a missing codec from a picture that could not be decoded, and
      // DecodeMessage chooses its error text by it.
      info.CodecUnavailableReason = heif.NoCodec ? OfficeRasterCodecUnavailableReason::NoPlatformCodec
                                                 : OfficeRasterCodecUnavailableReason::None;
      return Fail(info,
                  heif.NoCodec ? OfficeRasterDecodeStatus::NoCodec : OfficeRasterDecodeStatus::EmptyInput,
                  heif.Message.c_str());
    }
    decoded = std::move(heif.Image);
  } else if (container.Format == OfficeImageFormat::Webp && container.IsAnimated()) {
    // Only a caller codec could play the frames out, and none is registered.
    return Fail(info, OfficeRasterDecodeStatus::Malformed,
                "Animated WebP pixel decoding remains an explicit caller-codec boundary.");
  } else {
    // WebP and JPEG XR have no other decoder to fall back on (JPEG XR has
    // none at all: the one library that reads it crashes on damaged data),
    // nor has an AVIF whose decoder was there.
    bool fallback =
        container.Format != OfficeImageFormat::Webp && container.Format != OfficeImageFormat::JpegXr;
    // Some formats can only be described by decoding them, so inspection may already hold the
    // picture. Moving it out saves a second decode and leaves the container description, which is
    // still referenced below, intact.
    if (inspection.Decoded) {
      decoded = std::move(inspection.Decoded);
    } else if (container.Format == OfficeImageFormat::Png) {
      decoded = PngCodec::Decode(bytes, maximum, settings.RetainedManagedBytes, token);
    } else if (container.Format == OfficeImageFormat::Jpeg) {
      JpegCodec::DecodeSettings jpeg;
      jpeg.MaximumPixels = maximum;
      jpeg.RetainedBytes = settings.RetainedManagedBytes;
      jpeg.SmoothChromaUpsampling = settings.SmoothChromaUpsampling;
      decoded = JpegCodec::Decode(bytes, jpeg, token);
      // The orientation is read from the encoded bytes, separately from the pixels, and also when
      // ApplyOrientation is off, so that info can still report it.
      OfficeImageOrientationNormalizer::TryReadJpeg(bytes, token, orientation);
      if (decoded && settings.ApplyOrientation) decoded = Oriented(std::move(decoded), orientation, token);
    } else if (container.Format == OfficeImageFormat::Bmp) {
      decoded = BmpCodec::Decode(bytes, maximum, token);
    } else if (container.Format == OfficeImageFormat::Icon) {
      decoded = IcoCodec::Decode(bytes, settings.FrameIndex(), maximum, settings.RetainedManagedBytes, token);
    } else if (container.Format == OfficeImageFormat::Webp) {
      decoded = WebpCodec::Decode(bytes, maximum, settings.RetainedManagedBytes, token);
    } else if (container.Format == OfficeImageFormat::Avif) {
      HeifCodec::Decoded avif = HeifCodec::Decode(bytes, maximum, settings.RetainedManagedBytes, token);
      decoded = std::move(avif.Image);
      // For AVIF a fallback is considered only when the decoder was missing, not when it was there
      // and failed.
      fallback = avif.NoCodec;
    } else if (container.Format == OfficeImageFormat::Jpeg2000 ||
               container.Format == OfficeImageFormat::Jpeg2000Codestream) {
      decoded = Jpeg2000Codec::Decode(bytes, maximum, settings.RetainedManagedBytes, token);
    }
    // A format without a branch above arrives here with no picture and is refused, as is a picture
    // over the limit.
    if (!within(decoded) && !(fallback && TryDecodeWithOptionalCodec()))
      return Fail(
          info, OfficeRasterDecodeStatus::Malformed,
          "Raster bytes are not supported by the managed decoder subset or exceed configured limits.");
  }

  info.Status = OfficeRasterDecodeStatus::Decoded;
  info.Decoded = true;
  // GIF and animated PNG keep the default orientation of 1, with nothing applied.
  if (container.Format != OfficeImageFormat::Gif &&
      !(container.Format == OfficeImageFormat::Png && container.IsAnimated())) {
    info.Orientation = orientation;
    const bool tiffIgnored = container.Format == OfficeImageFormat::Tiff && settings.IgnoreTiffOrientation;
    // A JPEG with orientation 6 reports Orientation 6 in either case, with OrientationApplied true
    // when ApplyOrientation is on and false when it is off.
    info.OrientationApplied = settings.ApplyOrientation && !tiffIgnored && orientation != 1;
  }
  // Assigned only after all checks, so image stays empty on each path that returns false.
  image = std::move(decoded);
  return true;
}

}  // namespace marlune::core::images::OfficeRasterImageDecoder
