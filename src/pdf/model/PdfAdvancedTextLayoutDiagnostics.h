#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"

namespace marlune::pdf::PdfTextDiagnostics {

// What the scripts of a text alone say the output may write in a
// simplified form: right-to-left scalars, scripts with contextual shaping,
// combining marks and joiners, scripts that need dictionary line breaking.
// At most one finding per code, at the first scalar that gives it; indexes
// count from indexOffset. Scalars below U+0300 are passed over.
std::vector<PdfTextShapingDiagnostic> AnalyzeAdvancedTextLayout(std::u16string_view text,
                                                                const std::string& source,
                                                                std::int32_t indexOffset = 0);

}  // namespace marlune::pdf::PdfTextDiagnostics
