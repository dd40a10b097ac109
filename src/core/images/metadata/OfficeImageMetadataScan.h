#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageFormat.h"
#include "core/images/metadata/OfficeImageMetadataSnapshot.h"

namespace marlune::core::images {

// Finds the metadata a picture carries without decoding pixels: EXIF, XMP,
// ICC profiles, orientation, comments, resolution, and the facts that decide
// whether its colours can be taken at face value. Malformed structures end
// their walk quietly and keep what was learnt.
namespace OfficeImageMetadataInspector {

inline constexpr std::int64_t kWorkingSetLimit = 268'435'456;
inline constexpr std::int32_t kMaximumIccReadBytes = 4'194'304;

// retainedManagedBytes (not negative: ArgumentOutOfRangeError) is what the
// caller already holds for the picture; it counts into the JPEG ICC
// assembly's working set.
OfficeImageMetadataSnapshot Inspect(ByteSpan data, OfficeImageFormat format,
                                    std::int64_t retainedManagedBytes, const CancellationToken& token);

// The picture's ICC profile (PNG iCCP, JPEG APP2 chunks, TIFF tag 34675) of
// at most maximumBytes (1 to 4 MiB, else ArgumentOutOfRangeError);
// declared tells whether the picture declares one at all, also when it
// cannot be read.
std::optional<std::vector<std::uint8_t>> ReadIccProfile(ByteSpan data, OfficeImageFormat format,
                                                        std::int32_t maximumBytes,
                                                        const CancellationToken& token, bool& declared);

}  // namespace OfficeImageMetadataInspector
}  // namespace marlune::core::images
