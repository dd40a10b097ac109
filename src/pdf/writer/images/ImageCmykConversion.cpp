/*
 * Decodes a raster picture to RGBA, brings it to sRGB through its embedded profile if it has one,
 * and writes CMYK rows in PNG-predictor form with an optional grey mask. Size and memory estimates
 * are checked before the profile is parsed and before the output buffers are allocated. The result
 * is built in a copy of the stream and moved over the caller's at the very end, so a refusal or an
 * exception on the way leaves the caller's stream as it was.
 */
#include "pdf/writer/images/ImageCmykConversion.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/images/metadata/OfficeImageMetadataScan.h"
#include "core/images/raster/OfficeRasterImageDecoder.h"
#include "core/math/Rounding.h"
#include "pdf/writer/images/PngImageData.h"
#include "pdf/writer/images/PngScanlines.h"

namespace marlune::pdf::PdfWriter {
namespace {

namespace images = core::images;

constexpr std::int64_t kMaximumPixels = 100'000'000;
constexpr std::int64_t kWorkingSetLimit = 268'435'456;
constexpr std::int64_t kArrayLimit = std::int64_t{1} << 31;
constexpr std::int32_t kMaximumIccBytes = 4'194'304;

constexpr const char* kDimensions = "Raster image dimensions exceed the bounded PDF/X CMYK conversion limit.";
constexpr const char* kDecode = "The raster image decoder could not produce RGBA pixels for CMYK conversion.";
constexpr const char* kMemory = "Raster image conversion exceeds the bounded PDF/X managed-memory limit.";
constexpr const char* kProfileMemory =
    "The raster image ICC profile exceeds the bounded PDF/X managed-memory limit before parsing.";
constexpr const char* kProfileUnusable =
    "The raster image carries an embedded ICC profile that cannot be normalized to sRGB before PDF/X CMYK "
    "conversion.";

bool Fail(std::string& error, const char* message) {
  error = message;
  return false;
}

bool WithinPixels(std::int64_t width, std::int64_t height) {
  // Callers pass 32-bit sizes, so the 64-bit product cannot overflow. 10,000 x 10,000 is just
  // accepted.
  return width >= 1 && height >= 1 && width * height <= kMaximumPixels;
}

// zlib's compress bound; false on overflow.
bool DeflateBound(std::int64_t n, std::int64_t& bound) {
  // The input plus a small overhead for data that does not compress: 1,000,000 bytes give
  // 1,000,000 + 244 + 61 + 0 + 13 = 1,000,318.
  return !__builtin_add_overflow(n, n / 4096 + n / 16384 + n / 33'554'432 + 13, &bound);
}

// A checked running sum of arrays, each counted with 24 bytes.
struct WorkingSet {
  std::int64_t Total = 0;
  bool Overflow = false;
  void Add(std::int64_t bytes) {
    // Overflow stays set once it happens. Total then holds a wrapped value and must not be
    // compared with a limit.
    if (__builtin_add_overflow(Total, bytes, &Total)) Overflow = true;
  }
  void AddArray(std::int64_t bytes) {
    Add(bytes);
    Add(24);
  }
};

std::uint8_t ToComponentByte(double value) {
  // NaN is caught first because clamp would hand it on, and it has no integer value to convert to.
  const double clamped = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
  return static_cast<std::uint8_t>(core::math::RoundHalfToEven(clamped * 255));
}

// An lcms2 transform from an embedded RGB profile to sRGB, closed with it.
class ProfileToSrgb {
 public:
  ProfileToSrgb(images::ByteSpan profile, std::int32_t intent) {
    source_ = cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size()));
    // A profile that does not open or is not RGB leaves transform_ null, which Usable reports. The
    // destructor still closes whatever was opened.
    if (!source_ || cmsGetColorSpace(source_) != cmsSigRgbData) return;
    srgb_ = cmsCreate_sRGBProfile();
    if (!srgb_) return;
    // Both sides are packed 3-byte RGB without alpha. The intent is clamped to the four ICC
    // rendering intents, 0 to 3.
    transform_ = cmsCreateTransform(source_, TYPE_RGB_8, srgb_, TYPE_RGB_8,
                                    static_cast<cmsUInt32Number>(std::clamp(intent, 0, 3)), cmsFLAGS_NOCACHE);
  }
  ~ProfileToSrgb() {
    if (transform_) cmsDeleteTransform(transform_);
    if (srgb_) cmsCloseProfile(srgb_);
    if (source_) cmsCloseProfile(source_);
  }
  ProfileToSrgb(const ProfileToSrgb&) = delete;
  ProfileToSrgb& operator=(const ProfileToSrgb&) = delete;
  bool Usable() const noexcept { return transform_ != nullptr; }
  void Apply(std::uint8_t* rgb, std::size_t pixels) const {
    // Converts in place, which works because input and output pixels have the same size.
    cmsDoTransform(transform_, rgb, rgb, static_cast<cmsUInt32Number>(pixels));
  }

