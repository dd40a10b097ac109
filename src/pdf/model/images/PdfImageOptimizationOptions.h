#pragma once

#include <cstdint>

#include "core/images/metadata/OfficeImageMetadataKinds.h"
#include "core/images/metadata/OfficeImageMetadataReport.h"

namespace marlune::pdf {

// How the writer may shrink placed pictures to the pixels their placement
// needs. The converter never sets them; callers of the PDF layer may.
struct PdfImageOptimizationOptions {
  bool Enabled = false;
  // Pixels per inch wanted at the placed size.
  double TargetDpi = 150;
  // 1 never downsamples; any value but 0 re-encodes JPEG pictures too.
  std::int32_t Mode = 0;
  // A picture is downsampled only when it exceeds the needed size by more
  // than this factor.
  double DownsampleThreshold = 1.5;
  core::images::OfficeImageMetadataPolicy MetadataPolicy = core::images::OfficeImageMetadataPolicy::KeepAll;
  core::images::OfficeImageMetadataKinds PreservedMetadata = core::images::OfficeImageMetadataKinds::All;
  std::int32_t EncodingEffort = 1;
  std::int32_t JpegQuality = 85;
  // Keep the picture when the candidate is not smaller.
  bool RequireSmallerOutput = true;
  // Accept a candidate that loses metadata the policy keeps.
  bool AllowMetadataLoss = false;
};

}  // namespace marlune::pdf
