#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/images/export/OfficeImageExportFormat.h"

namespace marlune::core::images {

// A raster export that needs more pixels than its limits allow. The count
// is the largest 64-bit value when it cannot be represented. The density
// form adds the resolution the reduced picture would have to record, which
// the format cannot write.
class OfficeImageExportLimitException : public InvalidOperationError {
 public:
  struct Density {
    OfficeImageExportFormat Format;
    double RequiredHorizontalDpi;
    double RequiredVerticalDpi;
    double MinimumDpi;
  };

  OfficeImageExportLimitException(std::int64_t requiredPixels, std::int64_t maximumPixels,
                                  std::int32_t maximumDimension, double requestedScale,
                                  std::optional<Density> density = std::nullopt);
  const char* KindName() const noexcept override { return "OfficeImageExportLimitException"; }

  double RequestedScale() const noexcept { return requestedScale_; }
  std::int64_t RequiredPixels() const noexcept { return requiredPixels_; }
  std::int64_t MaximumPixels() const noexcept { return maximumPixels_; }
  std::int32_t MaximumDimension() const noexcept { return maximumDimension_; }
  const std::optional<Density>& DensityLimit() const noexcept { return density_; }

 private:
  double requestedScale_;
  std::int64_t requiredPixels_;
  std::int64_t maximumPixels_;
  std::int32_t maximumDimension_;
  std::optional<Density> density_;
};

// A batch total (encoded bytes, pictures, pixels) that a request would pass.
class OfficeImageExportBatchLimitException : public InvalidOperationError {
 public:
  OfficeImageExportBatchLimitException(std::string limitName, std::int64_t allowed, std::int64_t requested);
  const char* KindName() const noexcept override { return "OfficeImageExportBatchLimitException"; }

  const std::string& LimitName() const noexcept { return limitName_; }
  std::int64_t Requested() const noexcept { return requested_; }
  std::int64_t Allowed() const noexcept { return allowed_; }

 private:
  std::string limitName_;
  std::int64_t requested_;
  std::int64_t allowed_;
};

}  // namespace marlune::core::images
