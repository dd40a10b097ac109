/*
 * Lays the borders and cell paddings of a table style's conditional formats (bands, first and last
 * row, first and last column) over the per-cell maps of a pdf::PdfTableStyle. Both apply functions
 * copy the map, merge formats into it from the bands up to the last column, and store it back only
 * if something merged. The order of merging is the order of precedence, and
 * GetNativeConditionalCellBorderValue repeats it for a single side. The style's header row count
 * and base cell maps must be set before either apply function runs, as both are read at the start.
 */
#include "convert/tables/borders/NativeTableConditionalBorders.h"

#include <unordered_map>

#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/cells/NativeCellPaddings.h"
#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

using Edge = pdf::PdfCellBorderEdge;
using Format = NativeTableConditionalStyleDefaults;

pugi::xml_node SideElement(pugi::xml_node borders, Edge side) {
  switch (side) {
    case Edge::Top:
      return GetNativeBorderEdge(borders, NativeBorderEdge::Top);
    case Edge::Right:
      return GetNativeBorderEdge(borders, NativeBorderEdge::Right);
    case Edge::Bottom:
      return GetNativeBorderEdge(borders, NativeBorderEdge::Bottom);
    default:
      return GetNativeBorderEdge(borders, NativeBorderEdge::Left);
  }
}

bool On(std::int32_t look, std::int32_t bit) {
  return (look & bit) != 0;
}

// Where the formats reach in one table: the header rows, the first row of
// the last-row format and the grid's width.
struct Reach {
  std::int32_t Look = 0;
  std::int32_t Rows = 0;
  std::int32_t HeaderRows = 0;
  // Rows from HeaderRows up to but not including this one are banded: with 5 rows, 1 header row
  // and a BandEnd of 4, InBands holds for rows 1 to 3.
  std::int32_t BandEnd = 0;
  std::int32_t Columns = 0;

  Reach(std::int32_t look, const NativeTableLayout& layout, std::int32_t headerRows)
      : Look(look),
        Rows(layout.RowCount()),
        HeaderRows(headerRows),
        BandEnd(GetNativeTableLastRowStart(look, layout.RowCount(), headerRows)),
        Columns(layout.ColumnCount()) {}

  NativeTableCellPosition At(const NativeTableCellPlacement& cell) const {
    return {cell.Row, cell.Column, cell.ColumnSpan, Columns, HeaderRows, BandEnd};
  }
  bool InBands(std::int32_t row) const { return row >= HeaderRows && row < BandEnd; }
  bool HasLastRow() const { return On(Look, kNativeLookLastRow) && HeaderRows < Rows; }
  // Counts the whole span: in a grid of 4, column 2 with span 2 gives 4 >= 4. The 64-bit sum
  // cannot overflow.
  bool ReachesLastColumn(const NativeTableCellPlacement& cell) const {
    return Columns > 0 && std::int64_t{cell.Column} + cell.ColumnSpan >= Columns;
  }
};

// Each format's border made once per table.
class FormatBorders {
 public:
  // Keyed by the format's address, so the defaults must outlive this object. A format without
  // overrides is cached as null and not read again. The returned reference stays valid while later
  // formats are added, as unordered_map does not move its elements.
  const pdf::PdfCellBorderPtr& Of(const Format& format) {
    auto [found, inserted] = borders_.try_emplace(&format);
    if (inserted) found->second = CreateNativeTableConditionalCellBorder(format.CellBorders);
    return found->second;
  }

 private:
  std::unordered_map<const Format*, pdf::PdfCellBorderPtr> borders_;
};

}  // namespace

// An edge element without w:val states nothing, while one with "nil" does: it overrides by hiding.
bool HasNativeConditionalBorderOverride(pugi::xml_node side) {
  return side && ox::Attribute(side, w::val).has_value();
}

// Null means the format has no such edge, and the hidden side means it removes the line; merging
// has to tell the two apart.
pdf::PdfCellBorderSidePtr CreateNativeConditionalBorderSide(pugi::xml_node side) {
  if (!side) return nullptr;
  const auto style = ox::Attribute(side, w::val);
  if (style == "nil" || style == "none") return NativeHiddenCellBorderSide();
  return CreateNativeCellBorderSide(side);
}

