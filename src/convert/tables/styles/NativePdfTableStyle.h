#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::word {
class WordTable;
class WordTableCell;
}  // namespace marlune::word

namespace marlune::convert {

class NativeFontMap;
struct NativeTableLayout;

// A style that draws nothing Word does not: no border, no role fills, no
// bold header or footer rows, and padding that yields to narrow cells.
std::shared_ptr<pdf::PdfTableStyle> CreateNativeDefaultTableStyle();

// The neutral style for a table that names a table style other than the
// normal one; null otherwise.
std::shared_ptr<pdf::PdfTableStyle> ResolveNativeWordTableStyle(const word::WordTable& table);

// The line height the table style gives its paragraphs, as a multiple of the
// font size; none when it gives none.
std::optional<double> ResolveNativeTableStyleParagraphLineHeight(const NativeTableStyleDefaults& defaults,
                                                                 double fontSize,
                                                                 const std::optional<std::string>& bodyFamily,
                                                                 const NativeFontMap* fontMap);

// The table's description, else its caption, as the table's alternative text.
void ApplyNativeTableAccessibilityText(const word::WordTable& table, pdf::PdfTableStyle& style);

// The cell's own w:vAlign, else a non-top alignment of its style; none
// leaves the cell to the table's default.
std::optional<pdf::PdfCellVerticalAlign> ResolveNativeTableCellVerticalAlignment(
    const word::WordTableCell& cell, const NativeTableStyleDefaults& cellDefaults);

// The PDF style of a Word table: the neutral start, the base font and line
// height, header rows, alternative text, borders, default cell margins, the
// first- and last-row formats, the formats' cell borders and margins, widths, the border model, row options
// and last the cell fills; each step may override the one before.
std::shared_ptr<pdf::PdfTableStyle> CreateNativeTableStyle(word::WordTable& table,
                                                           std::optional<double> availableWidth,
                                                           const NativeDocumentDefaults& documentDefaults,
                                                           const NativeTableStyleDefaults& defaults,
                                                           const NativeTableLayout& layout,
                                                           const NativeFontMap* fontMap);

}  // namespace marlune::convert
