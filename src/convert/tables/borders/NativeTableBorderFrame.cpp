/*
 * Turns a table with separate cell borders into one outer frame around cells that draw their
 * borders inside themselves. ApplyNativeTableBorderFrame does the conversion: it builds the frame
 * from the table's borders, gives the cells inset borders, reworks spacing and width, and ends
 * with the row heights, which read those cell borders. ApplyNativeZeroSpacingCellMargins works on
 * the frame this leaves in the style, and does nothing without one. Steps overwrite style values
 * that others read, so their order is part of the result.
 */
#include "convert/tables/borders/NativeTableBorderFrame.h"

#include <algorithm>

#include "convert/NativeColor.h"
#include "convert/tables/borders/NativeTableBorders.h"
#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/cells/NativeDirectCellBorders.h"
#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableMeasures.h"
#include "convert/tables/layout/NativeTableRowMargins.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableBorderFrame.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

using Edge = pdf::PdfCellBorderEdge;

core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

double Thickness(const pdf::PdfCellBorderSidePtr& side) {
  return side ? side->PaintThickness() : 0.0;
}

// The frame's side, painted or not, from the w:tblBorders edge.
void SetFrameSide(pdf::PdfCellBorder& frame, Edge edge, pugi::xml_node element) {
  const bool shown = IsNativeVisibleBorderEdge(element);
  pdf::PdfCellBorderSidePtr side = CreateNativeCellBorderSide(element);
  switch (edge) {
    case Edge::Top:
      frame.Top = std::move(side);
      frame.ShowTop = shown;
      return;
    case Edge::Right:
      frame.Right = std::move(side);
      frame.ShowRight = shown;
      return;
    case Edge::Bottom:
      frame.Bottom = std::move(side);
      frame.ShowBottom = shown;
      return;
    default:
      frame.Left = std::move(side);
      frame.ShowLeft = shown;
      return;
  }
}

pdf::PdfCellBorderPtr CreateFrameBorder(pugi::xml_node borders) {
  auto frame = std::make_shared<pdf::PdfCellBorder>();
  frame->SetWidth(core::OfficeLength(0));
  frame->SetColor(std::nullopt);
  SetFrameSide(*frame, Edge::Top, GetNativeBorderEdge(borders, NativeBorderEdge::Top));
  SetFrameSide(*frame, Edge::Right, GetNativeBorderEdge(borders, NativeBorderEdge::Right));
  SetFrameSide(*frame, Edge::Bottom, GetNativeBorderEdge(borders, NativeBorderEdge::Bottom));
  SetFrameSide(*frame, Edge::Left, GetNativeBorderEdge(borders, NativeBorderEdge::Left));
  return frame;
}

// Every per-cell border drawn whole inside its cell.
void InsetCellBorders(pdf::PdfTableStyle& style) {
  // Both the map and its borders are copied before the change, since the borders are shared
  // pointers that other holders may also use.
  pdf::PdfTableCellBorderMap borders = style.CellBorders();
  for (auto& [key, border] : borders) {
    border = border->Clone();
    border->InsetIntoCell = true;
  }
  style.SetCellBorders(borders);
}

// The largest painted thickness of the frame-style top or bottom side among
// the row's cells.
double RowSideThickness(const NativeTableLayout& layout, const pdf::PdfTableStyle& style, std::size_t row,
                        Edge edge) {
  double thickest = 0;
  for (const NativeTableCellPlacement& cell : layout.Rows[row]) {
    const auto found = style.CellBorders().find({cell.Row, cell.Column});
    if (found == style.CellBorders().end()) continue;
    thickest = std::max(thickest, Thickness(GetNativeFrameSide(*found->second, edge)));
  }
  return thickest;
}

std::optional<core::OfficeColor> TableFill(word::WordTable& table) {
  const pugi::xml_node shading = word::WordRunFormatting::ResolveTableShading(table);
  if (!shading) return std::nullopt;
  return ParseNativeColor(word::WordRunFormatting::ResolveShadingFillColorHex(shading, table.Document()));
}

// Lengthens the list with empty entries and never shortens it, so rows can be written by index
// while existing values stay.
std::vector<std::optional<core::OfficeLength>> Padded(std::vector<std::optional<core::OfficeLength>> list,
                                                      std::size_t count) {
  if (list.size() < count) list.resize(count);
  return list;
}

}  // namespace

// Asked in order: a cell spacing above zero in the style settles it; then a spacing the table
// itself gives, which counts only with the type dxa; and last the style default, false when unset.
bool UsesNativeSeparateTableCellBorders(const word::WordTable& table, const pdf::PdfTableStyle& style,
                                        const NativeTableStyleDefaults& defaults) {
  if (style.CellSpacing().Emu() > 0) return true;
  const pugi::xml_node spacing = ox::FirstChild(table.TableProperties(), ox::QName{"w:tblCellSpacing"});
  if (GetNativeTableCellSpacing(spacing)) return ox::Attribute(spacing, w::type) == "dxa";
  return defaults.SeparateCellBorders.value_or(false);
}

