#pragma once

#include <cstdint>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"

namespace marlune::core::images {

// The structure check of classic TIFF structures (EXIF and MPF blocks, and
// the first level of TIFF files): a bounded walk over the chain of image
// directories and the EXIF, GPS and interoperability sub-directories, each
// directory and each out-of-line value inside the structure, no directory
// visited twice. No library answers whether bytes belong to one entry
// alone, so this walker keeps the regions it saw.
namespace TiffStructure {

inline constexpr int kMaximumDirectories = 64;
inline constexpr std::uint32_t kMaximumEntries = 4096;

// Whether the structure (starting with its byte-order mark) is sound.
bool Accepts(ByteSpan structure, const CancellationToken& token = {});

// Whether the count bytes at offset lie inside the value field of the entry
// at entryOffset and no directory or out-of-line value of the structure
// overlaps them. False when the structure is not sound.
bool IsExclusiveToEntry(ByteSpan structure, std::size_t entryOffset, std::size_t offset, std::size_t count);

}  // namespace TiffStructure
}  // namespace marlune::core::images
