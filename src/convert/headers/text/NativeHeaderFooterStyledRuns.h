#pragma once

#include <string_view>

#include "convert/styles/NativeRunTextStyle.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::convert {

// A zone run of the text in the style (tabs as spaces: zone runs hold no
// tabs), its spacing applied and starting the offset (points) into its line.
pdf::PdfTextRunPtr CreateNativeHeaderFooterStyledTextRun(std::u16string_view text,
                                                         const NativeResolvedTextStyle& style, double offset);

// The run's formatting, spacing, features and offset with another text,
// tabs as spaces.
pdf::PdfTextRunPtr CloneNativeHeaderFooterTextRun(const pdf::PdfTextRun& run, std::u16string_view text);

}  // namespace marlune::convert