 private:
  cmsHPROFILE source_ = nullptr;
  cmsHPROFILE srgb_ = nullptr;
  cmsHTRANSFORM transform_ = nullptr;
};

std::shared_ptr<PdfImageStream> GreyMask(std::vector<std::uint8_t> rows, std::int32_t width,
                                         std::int32_t height, const core::CancellationToken& token) {
  // Each row is width + 1 bytes, the first being the PNG filter type. The last argument is the
  // pixel size in bytes, the distance the filters look back.
  PngScanlines::ApplyAdaptiveFilter(rows, static_cast<std::size_t>(width), 1);
  auto mask = std::make_shared<PdfImageStream>();
  mask->Data = PngScanlines::CompressRows(rows, token);
  mask->DictionarySuffix = BuildPngPredictorDictionarySuffix("/DeviceGray", 1, 8, width);
  mask->Width = width;
  mask->Height = height;
  return mask;
}

}  // namespace

bool TryGetIccParseAllocationUpperBound(std::int64_t profileLength, std::int64_t& bound) noexcept {
  bound = 0;
  // A profile of 3,144 bytes gives 201,216 + 1,048,576 = 1,249,792. The bound means something only
  // when the result is true.
  return profileLength >= 0 && !__builtin_mul_overflow(profileLength, 64, &bound) &&
         !__builtin_add_overflow(bound, 1'048'576, &bound);
}

bool IsPdfXImageWorkingSetWithinLimit(std::int64_t sourceBytes, std::int64_t rgbaBytes,
                                      std::int64_t profileBytes, std::int64_t parsedProfileBytes,
                                      std::int64_t cmykBytes, std::int64_t maskBytes) noexcept {
  WorkingSet set;
  set.AddArray(sourceBytes);
  set.AddArray(rgbaBytes);
  if (profileBytes > 0) set.AddArray(profileBytes);
  if (parsedProfileBytes > 0) set.Add(parsedProfileBytes);
  set.AddArray(cmykBytes);
  if (maskBytes > 0) set.AddArray(maskBytes);
  std::int64_t cmykBound = 0, maskBound = 0;
  if (set.Overflow || !DeflateBound(cmykBytes, cmykBound) || !DeflateBound(maskBytes, maskBound))
    return false;
  // Two moments are estimated and the larger one counts: compressing the CMYK rows, and
  // compressing the mask while the finished CMYK data is still held. Both start from the same set
  // of live arrays. Without a mask the second total stays at that set and cannot exceed the first.
  WorkingSet image = set, mask = set;
  image.Add(cmykBound);
  image.Add(cmykBound);
  image.Add(cmykBound);
  image.Add(48);
  if (maskBytes > 0) {
    mask.Add(cmykBound);
    mask.Add(24);
    mask.Add(maskBound);
    mask.Add(maskBound);
    mask.Add(maskBound);
    mask.Add(48);
  }
  return !image.Overflow && !mask.Overflow && std::max(image.Total, mask.Total) <= kWorkingSetLimit;
}

