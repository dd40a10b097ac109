#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/images/encoding/OfficeRasterEncodingOptions.h"
#include "core/images/export/OfficeImageExportEncodingBudget.h"
#include "core/images/export/OfficeImageExportFormat.h"
#include "core/images/raster/OfficeRasterImage.h"
#include "core/io/Stream.h"

namespace marlune::core::images::OfficeRasterImageEncoder {

// The picture in a raster format, written into an output charged against
// the byte budget; the working set counts the pixels, the encoder's
// payloads and the caller's additional retained bytes (at least 0,
// ArgumentOutOfRangeError "additionalRetainedManagedBytes"). Missing
// options are the defaults; options are resolved for the format at scale 1.
// WebP output is refused with a NotSupportedError: no WebP encoder is linked.
std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, OfficeImageExportFormat format,
                                 std::int64_t additionalRetainedManagedBytes, const CancellationToken& token,
                                 std::int64_t outputByteBudget,
                                 const OfficeRasterEncodingOptions* options = nullptr);
std::vector<std::uint8_t> Encode(const OfficeRasterImage& image, OfficeImageExportFormat format,
                                 std::int64_t additionalRetainedManagedBytes, const CancellationToken& token,
                                 OfficeImageExportEncodingBudget& budget,
                                 const OfficeRasterEncodingOptions* options = nullptr);

// Writes the picture into a writable stream without a budget of its own.
void EncodeToCore(const OfficeRasterImage& image, OfficeImageExportFormat format, Stream& output,
                  const CancellationToken& token, const OfficeRasterEncodingOptions* options = nullptr);

// The bytes an encode holds besides its output: the pixel buffer and, for
// JPEG, the metadata payloads it writes, each counted with 24 bytes.
std::int64_t GetRetainedManagedBytes(const OfficeRasterImage& image, OfficeImageExportFormat format,
                                     const OfficeRasterEncodingOptions& resolved);

// The dpi clamped to what the format records (JPEG in whole numbers, halves
// away from zero). Not finite or not positive: ArgumentOutOfRangeError "dpi".
double NormalizeDpi(OfficeImageExportFormat format, double dpi);

// The limits of each raster format. SVG raises an ArgumentError naming
// "format", an undefined value an ArgumentOutOfRangeError.
std::int32_t GetMaximumDimension(OfficeImageExportFormat format);
std::int64_t GetMaximumPixelCount(OfficeImageExportFormat format);
double GetMinimumDpi(OfficeImageExportFormat format);
double GetMaximumDpi(OfficeImageExportFormat format);

}  // namespace marlune::core::images::OfficeRasterImageEncoder
