#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/encoding/OfficeRasterEncodingOptions.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::TiffEncoder {

// A one-page 8-bit RGBA TIFF (unassociated alpha) with the settings'
// compression and, when written, their resolution: the settings' own
// Resolution with its unit, else their dpi. A compression this build of
// the TIFF library lacks is an ArgumentError naming "Compression".
std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, const OfficeTiffEncodeOptions& settings,
                                 const CancellationToken& token);

}  // namespace marlune::core::images::TiffEncoder
