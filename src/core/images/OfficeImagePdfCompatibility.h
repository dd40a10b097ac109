#pragma once

#include <cstdint>
#include <string>

#include "core/Errors.h"
#include "core/images/OfficeImageInfo.h"

namespace marlune::core::images {

namespace OfficeImagePdfCompatibility {

// Whether a picture small enough to be transcoded: both sides at least 1
// and width x height at most the maximum; else false with "Detected <format>
// requires raster transcoding of <pixels> pixels, exceeding the configured
// limit of <maximum> pixels.". A maximum below 1 is an ArgumentOutOfRangeError.
bool TryValidateTranscodeDimensions(const OfficeImageInfo& imageInfo, std::int64_t maximumTranscodePixels,
                                    std::string& message);

}  // namespace OfficeImagePdfCompatibility

// A raster export that needs more pixels than its limits allow. The count
// is the largest 64-bit value when it cannot be represented.
class OfficeImageExportLimitException : public InvalidOperationError {
 public:
  OfficeImageExportLimitException(std::int64_t requiredPixels, std::int64_t maximumPixels,
                                  std::int32_t maximumDimension, double requestedScale);
  const char* KindName() const noexcept override { return "OfficeImageExportLimitException"; }

  double RequestedScale() const noexcept { return requestedScale_; }
  std::int64_t RequiredPixels() const noexcept { return requiredPixels_; }
  std::int64_t MaximumPixels() const noexcept { return maximumPixels_; }
  std::int32_t MaximumDimension() const noexcept { return maximumDimension_; }

 private:
  double requestedScale_;
  std::int64_t requiredPixels_;
  std::int64_t maximumPixels_;
  std::int32_t maximumDimension_;
};

}  // namespace marlune::core::images
