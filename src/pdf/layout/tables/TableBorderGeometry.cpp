/*
 * Turns the widths and pair insets of a cell's border sides into distances from the grid line into
 * the cell. HasPair is the shared test for a double side: the table border preparation splits
 * sides by it and raises paddings by the distances.
 */
#include "pdf/layout/tables/TableBorderGeometry.h"

#include "pdf/layout/graphics/borders/CellBorderGeometry.h"

namespace marlune::pdf {

bool HasPair(bool visible, const PdfCellBorderSide* side) noexcept {
  return visible && side != nullptr && side->IsRenderable() && side->IsDouble();
}

bool HasPairedCellBorder(const PdfCellBorder& border) {
  for (const PdfCellBorderEdge edge : {PdfCellBorderEdge::Top, PdfCellBorderEdge::Right,
                                       PdfCellBorderEdge::Bottom, PdfCellBorderEdge::Left}) {
    if (HasPair(border.Shows(edge), border.ShownSide(edge))) return true;
  }
  return false;
}

double GetTablePairedBorderClearance(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                     PdfCellBorderEdge side) {
  const auto found = style.CellBorders().find({row, column});
  // The lookup is by exact slot; without an entry there is no double side of the cell's own to
  // clear.
  if (found == style.CellBorders().end()) return 0;
  const PdfCellBorderSide* effective = found->second->ShownSide(side);
  if (!HasPair(true, effective)) return 0;
  return effective->Width().ToPoints() / 2 + GetCellBorderPairInset(effective);
}

double GetOwnTableCellVerticalBorderInset(const PdfTableStyle& style, const PdfCellBorder* border,
                                          PdfCellBorderEdge side) {
  // The table's plain border straddles the line, so a 0.5 pt border takes 0.25 pt here.
  if (border == nullptr) return style.BorderColor ? style.BorderWidth().ToPoints() / 2 : 0;
  const PdfCellBorderSide* effective = border->ShownSide(side);
  if (effective == nullptr || !effective->IsRenderable()) return 0;
  if (border->InsetIntoCell) return effective->PaintThickness();
  return effective->Width().ToPoints() / 2 + GetCellBorderPairInset(effective);
}

}  // namespace marlune::pdf
