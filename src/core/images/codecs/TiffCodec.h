#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::TiffCodec {

// One page (image directory) as stored: size, orientation tag (1 when
// absent) and resolution in dots per inch when the page gives a physical unit.
struct TiffPage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Orientation = 1;
  std::optional<double> HorizontalDpi;
  std::optional<double> VerticalDpi;
};

// The pages of the file, at most maximumPages; none when the file cannot be
// opened or a directory cannot be read.
std::optional<std::vector<TiffPage>> DescribePages(ByteSpan tiff, std::int32_t maximumPages,
                                                   const CancellationToken& token);

// The page in stored order (its orientation tag read as 1), straight alpha.
// Refused before the read when the page has more than maximumPixels or its
// buffer would pass the working set with the retained bytes.
std::optional<OfficeRasterImage> DecodePage(ByteSpan tiff, std::int32_t pageIndex, std::int64_t maximumPixels,
                                            std::int64_t retainedBytes, const CancellationToken& token);

// Whether every page decodes within the limits.
bool ValidatePages(ByteSpan tiff, std::int64_t maximumPixels, const CancellationToken& token);

}  // namespace marlune::core::images::TiffCodec
