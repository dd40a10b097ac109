#pragma once

#include <cstdint>
#include <string>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageFormat.h"
#include "pdf/writer/images/PdfImageStream.h"

namespace marlune::pdf::PdfWriter {

// Attaches the picture's embedded ICC profile (at most 4 MiB) as the
// stream's colour profile when it is a valid input, display, output or
// colour-space profile of the expected component count connecting through
// XYZ or Lab. True without a profile; false with the fixed message when a
// declared profile cannot be used.
bool TryAttachImageIccProfile(core::images::ByteSpan bytes, core::images::OfficeImageFormat format,
                              PdfImageStream& stream, std::int32_t expectedComponents,
                              const core::CancellationToken& token, std::string& error);

}  // namespace marlune::pdf::PdfWriter
