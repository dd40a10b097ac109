#pragma once

#include <cstdint>
#include <string>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageInfo.h"
#include "pdf/writer/images/PageImage.h"
#include "pdf/writer/images/PdfImageStream.h"

namespace marlune::pdf::PdfWriter {

// The first frame header of a JPEG: its marker, sample precision and
// component count; false when no frame header precedes the scan.
bool TryGetJpegFrameMetadata(core::images::ByteSpan bytes, std::int32_t& components,
                             std::int32_t& frameMarker, std::int32_t& precision,
                             const core::CancellationToken& token);

// A JPEG passed through as DCT data with its ICC profile; a profile that
// cannot be attached is a NotSupportedError with the attachment's message.
PdfImageStream CreatePreparedJpegStream(const core::images::ImageBytes& bytes,
                                        const core::images::OfficeImageInfo& info,
                                        const core::CancellationToken& token, std::int32_t components);

// The stream of a placed picture: a copy of its prepared stream, else one
// built from the bytes (PNG data, or anything else as JPEG data at the
// placed size when it has no pixel size of its own).
bool TryBuildImageStream(const PageImage& image, PdfImageStream& stream, std::string& error);
bool TryBuildImageStream(const core::images::ImageBytes& bytes, const core::images::OfficeImageInfo& info,
                         PdfImageStream& stream, std::string& error, const core::CancellationToken& token,
                         double placedWidth, double placedHeight);

}  // namespace marlune::pdf::PdfWriter
