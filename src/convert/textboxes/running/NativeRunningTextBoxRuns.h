#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "pdf/model/text/PdfParagraph.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;
struct NativeDocumentDefaults;

// The PDF runs the paragraph content builder makes of the given runs,
// outside any document: their styles, casing, fields and breaks, without
// the breaks and empty runs that end them.
pdf::PdfRunList CreateNativeRunningTextBoxRuns(const word::WordParagraph& paragraph,
                                               const std::vector<word::WordParagraph>& runs,
                                               std::u16string_view text,
                                               const NativeDocumentDefaults& defaults,
                                               const NativeFontMap* fontMap);

// The runs set side by side on one line (points), empty runs and line
// breaks left out; none without the font map's PDF options or when a run
// cannot be measured.
std::optional<double> MeasureNativeRunningTextWidth(const pdf::PdfRunList& runs,
                                                    const NativeFontMap* fontMap);

}  // namespace marlune::convert
