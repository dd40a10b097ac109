/*
 * Works out the paddings and border insets of table cells and changes them row by row. Lookups go
 * from the cell's own entry to the table's value, and a cell border entry replaces the uniform
 * border even where it hides a side. Row margin changes are collected in an edits object, which
 * starts from the style's maps and is stored back once the rows are done; until then the style is
 * only read.
 */
#include "convert/tables/cells/NativeTableCellInsets.h"

#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::convert {

namespace {

using Edge = pdf::PdfCellBorderEdge;

core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

}  // namespace

// Only edges the overlay shows are taken over; the others stay as in the existing border. The
// overlay's common colour and width are not copied, so a shown edge without its own side is drawn
// with those of the merged border.
pdf::PdfCellBorderPtr MergeNativeCellBorder(const pdf::PdfCellBorderPtr& existing,
                                            const pdf::PdfCellBorder& overlay) {
  pdf::PdfCellBorderPtr merged = existing ? existing->Clone() : std::make_shared<pdf::PdfCellBorder>();
  if (!existing) {
    // With nothing underneath, the result starts without drawn edges and shows just what the
    // overlay brings.
    merged->SetWidth(core::OfficeLength(0));
    merged->SetColor(std::nullopt);
    merged->ShowTop = merged->ShowRight = merged->ShowBottom = merged->ShowLeft = false;
  }
  for (Edge edge : {Edge::Top, Edge::Right, Edge::Bottom, Edge::Left}) {
    if (!overlay.Shows(edge)) continue;
    NativeCellBorderShowAt(*merged, edge) = true;
    const pdf::PdfCellBorderSidePtr& side = overlay.OwnSide(edge);
    NativeCellBorderSideAt(*merged, edge) = side ? side->Clone() : nullptr;
  }
  return merged;
}

// Null means the edge is not drawn. A shown edge without its own side is built from the border's
// common colour, width and styles. The result is a fresh object either way, so the caller may
// change it.
pdf::PdfCellBorderSidePtr GetNativeFrameSide(const pdf::PdfCellBorder& border, Edge edge) {
  if (!border.Shows(edge)) return nullptr;
  if (const pdf::PdfCellBorderSidePtr& own = border.OwnSide(edge)) return own->Clone();
  auto side = std::make_shared<pdf::PdfCellBorderSide>();
  side->Color = border.Color();
  side->SetWidth(border.Width());
  side->DashStyle = border.DashStyle();
  side->LineStyle = border.LineStyle();
  return side;
}

// Tries the cell's own side, then the table's left or right padding, then its common horizontal
// padding. A cell that sets only its left padding thus still gets its right one from the table.
double GetNativeTableCellHorizontalMargin(const pdf::PdfTableStyle& style, std::int32_t row,
                                          std::int32_t column, bool right) {
  if (const auto found = style.CellPaddings().find({row, column});
      found != style.CellPaddings().end() && found->second) {
    const auto& side = right ? found->second->Right() : found->second->Left();
    if (side) return side->ToPoints();
  }
  const auto& table = right ? style.CellPaddingRight() : style.CellPaddingLeft();
  return (table ? *table : style.CellPaddingX()).ToPoints();
}

double GetNativeTableCellBorderInset(const pdf::PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                     bool right) {
  if (const auto found = style.CellBorders().find({row, column});
      found != style.CellBorders().end() && found->second) {
    const auto side = GetNativeFrameSide(*found->second, right ? Edge::Right : Edge::Left);
    // Half the painted thickness reaches into the cell, the line being centred on the cell's edge:
    // a side painted 1 point thick gives 0.5.
    return side ? side->PaintThickness() / 2 : 0.0;
  }
  return style.BorderColor ? style.BorderWidth().ToPoints() / 2 : 0.0;
}

NativeTableCellMapEdits::NativeTableCellMapEdits(const pdf::PdfTableStyle& style)
    : Paddings(style.CellPaddings()), Borders(style.CellBorders()) {}

void NativeTableCellMapEdits::StoreInto(pdf::PdfTableStyle& style) const {
  // Untouched maps are not written, so a pass that changed nothing leaves the style as it was.
  if (PaddingsChanged) style.SetCellPaddings(Paddings);
  if (BordersChanged) style.SetCellBorders(Borders);
}

void ApplyNativeRowVerticalMargins(const NativeTableLayout& layout, const pdf::PdfTableStyle& style,
                                   std::int32_t row, double top, double bottom,
                                   NativeTableCellMapEdits& edits) {
  // A row outside the layout is ignored.
  if (row < 0 || row >= layout.RowCount()) return;
  const bool framed = style.BorderFrame && style.BorderFrame->Border;
  for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(row)]) {
    if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
    const pdf::PdfTableCellKey key{row, cell.Column};
    const auto existing = edits.Paddings.find(key);
    const pdf::PdfCellPadding* own = existing != edits.Paddings.end() ? existing->second.get() : nullptr;
    // Read from the edits, not from the style's map, so that a margin set by an earlier call on
    // the same edits counts as the current one.
    const double currentTop =
        (own && own->Top() ? *own->Top() : style.CellPaddingTop().value_or(style.CellPaddingY())).ToPoints();
    const double currentBottom =
        (own && own->Bottom() ? *own->Bottom() : style.CellPaddingBottom().value_or(style.CellPaddingY()))
            .ToPoints();
    // An inset border must not move with the larger padding, so it gets the difference as its top
    // inset: a top growing from 5 to 8 points gives 3. This has to be computed before the padding
    // is replaced.
    if (top > currentTop && framed) {
      if (const auto border = edits.Borders.find(key);
          border != edits.Borders.end() && border->second->InsetIntoCell) {
        auto moved = border->second->Clone();
        moved->InsetTop = top - currentTop;
        border->second = std::move(moved);
        edits.BordersChanged = true;
      }
    }
    // One larger margin is enough to write both, so top and bottom are the row's full values and
    // not increments. With 5 and 5 in force, 8 and 5 sets both.
    if (top > currentTop || bottom > currentBottom) {
      auto padding = std::make_shared<pdf::PdfCellPadding>();
      // The new entry replaces the old one, so the cell's own left and right are carried over.
      // Without an old entry they stay unset and the table's values apply.
      if (own) {
        padding->SetLeft(own->Left());
        padding->SetRight(own->Right());
      }
      padding->SetBottom(Points(bottom));
      padding->SetTop(Points(top));
      edits.Paddings.insert_or_assign(key, std::move(padding));
      edits.PaddingsChanged = true;
    }
  }
}

}  // namespace marlune::convert
