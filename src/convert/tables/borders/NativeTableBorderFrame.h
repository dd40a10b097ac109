#pragma once

#include <cstdint>

namespace marlune::pdf {
class PdfTableStyle;
}
namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

struct NativeTableLayout;
struct NativeTableStyleDefaults;

// Word draws the cells of a table apart, each with a border of its own,
// when the style spaces them, when the table's own w:tblCellSpacing is of
// type "dxa" (even 0), or when its style says so.
bool UsesNativeSeparateTableCellBorders(const word::WordTable& table, const pdf::PdfTableStyle& style,
                                        const NativeTableStyleDefaults& defaults);

// The largest top or bottom margin of the row's cells (their own padding,
// else the table's); 0 for a row without cells.
double GetNativeTableRowMargin(const NativeTableLayout& layout, const pdf::PdfTableStyle& style, bool top,
                               std::int32_t row);

// The rows of a framed table: each row's largest margins given to its
// cells, and its w:trHeight grown by the frame and the margins (exact rows
// less the spacing). frameTop is the painted thickness of the frame's top
// side, spacing Word's cell spacing (half the gap between cells).
void ApplyNativeFramedRowHeights(word::WordTable& table, const NativeTableLayout& layout, double frameTop,
                                 double spacing, pdf::PdfTableStyle& style);

// The outer frame of an in-flow table whose cells stand apart: the
// w:tblBorders sides around cells that each draw their whole border inside
// them, the gap between cells (twice Word's value), the table's shading
// behind, and the rows grown for it. Nothing for other tables.
void ApplyNativeTableBorderFrame(word::WordTable& table, const NativeTableLayout& layout,
                                 const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style);

// In a framed table without spacing, the outer cells' margins make room for
// the frame's sides and every cell's margin yields to its own side border.
void ApplyNativeZeroSpacingCellMargins(const NativeTableLayout& layout, pdf::PdfTableStyle& style);

}  // namespace marlune::convert
