#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "core/text/shaping/PdfOpenTypeFontInfo.h"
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

// The script checks, then what the program's layout tables say the glyph by
// glyph output leaves out: substitutions outside the Latin default features
// that reach the text's glyphs, Latin ligatures the font advertises, mark
// positioning for its marks and joiners. Null settings are the defaults. The
// same program (TrueType or OpenType/CFF) answers with the same, once-read
// layout information.
std::vector<PdfTextShapingDiagnostic> AnalyzeAdvancedTextLayout(
    std::u16string_view text, const core::fonts::PdfTrueTypeFontProgram& program,
    const core::text::OfficeTextFeatureSettings* settings, std::int32_t indexOffset,
    const std::string& source);

// The program's layout information, read once per font buffer while the
// buffer lives; none for a font that cannot be inspected.
std::shared_ptr<const core::text::PdfOpenTypeFontInfo> GetLayoutInfo(
    const core::fonts::PdfTrueTypeFontProgram& program);

}  // namespace marlune::pdf::PdfTextDiagnostics