// A cell's own padding replaces the fallback even when smaller: with a fallback of 2, cells of 5
// and none give 5, while a lone cell of 1 gives 1. For the top, cells continuing a vertical merge
// are passed over, as the merged cell's top lies in an earlier row; for the bottom they count. A
// row outside the grid gives 0.
double GetNativeTableRowMargin(const NativeTableLayout& layout, const pdf::PdfTableStyle& style, bool top,
                               std::int32_t row) {
  if (row < 0 || row >= layout.RowCount()) return 0;
  const auto& table = top ? style.CellPaddingTop() : style.CellPaddingBottom();
  const double fallback = (table ? *table : style.CellPaddingY()).ToPoints();
  double largest = 0;
  for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(row)]) {
    if (cell.ContinuesHorizontalMerge || (top && cell.ContinuesVerticalMerge)) continue;
    double margin = fallback;
    if (const auto found = style.CellPaddings().find({row, cell.Column});
        found != style.CellPaddings().end() && found->second) {
      const auto& own = top ? found->second->Top() : found->second->Bottom();
      if (own) margin = own->ToPoints();
    }
    largest = std::max(largest, margin);
  }
  return largest;
}

// The spacing passed in is the value from before the doubling. Rows past the shorter of the Word
// and layout lists are left alone; a row without a height rule still has its margins applied but
// keeps the height entries it had.
void ApplyNativeFramedRowHeights(word::WordTable& table, const NativeTableLayout& layout, double frameTop,
                                 double spacing, pdf::PdfTableStyle& style) {
  const std::vector<word::WordTableRow*> wordRows = table.Rows();
  const std::size_t count = std::min(wordRows.size(), layout.Rows.size());
  auto minimums = Padded(style.RowMinHeights(), count);
  auto fixed = Padded(style.FixedRowHeights(), count);
  bool anyMinimum = false;
  bool anyFixed = false;
  // Each row reads only its own cells, which no earlier row has changed.
  NativeTableCellMapEdits edits(style);
  for (std::size_t r = 0; r < count; ++r) {
    const auto row = static_cast<std::int32_t>(r);
    const double top = GetNativeTableRowMargin(layout, style, true, row);
    const double bottom = GetNativeTableRowMargin(layout, style, false, row);
    ApplyNativeRowVerticalMargins(layout, style, row, top, bottom, edits);
    const std::optional<NativeRowHeightRule> height = ReadNativeRowHeightRule(*wordRows[r]);
    if (!height) continue;
    const double h = height->Points;
    const double frameTopSide = RowSideThickness(layout, style, r, Edge::Top);
    const double frameBottomSide = RowSideThickness(layout, style, r, Edge::Bottom);
    if (height->Exact) {
      // With height 20, spacing 1, bottom margin 2 and cell sides of 0.5, a first row under a 1 pt
      // frame top gives 20 - 2 - 0.5 + 2 = 19.5, and a later row 20 - 1 + 0.5 + 2 = 21.5. Negative
      // results become 0.
      const double exact = r == 0 ? h - 2 * spacing - std::max(frameTop - frameTopSide, 0.0) + bottom
                                  : h - spacing + (frameTopSide + frameBottomSide) / 2 + bottom;
      fixed[r] = Points(std::max(0.0, exact));
      anyFixed = true;
    } else {
      // A height of 20 with sides of 0.5 and margins of 2 gives 0.5 + 20 + 0.5 + 2 + 2 = 25.
      minimums[r] = Points(frameTopSide + h + frameBottomSide + top + bottom);
      anyMinimum = true;
    }
  }
  edits.StoreInto(style);
  if (anyFixed) style.SetFixedRowHeights(std::move(fixed));
  if (anyMinimum) {
    style.SetMinRowHeight(core::OfficeLength(0));
    style.SetRowMinHeights(std::move(minimums));
  }
}

