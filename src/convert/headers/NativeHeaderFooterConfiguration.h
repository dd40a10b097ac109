#pragma once

#include <optional>

#include "convert/headers/text/NativeHeaderFooterText.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::pdf {
class PdfPageBuilder;
}

namespace marlune::convert {

class NativeFontMap;
class NativeHeaderFooterTextCache;
class NativeRunningStoryDecisions;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// The section's headers and footers as text zones of its page group: each
// variant's text (a first-page or even-page variant without a story of its
// own shows nothing), its pictures, one font, family, colour and size per
// side where the runs agree, and the page-number style of its page fields.
// The header moves down by a positive expansion; with the export options'
// footer page numbers a footer without a page number of its own gets the
// page-number format in its right zone. Sides that go running keep their
// zones as the running stories' text fallback.
void ConfigureNativeHeaderFooter(pdf::PdfPageBuilder& page, const word::WordSection& section,
                                 WordPdfExportOptions* options, double headerExpansion,
                                 const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                 NativeHeaderFooterTextCache& texts, NativeRunningStoryDecisions& decisions);

// The header offset (points): the export options' PDF options', else 18,
// plus the expansion.
double GetNativeHeaderOffset(const WordPdfExportOptions* options, double expansion);
// The footer offset (points): the export options' PDF options', else 20.
double GetNativeFooterOffset(const WordPdfExportOptions* options);

// The text with the format appended to its right zone, unless the switch is
// off or the text already shows a page number; a missing text becomes one
// holding only the format.
std::optional<NativeHeaderFooterText> WithNativeFooterPageNumber(
    const std::optional<NativeHeaderFooterText>& text, bool enabled, std::u16string_view format);

}  // namespace marlune::convert
