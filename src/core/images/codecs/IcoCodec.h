#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/raster/OfficeRasterContainerInfo.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::IcoCodec {

// The directory's entries as still frames of their stated size (0 read as
// 256), the first the default image; none when the directory is empty or
// does not fit the data.
std::optional<std::vector<OfficeRasterFrameInfo>> DescribeEntries(ByteSpan icon);

// One image of a Windows icon as RGBA: a PNG entry as the PNG decoder gives
// it; a DIB entry's colour rows (the upper half of its doubled height) with
// its AND mask as transparency, unless 32-bit colours carry an alpha of
// their own. None for an entry outside the directory or the data, or one
// that does not decode within maximumPixels.
std::optional<OfficeRasterImage> Decode(ByteSpan icon, std::int32_t entryIndex, std::int64_t maximumPixels,
                                        std::int64_t retainedBytes, const CancellationToken& token);

}  // namespace marlune::core::images::IcoCodec