pdf::PdfCellBorderPtr CreateNativeTableConditionalCellBorder(pugi::xml_node borders) {
  if (!borders) return nullptr;
  bool overrides = false;
  for (Edge side : {Edge::Top, Edge::Right, Edge::Bottom, Edge::Left})
    overrides = overrides || HasNativeConditionalBorderOverride(SideElement(borders, side));
  if (!overrides) return nullptr;
  auto border = std::make_shared<pdf::PdfCellBorder>();
  border->SetWidth(core::OfficeLength(0));
  border->SetColor(std::nullopt);
  const auto set = [&](Edge side, pdf::PdfCellBorderSidePtr& target, bool& shown) {
    const pugi::xml_node element = SideElement(borders, side);
    target = CreateNativeConditionalBorderSide(element);
    // The flag marks a side that the format states, not one that draws, so it is true for "nil"
    // too, where the target holds the hidden side.
    shown = HasNativeConditionalBorderOverride(element);
  };
  set(Edge::Top, border->Top, border->ShowTop);
  set(Edge::Right, border->Right, border->ShowRight);
  set(Edge::Bottom, border->Bottom, border->ShowBottom);
  set(Edge::Left, border->Left, border->ShowLeft);
  return border;
}

// The two band bits switch bands off, so they are tested the other way round from the other four.
// Any child element counts as a declaration here, even one without w:val, so true does not promise
// that ApplyNativeTableConditionalBorders changes a cell.
bool HasNativeConditionalCellBorders(std::int32_t look, const NativeTableStyleDefaults& d) {
  const auto declares = [](const Format& format) {
    return format.CellBorders &&
           format.CellBorders.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  };
  return (On(look, kNativeLookFirstRow) && declares(*d.FirstRowStyle)) ||
         (On(look, kNativeLookLastRow) && declares(*d.LastRowStyle)) ||
         (On(look, kNativeLookFirstColumn) && declares(*d.FirstColumnStyle)) ||
         (On(look, kNativeLookLastColumn) && declares(*d.LastColumnStyle)) ||
         (!On(look, kNativeLookNoRowBands) &&
          (declares(*d.Band1HorizontalStyle) || declares(*d.Band2HorizontalStyle))) ||
         (!On(look, kNativeLookNoColumnBands) &&
          (declares(*d.Band1VerticalStyle) || declares(*d.Band2VerticalStyle)));
}

void ApplyNativeTableConditionalBorders(std::int32_t look, const NativeTableLayout& layout,
                                        const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style) {
  if (layout.RowCount() == 0) return;
  const Reach reach(look, layout, style.HeaderRowCount());
  pdf::PdfTableCellBorderMap borders = style.CellBorders();
  FormatBorders formats;
  bool merged = false;
  const auto merge = [&](const NativeTableCellPlacement& cell, const Format& format) {
    const pdf::PdfCellBorderPtr& overlay = formats.Of(format);
    if (!overlay) return;
    // The subscript inserts a null entry for a cell that had no border, so it must come after the
    // overlay test; otherwise cells without any override would gain null entries.
    pdf::PdfCellBorderPtr& entry = borders[{cell.Row, cell.Column}];
    entry = MergeNativeCellBorder(entry, *overlay);
    merged = true;
  };
  const auto origins = [](const NativeTableCellPlacement& cell) {
    return !cell.ContinuesHorizontalMerge && !cell.ContinuesVerticalMerge;
  };
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      if (!origins(cell) || !reach.InBands(cell.Row)) continue;
      // Bands go first so that the later formats lie over them, and vertical bands lie over
      // horizontal ones.
      merge(cell, GetNativeHorizontalBandStyle(look, defaults, reach.At(cell)));
      merge(cell, GetNativeVerticalBandStyle(look, defaults, reach.At(cell)));
    }
  }
  // Row 0 alone takes the first-row borders, whatever the number of header rows.
  if (On(look, kNativeLookFirstRow)) {
    for (const NativeTableCellPlacement& cell : layout.Rows.front())
      if (origins(cell)) merge(cell, *defaults.FirstRowStyle);
  }
  if (reach.HasLastRow()) {
    for (const NativeTableCellPlacement& cell : layout.Rows.back())
      if (origins(cell)) merge(cell, *defaults.LastRowStyle);
  }
  const bool firstColumn = On(look, kNativeLookFirstColumn) && formats.Of(*defaults.FirstColumnStyle);
  const bool lastColumn = On(look, kNativeLookLastColumn) && formats.Of(*defaults.LastColumnStyle);
  if (reach.Columns > 0 && (firstColumn || lastColumn)) {
    for (const auto& row : layout.Rows) {
      for (const NativeTableCellPlacement& cell : row) {
        if (!origins(cell)) continue;
        // A cell that spans the whole grid is both first and last; the last column's format is
        // merged second and so lies on top.
        if (firstColumn && cell.Column == 0) merge(cell, *defaults.FirstColumnStyle);
        if (lastColumn && reach.ReachesLastColumn(cell)) merge(cell, *defaults.LastColumnStyle);
      }
    }
  }
  if (merged) style.SetCellBorders(borders);
}

