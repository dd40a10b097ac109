#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageInfo.h"
#include "core/images/metadata/OfficeImageMetadataKinds.h"
#include "core/images/metadata/OfficeImageMetadataReport.h"

namespace marlune::core::images {

enum class OfficeImageOptimizationStatus : std::int32_t {
  Optimized = 0,
  AlreadySuitable = 1,
  UnsupportedFormat = 2,
  DecodeFailed = 3,
  OriginalWasSmaller = 4,
};

std::string_view ToString(OfficeImageOptimizationStatus status) noexcept;

struct OfficeImageOptimizationRequest {
  std::int32_t TargetWidth = 1;
  std::int32_t TargetHeight = 1;
  std::int32_t Mode = 0;
  std::int32_t EncodingEffort = 1;
  std::int32_t JpegQuality = 85;
  OfficeImageMetadataPolicy MetadataPolicy = OfficeImageMetadataPolicy::KeepAll;
  OfficeImageMetadataKinds PreservedMetadata = OfficeImageMetadataKinds::All;
  bool RequireSmallerOutput = true;
  CancellationToken Cancellation;
};

struct OfficeImageOptimizationResult {
  OfficeImageOptimizationStatus Status = OfficeImageOptimizationStatus::DecodeFailed;
  std::int64_t OriginalBytes = 0;
  std::int64_t OptimizedBytes = 0;
  // The new picture and what identifies it, when optimised.
  ImageBytes Data;
  OfficeImageInfo Info;
  std::shared_ptr<const OfficeImageMetadataReport> Metadata;
};

// Our own optimiser: decodes the picture, scales it to the target size with
// an area-averaging filter and writes it as an 8-bit RGBA PNG carrying at
// most the resolution, when the policy keeps it (every other kind is
// stripped, which the report records). A picture already at the target size whose metadata is all to be
// kept is AlreadySuitable; with RequireSmallerOutput a candidate no smaller
// than the original leaves it (OriginalWasSmaller).
OfficeImageOptimizationResult OptimizeImage(ByteSpan bytes, const OfficeImageInfo& info,
                                            const OfficeImageOptimizationRequest& request);

}  // namespace marlune::core::images
