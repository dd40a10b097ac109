#pragma once

#include <cstdint>
#include <string>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/writer/images/PdfImageStream.h"
#include "pdf/writer/images/PdfPrintColorTransform.h"

namespace marlune::pdf::PdfWriter {

// Rewrites a raster image stream as 8-bit /DeviceCMYK for a PDF/X print
// condition: the source picture decoded, its embedded RGB profile (if any)
// taken to sRGB, each pixel converted by the print transform, the rows
// Flate-compressed with PNG predictors. Transparency is either flattened
// over the background or kept as a grey soft mask (only when some pixel is
// transparent). Refusals are false with one fixed message and the stream
// untouched; cancellation and an unresolved background colour raise.
bool TryConvertImageStreamToCmyk(core::images::ByteSpan sourceBytes, PdfImageStream& stream,
                                 std::string& error, const core::CancellationToken& token,
                                 const core::OfficeColor& background, bool flattenTransparency,
                                 const PdfPrintColorTransform& transform);

// Whether the peak working set of a conversion stays within 256 MiB: every
// array counted as its length + 24; the CMYK and mask buffers with their
// compressed forms (zlib's bound), one at a time.
bool IsPdfXImageWorkingSetWithinLimit(std::int64_t sourceBytes, std::int64_t rgbaBytes,
                                      std::int64_t profileBytes, std::int64_t parsedProfileBytes,
                                      std::int64_t cmykBytes, std::int64_t maskBytes) noexcept;

// The memory an ICC parse may take for a profile of the given length:
// 64 x length + 1 MiB; false on overflow.
bool TryGetIccParseAllocationUpperBound(std::int64_t profileLength, std::int64_t& bound) noexcept;

}  // namespace marlune::pdf::PdfWriter