void ApplyNativeTableConditionalPaddings(std::int32_t look, const NativeTableLayout& layout,
                                         const NativeTableStyleDefaults& defaults,
                                         pdf::PdfTableStyle& style) {
  if (layout.RowCount() == 0) return;
  const Reach reach(look, layout, style.HeaderRowCount());
  pdf::PdfTableCellPaddingMap paddings = style.CellPaddings();
  bool merged = false;
  const auto merge = [&](const NativeTableCellPlacement& cell, const Format& format) {
    if (!format.CellPadding) return;
    pdf::PdfCellPaddingPtr& entry = paddings[{cell.Row, cell.Column}];
    // The clone gives each cell a padding object of its own, whatever object the merge hands back.
    entry = MergeNativeCellPadding(entry, format.CellPadding)->Clone();
    merged = true;
  };
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      // Unlike in the border pass, cells that continue a vertical merge are kept, so each row of a
      // merged area can get an entry.
      if (cell.ContinuesHorizontalMerge) continue;
      if (reach.InBands(cell.Row)) {
        merge(cell, GetNativeHorizontalBandStyle(look, defaults, reach.At(cell)));
        merge(cell, GetNativeVerticalBandStyle(look, defaults, reach.At(cell)));
      }
    }
  }
  if (On(look, kNativeLookFirstRow) && reach.HeaderRows > 0) {
    // Padding goes to each header row, where borders go to row 0 alone. The count may exceed the
    // table's rows: 3 header rows in a table of 2 stop after row 1.
    for (std::int32_t r = 0; r < std::min(reach.HeaderRows, reach.Rows); ++r) {
      for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(r)])
        if (!cell.ContinuesHorizontalMerge) merge(cell, *defaults.FirstRowStyle);
    }
  }
  if (reach.HasLastRow()) {
    for (const NativeTableCellPlacement& cell : layout.Rows.back())
      if (!cell.ContinuesHorizontalMerge) merge(cell, *defaults.LastRowStyle);
  }
  const bool firstColumn = On(look, kNativeLookFirstColumn) && defaults.FirstColumnStyle->CellPadding;
  const bool lastColumn = On(look, kNativeLookLastColumn) && defaults.LastColumnStyle->CellPadding;
  if (reach.Columns > 0 && (firstColumn || lastColumn)) {
    for (const auto& row : layout.Rows) {
      for (const NativeTableCellPlacement& cell : row) {
        if (cell.ContinuesHorizontalMerge) continue;
        if (firstColumn && cell.Column == 0) merge(cell, *defaults.FirstColumnStyle);
        if (lastColumn && reach.ReachesLastColumn(cell)) merge(cell, *defaults.LastColumnStyle);
      }
    }
  }
  if (merged) style.SetCellPaddings(paddings);
}

std::optional<std::string> GetNativeConditionalCellBorderValue(
    std::int32_t look, const NativeTableStyleDefaults& defaults, Edge side, std::int32_t row,
    std::int32_t column, std::int32_t columnSpan, const NativeTableLayout& layout, std::int32_t headerRows) {
  const Reach reach(look, layout, headerRows);
  const NativeTableCellPosition position{row, column, columnSpan, reach.Columns, headerRows, reach.BandEnd};
  // Each update overwrites the one before, in the merge order of
  // ApplyNativeTableConditionalBorders. If a row band says "single" and the first-column format
  // says "nil", a banded cell in column 0 yields "nil", provided no last-column format follows. A
  // side that no format states stays empty.
  std::optional<std::string> value;
  const auto update = [&](const Format& format) {
    const pugi::xml_node element = SideElement(format.CellBorders, side);
    if (HasNativeConditionalBorderOverride(element)) value = std::string(*ox::Attribute(element, w::val));
  };
  update(GetNativeHorizontalBandStyle(look, defaults, position));
  update(GetNativeVerticalBandStyle(look, defaults, position));
  if (On(look, kNativeLookFirstRow) && row == 0) update(*defaults.FirstRowStyle);
  // The row given is where the cell starts, so a cell that merely spans down into the last row
  // does not take this format, as in the border pass.
  if (reach.HasLastRow() && row == reach.Rows - 1) update(*defaults.LastRowStyle);
  if (On(look, kNativeLookFirstColumn) && column == 0) update(*defaults.FirstColumnStyle);
  if (On(look, kNativeLookLastColumn) && std::int64_t{column} + columnSpan >= reach.Columns)
    update(*defaults.LastColumnStyle);
  return value;
}

}  // namespace marlune::convert
