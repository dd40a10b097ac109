#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"

namespace marlune::core::images {

// Reads the EXIF orientation (1 to 8; 1 means stored order is display
// order) of JPEG files, bare TIFF structures and EXIF blocks, and rewrites it
// to 1 in a copy of an EXIF block. Readers answer false with orientation 1
// for anything unusable; none raises for malformed data.
namespace OfficeImageOrientationNormalizer {

// JPEG data (starting FF D8) or a bare TIFF structure over the whole array.
bool TryRead(ByteSpan bytes, const CancellationToken& token, std::int32_t& orientation);
// The last EXIF segment of the JPEG that carries an orientation decides.
bool TryReadJpeg(ByteSpan bytes, const CancellationToken& token, std::int32_t& orientation);
// An EXIF block that must start with "Exif" 00 00.
bool TryReadExifOrientation(ByteSpan bytes, std::size_t offset, std::size_t length,
                            std::int32_t& orientation);
// An EXIF block with or without that prefix.
bool TryReadExifOrientationPayload(ByteSpan bytes, std::int64_t offset, std::int64_t length,
                                   std::int32_t& orientation);
// The first orientation entry of the first directory: SHORT, count 1, 1 to 8.
bool TryReadTiffOrientation(ByteSpan view, const CancellationToken& token, std::int32_t& orientation);

// A copy of the EXIF block with its orientation set to 1: true with the copy
// when there was no orientation entry or it was rewritten; false with an empty
// array when the structure is refused or the entry cannot be rewritten.
bool TryNeutralizeExifOrientation(ByteSpan exif, std::vector<std::uint8_t>& rewritten);
// Rewrites the one orientation entry of the TIFF structure at offset to 1;
// found tells whether an orientation entry was there at all.
bool TryWriteTiffOrientation(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t length,
                             bool& found);

}  // namespace OfficeImageOrientationNormalizer
}  // namespace marlune::core::images