void ApplyNativeTableBorderFrame(word::WordTable& table, const NativeTableLayout& layout,
                                 const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style) {
  // Tables outside the inline flow, or with a w:tblpPr of their own, leave here with the style
  // untouched, and so get no BorderFrame.
  if (!UsesNativeSeparateTableCellBorders(table, style, defaults) || !style.InlineFlow ||
      ox::FirstChild(table.TableProperties(), w::tblpPr)) {
    return;
  }
  const pugi::xml_node borders =
      GetNativeEffectiveTableBorders(table.Element(), defaults, table.Document()).Borders;
  pdf::PdfCellBorderPtr frameBorder = CreateFrameBorder(borders);
  // The grid has to become per-cell borders first, because the inset reaches only cells with an
  // entry in the border map.
  MaterializeNativeTableBorderGrid(style, layout);
  InsetCellBorders(style);

  // The old spacing is kept for the width and the row heights, while the style gets twice as much:
  // 1 pt becomes 2.
  const double spacing = style.CellSpacing().ToPoints();
  style.SetCellSpacing(Points(2 * spacing));
  style.ShrinkColumnsProportionally = spacing > 0;
  if (const auto preferred = style.PreferredWidth()) {
    // For 200 pt, an old spacing of 1 and 3 columns: with auto-fit preferences, 200 - 2 * 2 = 196,
    // using the doubled spacing and held above zero; otherwise 200 + 1 * 2 = 202, one old spacing
    // per gap between columns.
    const double width = !style.AutoFitColumnPreferences.empty()
                             ? std::max(0.001, preferred->ToPoints() - 2 * style.CellSpacing().ToPoints())
                             : preferred->ToPoints() + spacing * std::max(layout.ColumnCount() - 1, 0);
    style.SetPreferredWidth(Points(width));
  }
  style.CompressColumnMinimums = style.AutoFitLayout;
  style.CollapseBorders = true;
  style.ClipCellContent = true;
  style.SetPageContinuationSpacingBefore(core::OfficeLength(0));

  double inset = 0;
  if (!layout.Rows.empty()) {
    // The first cell of the first row sets the left inset; when that row holds no cells, its start
    // column stands in. A table without rows keeps 0.
    const std::int32_t first =
        !layout.Rows.front().empty() ? layout.Rows.front().front().Column : layout.GetRowStartColumn(0);
    inset = GetNativeTableCellBorderInset(style, 0, first, false);
  }
  auto frame = std::make_shared<pdf::PdfTableBorderFrame>();
  frame->Padding = style.CellSpacing().ToPoints();
  frame->InsetX = inset;
  frame->BackgroundColor = TableFill(table);
  // Read before the border is moved into the frame, which leaves frameBorder null.
  const double frameTop = Thickness(GetNativeFrameSide(*frameBorder, Edge::Top));
  frame->Border = std::move(frameBorder);
  style.BorderFrame = std::move(frame);
  ApplyNativeFramedRowHeights(table, layout, frameTop, spacing, style);
}

// Needs the frame in place and a cell spacing of exactly zero. Left and right paddings are
// rewritten for origin cells with a border inset or at a framed outer edge; the others keep
// theirs.
void ApplyNativeZeroSpacingCellMargins(const NativeTableLayout& layout, pdf::PdfTableStyle& style) {
  if (!style.BorderFrame || !style.BorderFrame->Border || style.CellSpacing().Emu() != 0) return;
  const pdf::PdfCellBorder& frame = *style.BorderFrame->Border;
  const double frameLeft = Thickness(GetNativeFrameSide(frame, Edge::Left)) / 2;
  const double frameRight = Thickness(GetNativeFrameSide(frame, Edge::Right)) / 2;
  // Changed in a copy and stored after the loop, so the margins and insets read from the style are
  // those from before this pass.
  pdf::PdfTableCellPaddingMap paddings = style.CellPaddings();
  bool changed = false;
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      const double marginLeft = GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, false);
      const double marginRight = GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, true);
      const double insetLeft = GetNativeTableCellBorderInset(style, cell.Row, cell.Column, false);
      const double insetRight = GetNativeTableCellBorderInset(style, cell.Row, cell.Column, true);
      const double outerLeft = cell.Column == 0 ? frameLeft : 0.0;
      const double outerRight =
          std::int64_t{cell.Column} + cell.ColumnSpan == layout.ColumnCount() ? frameRight : 0.0;
      if (insetLeft <= 0 && insetRight <= 0 && outerLeft <= 0 && outerRight <= 0) continue;
      const pdf::PdfTableCellKey key{cell.Row, cell.Column};
      auto padding = std::make_shared<pdf::PdfCellPadding>();
      // In the first column with a 2 pt frame side (half is 1), an inset of 0.25 and a margin of
      // 5: max(1 - 0.5, 4.75) = 4.75. With a margin of 0 the frame decides: 0.5.
      padding->SetLeft(Points(std::max(outerLeft - 2 * insetLeft, std::max(0.0, marginLeft - insetLeft))));
      padding->SetRight(
          Points(std::max(outerRight - 2 * insetRight, std::max(0.0, marginRight - insetRight))));
      // The new padding replaces the whole entry, so a top and bottom set earlier are carried
      // over.
      if (const auto found = paddings.find(key); found != paddings.end() && found->second) {
        padding->SetTop(found->second->Top());
        padding->SetBottom(found->second->Bottom());
      }
      paddings.insert_or_assign(key, std::move(padding));
      changed = true;
    }
  }
  if (changed) style.SetCellPaddings(paddings);
}

}  // namespace marlune::convert