bool TryConvertImageStreamToCmyk(core::images::ByteSpan sourceBytes, PdfImageStream& stream,
                                 std::string& error, const core::CancellationToken& token,
                                 const core::OfficeColor& background, bool flattenTransparency,
                                 const PdfPrintColorTransform& transform) {
  error.clear();
  token.ThrowIfCancellationRequested();
  // The declared size is checked before the costly decode. The decoded size is checked again
  // below, since the buffers are sized from it.
  if (!WithinPixels(stream.Width, stream.Height)) return Fail(error, kDimensions);

  images::OfficeRasterDecodeOptions options;
  options.Cancellation = token;
  images::OfficeRasterDecodeInfo info;
  std::optional<images::OfficeRasterImage> image;
  if (!images::OfficeRasterImageDecoder::TryDecode(sourceBytes, &options, info, image) || !image)
    return Fail(error, kDecode);
  const std::int32_t width = image->Width(), height = image->Height();
  if (!WithinPixels(width, height)) return Fail(error, kDimensions);
  const std::int64_t rgbaBytes = static_cast<std::int64_t>(image->Pixels().size());

  const images::OfficeImageMetadataSnapshot metadata =
      images::OfficeImageMetadataInspector::Inspect(sourceBytes, info.Format, rgbaBytes + 24, token);
  // One extra byte per row holds the PNG filter type: 100 x 50 pixels take 50 x 401 = 20,050 bytes
  // of CMYK and 50 x 101 = 5,050 of mask.
  const std::int64_t cmykBytes = std::int64_t{height} * (4 * std::int64_t{width} + 1);
  const std::int64_t maskBytes = flattenTransparency ? 0 : std::int64_t{height} * (width + 1);
  if (cmykBytes >= kArrayLimit || maskBytes >= kArrayLimit) return Fail(error, kMemory);

  const auto sourceLength = static_cast<std::int64_t>(sourceBytes.size());
  std::optional<std::vector<std::uint8_t>> profile;
  std::int64_t parseBound = 0;
  if (metadata.Has(images::OfficeImageMetadataKinds::Icc)) {
    bool declared = false;
    profile = images::OfficeImageMetadataInspector::ReadIccProfile(sourceBytes, info.Format, kMaximumIccBytes,
                                                                   token, declared);
    // A profile that was found but cannot be read is refused, not ignored, because its pixels
    // would otherwise pass as sRGB. The parse bound alone caps the length at 4,177,920 bytes,
    // where 64 x length + 1 MiB is exactly 256 MiB, so the effective limit lies a little under
    // kMaximumIccBytes.
    if (!profile ||
        !TryGetIccParseAllocationUpperBound(static_cast<std::int64_t>(profile->size()), parseBound) ||
        parseBound > kWorkingSetLimit ||
        !IsPdfXImageWorkingSetWithinLimit(sourceLength, rgbaBytes, static_cast<std::int64_t>(profile->size()),
                                          parseBound, cmykBytes, maskBytes))
      return Fail(error, kProfileMemory);
  }
  std::optional<ProfileToSrgb> toSrgb;
  if (profile) {
    toSrgb.emplace(*profile, transform.RenderingIntent());
    if (!toSrgb->Usable()) return Fail(error, kProfileUnusable);
  }
  // This decides for pictures without a profile, whose parseBound is still 0. With a profile the
  // same figures have already passed above.
  if (!IsPdfXImageWorkingSetWithinLimit(sourceLength, rgbaBytes, profile ? std::int64_t(profile->size()) : 0,
                                        parseBound, cmykBytes, maskBytes))
    return Fail(error, kMemory);

  const std::uint8_t backgroundRgb[] = {background.R(), background.G(), background.B()};
  std::vector<std::uint8_t> cmyk(static_cast<std::size_t>(cmykBytes));
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskBytes));
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3);
  bool transparent = false;
  const std::uint8_t* pixels = image->Pixels().data();
  for (std::int32_t y = 0; y < height; ++y) {
    token.ThrowIfCancellationRequested();
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width * 4;
    // The colour transform and the blend work on this packed copy of the row. Alpha is left behind
    // and read from the decoded row.
    for (std::int32_t x = 0; x < width; ++x) std::copy_n(row + 4 * x, 3, rgb.data() + 3 * x);
    if (toSrgb) toSrgb->Apply(rgb.data(), static_cast<std::size_t>(width));
    std::uint8_t* out = cmyk.data() + static_cast<std::size_t>(y) * (4 * width + 1) + 1;
    for (std::int32_t x = 0; x < width; ++x) {
      if (x % 256 == 255) token.ThrowIfCancellationRequested();
      const std::uint8_t alpha = row[4 * x + 3];
      std::uint8_t* c = rgb.data() + 3 * x;
      if (alpha < 255) {
        transparent = true;
        // Blending comes after the profile conversion, so the background is mixed in as sRGB and
        // never passes through the picture's profile. Red 200 at alpha 51 over 255 gives 200 x 0.2
        // + 255 x 0.8 = 244.
        if (flattenTransparency) {
          const double a = alpha / 255.0;
          for (int i = 0; i < 3; ++i)
            c[i] =
                static_cast<std::uint8_t>(core::math::RoundHalfToEven(c[i] * a + backgroundRgb[i] * (1 - a)));
        }
      }
      const std::array<double, 4> ink = transform.ToCmyk(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
      for (int i = 0; i < 4; ++i) out[4 * x + i] = ToComponentByte(ink[i]);
      // The mask buffer is empty when flattening, so this write must stay behind the flag. The + 1
      // skips the row's filter byte.
      if (!flattenTransparency) mask[static_cast<std::size_t>(y) * (width + 1) + 1 + x] = alpha;
    }
  }

  // Filtering has to come before compression, as the dictionary suffix tells the reader to undo it
  // after inflating. The look-back is 4 bytes, one CMYK pixel.
  PngScanlines::ApplyAdaptiveFilter(cmyk, static_cast<std::size_t>(width) * 4, 4);
  // Starting from a copy keeps the fields not set below.
  PdfImageStream converted = stream;
  converted.Data = PngScanlines::CompressRows(cmyk, token);
  converted.DictionarySuffix = BuildPngPredictorDictionarySuffix("/DeviceCMYK", 4, 8, width);
  converted.Width = width;
  converted.Height = height;
  converted.BitsPerComponent = 8;
  // The old profile and palette describe the source samples and would misread CMYK data if they
  // stayed.
  converted.IccProfile.reset();
  converted.IccComponents = 0;
  converted.Palette.reset();
  // The decoder turned the pixels already; the draw must not turn them again.
  if (info.OrientationApplied) converted.Orientation = 1;
  // This also drops a mask the stream had before. An opaque picture gets none, although its mask
  // buffer was filled with 255.
  converted.SoftMask =
      transparent && !flattenTransparency ? GreyMask(std::move(mask), width, height, token) : nullptr;
  stream = std::move(converted);
  return true;
}

}  // namespace marlune::pdf::PdfWriter
