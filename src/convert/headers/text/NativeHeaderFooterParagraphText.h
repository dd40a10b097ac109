#pragma once

#include <optional>
#include <string>

#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/headers/text/NativeHeaderFooterTextSources.h"
#include "core/CancellationToken.h"

namespace marlune::word {
class WordHeaderFooter;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

struct NativeDocumentDefaults;

// A header or footer story as zone text: each paragraph in the zone of its
// justification, table cells in the left, centre and right zones by their
// place in the row, tabs as spaces, page fields as page tokens, list
// paragraphs behind their markers. None for a null story and for a story
// without visible text. Text boxes nested more than 16 deep are an
// InvalidDataError.
std::optional<NativeHeaderFooterText> GetNativeHeaderFooterText(const word::WordHeaderFooter* story,
                                                                const NativeHeaderFooterTextSources& sources,
                                                                const core::CancellationToken& token);

// What one header or footer paragraph shows (the text of its text box when
// it holds one), with page tokens and their style when it holds page
// fields.
std::u16string GetNativeHeaderFooterParagraphText(const word::WordParagraph& paragraph,
                                                  const NativeHeaderFooterTextSources& sources,
                                                  std::optional<pdf::PdfPageNumberStyle>& style);

// Appends the paragraph's line to the fixed zone, else to the zone of its
// justification: a list paragraph behind its marker run (or at its indent),
// a paragraph with spacing in its own style as one styled run; a blank line
// only to a fixed zone.
void AddNativeHeaderFooterResolvedParagraphText(
    NativeHeaderFooterText& text, const word::WordParagraph& paragraph, std::u16string_view line,
    std::optional<pdf::PdfPageNumberStyle> style, std::optional<NativeHeaderFooterZone> fixedZone,
    const NativeHeaderFooterReplacements* replacements, const NativeHeaderFooterTextSources& sources);

// InvalidDataError for a text-box depth of 16 or more.
void EnsureNativeHeaderFooterTextBoxDepth(int depth);

}  // namespace marlune::convert
