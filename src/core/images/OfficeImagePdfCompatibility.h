#pragma once

#include <cstdint>
#include <string>

#include "core/images/OfficeImageInfo.h"
#include "core/images/export/OfficeImageExportErrors.h"

namespace marlune::core::images {

namespace OfficeImagePdfCompatibility {

// Whether a picture small enough to be transcoded: both sides at least 1
// and width x height at most the maximum; else false with "Detected <format>
// requires raster transcoding of <pixels> pixels, exceeding the configured
// limit of <maximum> pixels.". A maximum below 1 is an ArgumentOutOfRangeError.
bool TryValidateTranscodeDimensions(const OfficeImageInfo& imageInfo, std::int64_t maximumTranscodePixels,
                                    std::string& message);

}  // namespace OfficeImagePdfCompatibility

}  // namespace marlune::core::images
