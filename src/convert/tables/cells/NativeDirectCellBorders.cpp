/*
 * Turns the table's uniform border into borders per cell and lays the cells' own declared sides
 * over them. The uniform border is spread first, because a cell with an entry in the border map no
 * longer takes the uniform one: declaring one side would otherwise lose the other three. All work
 * is done on a copy of the style's border map, which is stored back at the end.
 */
#include "convert/tables/cells/NativeDirectCellBorders.h"

#include "convert/NativeColor.h"
#include "convert/paragraphs/NativeParagraphBorders.h"
#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTableCellBorder.h"

namespace marlune::convert {

namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
using Side = word::WordTableCellBorder::Side;

constexpr Side kSides[] = {
    Side::Top, Side::Right, Side::Bottom, Side::Left, Side::TopLeftToBottomRight, Side::TopRightToBottomLeft};

// The side as drawn, in the colour the cell reports (theme colours
// resolved); null for a side that does not draw.
pdf::PdfCellBorderSidePtr DirectSide(const word::WordTableCellBorder& borders, Side side) {
  // The side is built from the XML element first, then its colour is replaced by the one the cell
  // reports. A reported colour that does not parse leaves the built colour in place.
  pdf::PdfCellBorderSidePtr made = CreateNativeCellBorderSide(borders.SideElement(side));
  if (!made) return nullptr;
  if (const auto color = ParseNativeColor(NormalizeNativeBorderColor(borders.ColorValue(side))))
    made->Color = *color;
  return made;
}

// Writes the side and its show flag together, so that neither is left over from the border
// underneath.
void SetSide(pdf::PdfCellBorder& border, Side side, pdf::PdfCellBorderSidePtr value, bool shown) {
  switch (side) {
    case Side::Top:
      border.Top = std::move(value);
      border.ShowTop = shown;
      return;
    case Side::Right:
      border.Right = std::move(value);
      border.ShowRight = shown;
      return;
    case Side::Bottom:
      border.Bottom = std::move(value);
      border.ShowBottom = shown;
      return;
    case Side::Left:
      border.Left = std::move(value);
      border.ShowLeft = shown;
      return;
    case Side::TopLeftToBottomRight:
      border.DiagonalDown = std::move(value);
      border.ShowDiagonalDown = shown;
      return;
    case Side::TopRightToBottomLeft:
      border.DiagonalUp = std::move(value);
      border.ShowDiagonalUp = shown;
      return;
  }
}

bool Declares(const pdf::PdfCellBorder& border) {
  return border.ShowTop || border.ShowRight || border.ShowBottom || border.ShowLeft ||
         border.ShowDiagonalUp || border.ShowDiagonalDown;
}

}  // namespace

bool HasNativeDirectCellBorder(const word::WordTableCellBorder& borders) {
  for (Side side : kSides) {
    // Only the presence of w:val counts: "nil" is a declaration too, as it hides a side.
    if (ox::Attribute(borders.SideElement(side), w::val)) return true;
  }
  return false;
}

void MaterializeNativeTableBorderGrid(pdf::PdfTableStyle& style, const NativeTableLayout& layout,
                                      pdf::PdfTableCellBorderMap& borders) {
  // Changes the style's uniform border but only the given map, so the caller has to store the map
  // back into the style or the spread borders are lost.
  if (!style.BorderColor || style.BorderWidth().Emu() <= 0) return;
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      // Only the origin cell of a merged area gets an entry.
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      auto candidate = std::make_shared<pdf::PdfCellBorder>();
      candidate->SetColor(style.BorderColor);
      candidate->SetWidth(style.BorderWidth());
      const auto found = borders.find({cell.Row, cell.Column});
      if (found != borders.end() && found->second) {
        const pdf::PdfCellBorder& existing = *found->second;
        // Two kinds of existing border are kept as they are: one with its own colour and width,
        // and one that shows no side at all, which would otherwise get the grid back. Any other is
        // laid over the uniform border: if it shows just its top, that top wins and the uniform
        // border supplies the rest.
        if ((existing.Color() && existing.Width().Emu() > 0) || !Declares(existing)) {
          candidate = existing.Clone();
        } else {
          candidate = MergeNativeCellBorder(candidate, existing);
        }
      }
      borders[{cell.Row, cell.Column}] = std::move(candidate);
    }
  }
  // The cells carry the border now, so the uniform one goes. A second call then returns at the
  // first test.
  style.BorderColor.reset();
  style.SetBorderWidth(core::OfficeLength(0));
}

void MaterializeNativeTableBorderGrid(pdf::PdfTableStyle& style, const NativeTableLayout& layout) {
  pdf::PdfTableCellBorderMap borders = style.CellBorders();
  MaterializeNativeTableBorderGrid(style, layout, borders);
  style.SetCellBorders(borders);
}

void ApplyNativeDirectCellBorders(pdf::PdfTableStyle& style, const NativeTableLayout& layout,
                                  const NativeDirectCellBorders& direct) {
  if (direct.empty()) return;
  pdf::PdfTableCellBorderMap borders = style.CellBorders();
  MaterializeNativeTableBorderGrid(style, layout, borders);
  for (const auto& [key, facade] : direct) {
    pdf::PdfCellBorderPtr border;
    if (const auto found = borders.find(key); found != borders.end() && found->second) {
      // Cloned because the style's map may hold the same border object; only the copy is changed.
      border = found->second->Clone();
    } else {
      border = std::make_shared<pdf::PdfCellBorder>();
      // Without an entry underneath, the border starts with nothing drawn, so sides the cell does
      // not declare stay empty.
      border->SetColor(std::nullopt);
      border->SetWidth(core::OfficeLength(0));
      border->ShowTop = border->ShowRight = border->ShowBottom = border->ShowLeft = false;
    }
    for (Side side : kSides) {
      const pugi::xml_node element = facade->SideElement(side);
      // An undeclared side keeps what lies underneath. On a full grid, a cell with top "nil" and a
      // double left loses its top, gets the double left and keeps the grid at right and bottom.
      if (!ox::Attribute(element, w::val)) continue;
      const bool draws = IsNativeVisibleBorderEdge(element);
      pdf::PdfCellBorderSidePtr made = DirectSide(*facade, side);
      const bool diagonal = side == Side::TopLeftToBottomRight || side == Side::TopRightToBottomLeft;
      // A declared outer side that does not draw gets an explicit hidden side; a diagonal is
      // simply left null.
      if (!made && !diagonal) made = NativeHiddenCellBorderSide();
      SetSide(*border, side, std::move(made), draws);
    }
    borders[key] = std::move(border);
  }
  style.SetCellBorders(borders);
}

}  // namespace marlune::convert
