/*
 * Computes how far the strokes of a cell side lie from its grid line, and the frame left inside
 * the border.
 */
#include "pdf/layout/graphics/borders/CellBorderGeometry.h"

#include <algorithm>

namespace marlune::pdf {

namespace {

// A side 0.25 wide gets the minimum gap of 1, one 2 wide gets 4.
double PairGap(const PdfCellBorderSide& side) noexcept {
  return std::max(1.0, 2 * side.Width().ToPoints());
}

bool IsRenderablePair(const PdfCellBorderSide* side) noexcept {
  return IsRenderableCellBorderSide(side) && side->IsDouble();
}

double HalfWidthOf(const PdfCellBorder& border, PdfCellBorderEdge edge) {
  const PdfCellBorderSide* side = border.ShownSide(edge);
  return IsRenderableCellBorderSide(side) ? side->Width().ToPoints() / 2 : 0;
}

}  // namespace

bool IsRenderableCellBorderSide(const PdfCellBorderSide* side) noexcept {
  return side != nullptr && side->IsRenderable();
}

double GetCellBorderPairOutset(const PdfCellBorderSide* side) noexcept {
  return IsRenderablePair(side) && side->ExtendsOutward ? PairGap(*side) / 2 : 0;
}

double GetCellBorderPairInset(const PdfCellBorderSide* side) noexcept {
  // Outset and inset add up to the gap: for a width of 2 they are 2 and 2 when the pair extends
  // outward, else 0 and 4.
  return IsRenderablePair(side) ? PairGap(*side) - GetCellBorderPairOutset(side) : 0;
}

PdfPaintBox InsetCellBorderToFrame(const PdfCellBorder& border, const PdfPaintBox& frame) {
  const double top = HalfWidthOf(border, PdfCellBorderEdge::Top);
  const double right = HalfWidthOf(border, PdfCellBorderEdge::Right);
  const double bottom = HalfWidthOf(border, PdfCellBorderEdge::Bottom);
  const double left = HalfWidthOf(border, PdfCellBorderEdge::Left);
  // Y is the bottom edge, so InsetTop lowers only the height: 20 less two halves of 1 and an
  // InsetTop of 3 leaves 16.
  return {frame.X + left, frame.Y + bottom, std::max(0.0, frame.Width - left - right),
          std::max(0.0, frame.Height - top - border.InsetTop - bottom)};
}

}  // namespace marlune::pdf
