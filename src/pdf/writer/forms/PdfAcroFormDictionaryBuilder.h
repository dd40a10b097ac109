#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/forms/PdfFormFieldTextAlignment.h"

namespace marlune::pdf::PdfAcroFormDictionaryBuilder {

// A name and object number of an appearance's font resource.
struct FontResource {
  std::string Name;
  std::int32_t ObjectId = 0;
};

// Form numbers: at most three decimals, invariant.
std::string Format(double value);
void AppendFormat(std::string& out, double value);
// The three normalised RGB components ("0 0 0", "0.75 0.75 0.75").
std::string FormatColor(const core::OfficeColor& color);

// Left 0, Center 1, Right 2; other values are an ArgumentOutOfRangeError.
std::int32_t ToQuadding(PdfFormFieldTextAlignment alignment);

// The form's one AcroForm dictionary: the top-level fields in the order
// they were written, the Helvetica resource every default appearance names,
// and viewers told that every widget carries its own appearance.
std::string BuildAcroFormDictionary(const std::vector<std::int32_t>& fieldObjectIds,
                                    std::int32_t helveticaFontId,
                                    std::optional<PdfFormFieldTextAlignment> defaultTextAlignment);

// Form XObject dictionaries of appearance streams; the length is the
// uncompressed byte count (the object store compresses form streams). The
// box is the unturned one; a widget turned by 90 or 270 degrees gets a form
// matrix that turns its content as much.
std::string BuildTextFieldAppearanceStreamDictionary(const std::vector<FontResource>& fontResources,
                                                     std::int64_t contentLength, double width, double height,
                                                     std::int32_t rotation = 0);
std::string BuildCheckBoxAppearanceStreamDictionary(std::int64_t contentLength, double width, double height,
                                                    std::int32_t rotation = 0);

}  // namespace marlune::pdf::PdfAcroFormDictionaryBuilder
