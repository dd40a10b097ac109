#pragma once

#include <cstdint>

#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// How far the ink of a cell's own double sides reaches into the cell
// (points); the pair distances are the border painter's.

// Shown, painting and double.
bool HasPair(bool visible, const PdfCellBorderSide* side) noexcept;
// Any of the four sides (own or uniform) has a pair.
bool HasPairedCellBorder(const PdfCellBorder& border);

// The distance from the grid line to the inner edge of the cell's own double
// border on that side (w / 2 + pair inset), else 0; the cell's padding is
// never less.
double GetTablePairedBorderClearance(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                     PdfCellBorderEdge side);
// How far the cell's own top or bottom border reaches into it: without a
// border of its own half the table's border width (when it has a colour);
// an inset side its paint thickness, any other w / 2 plus the pair inset.
double GetOwnTableCellVerticalBorderInset(const PdfTableStyle& style, const PdfCellBorder* border,
                                          PdfCellBorderEdge side);

}  // namespace marlune::pdf
