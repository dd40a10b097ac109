#pragma once

#include "pdf/layout/graphics/shapes/PaintGeometry.h"
#include "pdf/model/tables/PdfCellBorder.h"

namespace marlune::pdf {

// Where the strokes of a cell side lie. A double side of width w is two
// strokes of width w whose centre lines are max(1, 2w) apart: the outer one
// on the grid line moved outward by the outset, the inner one on the grid
// line moved inward by the inset. A pair that extends outward straddles the
// grid line; any other keeps its outer stroke on the line.

// Present, coloured and wider than 0.
bool IsRenderableCellBorderSide(const PdfCellBorderSide* side) noexcept;
// max(1, 2w) / 2 for a renderable double side that extends outward, else 0.
double GetCellBorderPairOutset(const PdfCellBorderSide* side) noexcept;
// max(1, 2w) less the outset for a renderable double side, else 0.
double GetCellBorderPairInset(const PdfCellBorderSide* side) noexcept;

// The cell frame shrunk to the inside of the border: every shown renderable
// side (own or uniform) takes half its width, and the top also the border's
// InsetTop; the width and height do not go below 0.
PdfPaintBox InsetCellBorderToFrame(const PdfCellBorder& border, const PdfPaintBox& frame);

}  // namespace marlune::pdf
