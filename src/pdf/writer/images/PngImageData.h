#pragma once

#include <cstdint>
#include <string>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/images/PdfImageStream.h"

namespace marlune::pdf::PdfWriter {

// The writer's PNG path: a PNG's zlib data with its row filters is what a
// PDF FlateDecode filter with PNG predictors reads, so most PNGs pass
// through as their own compressed data; transparency becomes a separate
// soft-mask image, interlaced data are re-laid and 16-bit samples reduced
// for PDF 1.4. Refusals are false with one fixed message and an empty
// stream; only cancellation raises.

// The stream of a PNG with its ICC profile attached (a declared profile
// that cannot be used refuses the PNG).
bool TryGetPngImageData(core::images::ByteSpan png, PdfImageStream& stream, std::string& error,
                        const core::CancellationToken& token);
// The same without the profile.
bool TryGetPngImageDataCore(core::images::ByteSpan png, PdfImageStream& stream, std::string& error,
                            const core::CancellationToken& token);

// " /ColorSpace <space> /BitsPerComponent <bits> /Filter /FlateDecode
// /DecodeParms << /Predictor 15 /Colors <colours> /BitsPerComponent <bits>
// /Columns <columns> >>".
std::string BuildPngPredictorDictionarySuffix(std::string_view colorSpace, std::int32_t colors,
                                              std::int32_t bits, std::int32_t columns);

// The stream as the file version can carry it: PDF 1.4 takes no 16-bit
// samples, so they become (v + 128) / 257, in the image and its soft mask.
// A reduction that fails is a NotSupportedError (the picture was admitted).
PdfImageStream PrepareImageStreamForVersion(const PdfImageStream& stream, PdfFileVersion version,
                                            const core::CancellationToken& token);

}  // namespace marlune::pdf::PdfWriter
