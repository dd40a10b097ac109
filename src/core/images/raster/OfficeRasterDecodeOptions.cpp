/*
 * Checks and copies the settings of a raster decode. Setters test a value before storing it, so a
 * refused one leaves the old setting in place, while the public fields are tested only when
 * Validate runs. Decoders that hold buffers of their own derive a stricter copy instead of
 * changing the caller's options.
 */
#include "core/images/raster/OfficeRasterDecodeOptions.h"

#include "core/Errors.h"

namespace marlune::core::images {
namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

// A cast can put any 32-bit number into the enum, so the two named values are tested one by one.
void CheckPolicy(OfficeRasterFrameLossPolicy value) {
  if (value != OfficeRasterFrameLossPolicy::DecodeSelectedFrame &&
      value != OfficeRasterFrameLossPolicy::Reject)
    throw ArgumentOutOfRangeError("FrameLossPolicy", kOutOfRange);
}

}  // namespace

void OfficeRasterDecodeOptions::SetMaximumDecodedPixels(std::int64_t value) {
  if (value < 1 || value > kMaximumPixels) throw ArgumentOutOfRangeError("MaximumDecodedPixels", kOutOfRange);
  maximumDecodedPixels_ = value;
}

void OfficeRasterDecodeOptions::SetMaximumEncodedBytes(std::int32_t value) {
  if (value < 1 || value > kMaximumEncodedBytes)
    throw ArgumentOutOfRangeError("MaximumEncodedBytes", kOutOfRange);
  maximumEncodedBytes_ = value;
}

void OfficeRasterDecodeOptions::SetFrameLossPolicy(OfficeRasterFrameLossPolicy value) {
  CheckPolicy(value);
  frameLossPolicy_ = value;
}

void OfficeRasterDecodeOptions::SetFrameIndex(std::int32_t value) {
  if (value < 0) throw ArgumentOutOfRangeError("FrameIndex", kOutOfRange);
  frameIndex_ = value;
}

OfficeRasterDecodeOptions OfficeRasterDecodeOptions::WithAdditionalRetainedManagedBytes(
    std::int64_t bytes) const {
  if (bytes < 0) throw ArgumentOutOfRangeError("bytes", kOutOfRange);
  // The sum is worked out before the copy is built: 1,000 retained plus 500 more gives 1,500 in
  // the copy, while this object keeps 1,000.
  std::int64_t retained = 0;
  if (__builtin_add_overflow(RetainedManagedBytes, bytes, &retained))
    throw OverflowError("Arithmetic operation resulted in an overflow.");
  // The copy starts from defaults and is filled setting by setting, so a new setting has to be
  // added here too or the copy silently falls back to its default.
  OfficeRasterDecodeOptions copy;
  copy.SetMaximumDecodedPixels(maximumDecodedPixels_);
  copy.SetMaximumEncodedBytes(maximumEncodedBytes_);
  copy.SetFrameLossPolicy(frameLossPolicy_);
  copy.SetFrameIndex(frameIndex_);
  copy.RetainedManagedBytes = retained;
  copy.MaximumInspectionWorkPixels = MaximumInspectionWorkPixels;
  copy.ApplyOrientation = ApplyOrientation;
  copy.SmoothChromaUpsampling = SmoothChromaUpsampling;
  copy.IgnoreTiffOrientation = IgnoreTiffOrientation;
  copy.Cancellation = Cancellation;
  // The codec is shared with the copy, not duplicated.
  copy.Codecs = Codecs;
  return copy;
}

// Pixel, encoded-byte and frame-index limits are private and already checked by their setters, so
// they are not tested again.
void OfficeRasterDecodeOptions::Validate() const {
  CheckPolicy(frameLossPolicy_);
  if (RetainedManagedBytes < 0) throw ArgumentOutOfRangeError("RetainedManagedBytes", kOutOfRange);
  if (MaximumInspectionWorkPixels < 1 || MaximumInspectionWorkPixels > kMaximumPixels)
    throw ArgumentOutOfRangeError("MaximumInspectionWorkPixels", kOutOfRange);
}

}  // namespace marlune::core::images
