#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/writer/images/PdfImageStream.h"

namespace marlune::pdf::PdfWriter::PdfImageXObjectDictionaryBuilder {

// "<< /Type /XObject /Subtype /Image /Width w /Height h", the suffix with
// its device space replaced by the ICC profile's reference, " /SMask n 0 R"
// with a soft mask, " /Length n >>". Argument errors for a stream that is not
// writable (no data, blank suffix, a size not above 0); an
// InvalidOperationError for a profile without its object.
std::string BuildStreamDictionary(const PdfImageStream& image, std::optional<std::int32_t> iccObject,
                                  std::optional<std::int32_t> softMaskObject);
// Every occurrence of the alternate device space replaced by
// "[/ICCBased n 0 R]" when the stream has a profile.
std::string ResolveDictionarySuffix(const PdfImageStream& image, std::optional<std::int32_t> iccObject);
void ValidateImageStream(const PdfImageStream& image);

// "/DeviceGray", "/DeviceCMYK" or "/DeviceRGB" by the profile's components.
std::string_view GetImageIccAlternate(const PdfImageStream& image) noexcept;
// "<< /N n /Alternate <space> /Length l >>".
std::string BuildImageIccDictionary(const PdfImageStream& image);

}  // namespace marlune::pdf::PdfWriter::PdfImageXObjectDictionaryBuilder
