#pragma once

#include <cstdint>

#include "convert/tables/styles/NativeTableStyleDefaults.h"

namespace marlune::pdf {
class PdfTableStyle;
}

namespace marlune::convert {

struct NativeTableLayout;

// Whether a merge starting above the boundary row reaches below it.
bool HasNativeCellSpanningRowBoundary(const NativeTableLayout& layout, std::int32_t boundary);

// The text colour and size of a first-row or last-row format for the header
// or footer rows. The PDF rows never embolden on their own: declared bold
// reaches the text through each cell's run style.
void ApplyNativeHeaderConditionalStyle(pdf::PdfTableStyle& style,
                                       const NativeTableConditionalStyleDefaults& format);
void ApplyNativeFooterConditionalStyle(pdf::PdfTableStyle& style,
                                       const NativeTableConditionalStyleDefaults& format);

// The first-row format over the header rows when the look turns it on.
void ApplyNativeFirstRowConditionalStyle(std::int32_t look, pdf::PdfTableStyle& style,
                                         const NativeTableStyleDefaults& defaults);
// The last-row format over the last row when the look turns it on and a
// body row exists; the row is a footer row unless a merge crosses into it.
void ApplyNativeLastRowConditionalStyle(std::int32_t look, pdf::PdfTableStyle& style,
                                        const NativeTableStyleDefaults& defaults,
                                        const NativeTableLayout& layout);

// The header fill as per-cell fills of the first rows, under existing ones.
void ProjectNativeHeaderFillToCells(pdf::PdfTableStyle& style, const NativeTableLayout& layout,
                                    std::int32_t rows);

// No header rows when a merge crosses their boundary; their fill stays on
// their cells.
void SuppressNativeTableRoleBoundariesCrossedByRowSpans(pdf::PdfTableStyle& style,
                                                        const NativeTableLayout& layout);

// Every fill as a per-cell fill: the Word cell's shading first, then an
// explicit cell fill, the body column fill and the row's role fill.
void ApplyNativeTableCellBackgrounds(const NativeTableLayout& layout, pdf::PdfTableStyle& style);

}  // namespace marlune::convert
