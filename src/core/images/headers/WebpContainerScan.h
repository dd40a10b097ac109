#pragma once

#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageInfo.h"
#include "core/images/raster/OfficeRasterContainerScan.h"
#include "core/images/raster/OfficeRasterDecodeOptions.h"

namespace marlune::core::images::OfficeRasterContainerInspector {

// A WebP container: the frames of an animation (each frame's sub-chunks
// checked, lossless frames trial-decoded), or one still frame. A still
// lossless picture, and a lossy one when validatePayload asks, is decoded
// here; unless validatePayload, the picture goes to the caller.
bool TryInspectWebp(ByteSpan data, const OfficeRasterDecodeOptions& options, bool validatePayload,
                    const OfficeImageInfo& info, OfficeRasterInspection& result);

}  // namespace marlune::core::images::OfficeRasterContainerInspector
