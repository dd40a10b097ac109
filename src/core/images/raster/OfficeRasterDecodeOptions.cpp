#include "core/images/raster/OfficeRasterDecodeOptions.h"

#include "core/Errors.h"

namespace marlune::core::images {
namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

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

void OfficeRasterDecodeOptions::Validate() const {
  CheckPolicy(frameLossPolicy_);
  if (RetainedManagedBytes < 0) throw ArgumentOutOfRangeError("RetainedManagedBytes", kOutOfRange);
  if (MaximumInspectionWorkPixels < 1 || MaximumInspectionWorkPixels > kMaximumPixels)
    throw ArgumentOutOfRangeError("MaximumInspectionWorkPixels", kOutOfRange);
}

}  // namespace marlune::core::images
