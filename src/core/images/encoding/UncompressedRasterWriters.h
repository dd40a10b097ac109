#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/raster/OfficeRasterImage.h"

namespace marlune::core::images::UncompressedRasterWriters {

// The exact size of the BMP file, known before writing; over the managed
// output limit an ArgumentError.
std::int64_t CheckedBmpFileSize(const OfficeRasterImage& image);

// A 32-bit BMP with a version 4 header: BGRA bit fields (so the alpha
// survives), rows bottom-up, the resolution in pixels per metre.
std::vector<std::uint8_t> WriteBmp(const OfficeRasterImage& image, double horizontalDpi, double verticalDpi,
                                   const CancellationToken& token);

// A binary Netpbm bitmap (P4): a pixel is black when its luma over white is
// below half.
std::vector<std::uint8_t> WritePbm(const OfficeRasterImage& image, const CancellationToken& token);

// An uncompressed 32-bit true-colour TGA, rows from the top, 8 alpha bits.
std::vector<std::uint8_t> WriteTga(const OfficeRasterImage& image, const CancellationToken& token);

}  // namespace marlune::core::images::UncompressedRasterWriters
