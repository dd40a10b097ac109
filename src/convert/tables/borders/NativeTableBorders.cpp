/*
 * Turns the table-level border set of a Word table into border settings of a pdf::PdfTableStyle.
 * ApplyNativeTableBorders drives it: the table's own edges, with theme colours resolved, are
 * merged over those of its style, and the result becomes either one width and colour for the table
 * or a map with a border per cell. Merged and recoloured sets are new nodes in the document's
 * scratch tree, so they are usable only as long as that tree is. The map is built only for sets
 * that fail the uniform test.
 */
#include "convert/tables/borders/NativeTableBorders.h"

#include <array>

#include "convert/NativeColor.h"
#include "convert/paragraphs/NativeParagraphBorders.h"
#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/runs/WordRunFormatting.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Top must stay first, because GetNativeUniformTableBorder compares the other edges with edges[0].
// MergeNativeTableBorders also writes its children in this order.
constexpr std::array kSixEdges = {NativeBorderEdge::Top,     NativeBorderEdge::Left,
                                  NativeBorderEdge::Bottom,  NativeBorderEdge::Right,
                                  NativeBorderEdge::InsideH, NativeBorderEdge::InsideV};

bool HasThemeColor(pugi::xml_node container) {
  for (pugi::xml_node edge : ox::ElementChildren(container)) {
    if (ox::Attribute(edge, w::themeColor)) return true;
  }
  return false;
}

// Two absent colours match, and an absent one never matches a present one; hex digits match in
// either case, so "ff0000" equals "FF0000".
bool SameColor(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return core::text::EqualsIgnoringAsciiCase(*a, *b);
}

}  // namespace

pugi::xml_node ResolveNativeTableBorderColors(pugi::xml_node borders, word::WordDocument& document) {
  if (!borders || !HasThemeColor(borders)) return borders;
  pugi::xml_node copy = ox::AppendCopy(document.Scratch(), borders);
  for (pugi::xml_node edge : ox::ElementChildren(copy)) {
    // An edge whose colour does not resolve keeps the w:color it was copied with.
    if (const auto color = word::WordRunFormatting::ResolveBorderColorHex(edge, document)) {
      ox::SetAttribute(edge, w::color, *color);
    }
  }
  return copy;
}

pugi::xml_node MergeNativeTableBorders(pugi::xml_node styleBorders, pugi::xml_node directBorders,
                                       word::WordDocument& document) {
  pugi::xml_node merged = ox::AppendElement(document.Scratch(), w::tblBorders);
  for (NativeBorderEdge edge : kSixEdges) {
    pugi::xml_node source = GetNativeBorderEdge(directBorders, edge);
    // The direct edge wins by being there, not by drawing: a direct top with w:val "nil" replaces
    // a visible top of the style. An edge missing from both sets is left out of the result.
    if (!source) source = GetNativeBorderEdge(styleBorders, edge);
    if (source) ox::AppendCopy(merged, source);
  }
  return merged;
}

std::optional<NativeUniformTableBorder> GetNativeUniformTableBorder(pugi::xml_node borders) {
  if (!borders) return std::nullopt;
  std::array<pugi::xml_node, kSixEdges.size()> edges;
  for (std::size_t i = 0; i < kSixEdges.size(); ++i) {
    edges[i] = GetNativeBorderEdge(borders, kSixEdges[i]);
    // One missing or invisible edge is enough to fail, since a single table-wide border would draw
    // a line there.
    if (!IsNativeVisibleBorderEdge(edges[i])) return std::nullopt;
  }
  const pugi::xml_node top = edges[0];
  const auto style = ox::Attribute(top, w::val);
  for (pugi::xml_node edge : edges) {
    if (ox::Attribute(edge, w::val) != style) return std::nullopt;
  }
  if (ToNativeBorderDashStyle(style) != pdf::PdfCellBorderDashStyle::Solid ||
      ToNativeBorderLineStyle(style) == pdf::PdfCellBorderLineStyle::Double) {
    return std::nullopt;
  }
  for (pugi::xml_node edge : edges) {
    if (ReadNativeBorderEighths(edge) != ReadNativeBorderEighths(top)) return std::nullopt;
  }
  const auto color = NormalizeNativeBorderColor(ox::Attribute(top, w::color));
  for (pugi::xml_node edge : edges) {
    if (!SameColor(NormalizeNativeBorderColor(ox::Attribute(edge, w::color)), color)) return std::nullopt;
  }
  // Widths are in eighths of a point, so 4 gives 4 * 0.125 = 0.5 pt. A colour that is absent after
  // normalising, or that cannot be parsed, becomes black.
  return NativeUniformTableBorder{static_cast<double>(ReadNativeBorderEighths(top)) * 0.125,
                                  ParseNativeColor(color).value_or(core::OfficeColor(0, 0, 0))};
}

bool HasNativeTableBorder(pugi::xml_node borders) {
  for (NativeBorderEdge edge :
       {NativeBorderEdge::Top, NativeBorderEdge::Right, NativeBorderEdge::Bottom, NativeBorderEdge::Left,
        NativeBorderEdge::InsideH, NativeBorderEdge::InsideV}) {
    if (IsNativeVisibleBorderEdge(GetNativeBorderEdge(borders, edge))) return true;
  }
  return false;
}

pdf::PdfCellBorderPtr CreateNativeTableBorderCell(pugi::xml_node borders, std::int32_t row,
                                                  std::int32_t rowCount, std::int32_t column,
                                                  std::int32_t columnCount, std::int32_t columnSpan,
                                                  std::int32_t rowSpan) {
  const pugi::xml_node top =
      GetNativeBorderEdge(borders, row == 0 ? NativeBorderEdge::Top : NativeBorderEdge::InsideH);
  // The cell's end decides, not its start: in a table of 3 rows, row 1 with rowSpan 2 gives 3 < 3,
  // which is false, so the Bottom edge is used; with rowSpan 1 it gives 2 < 3 and InsideH. The
  // 64-bit sum cannot overflow.
  const pugi::xml_node bottom = GetNativeBorderEdge(
      borders, std::int64_t{row} + rowSpan < rowCount ? NativeBorderEdge::InsideH : NativeBorderEdge::Bottom);
  const pugi::xml_node left =
      GetNativeBorderEdge(borders, column == 0 ? NativeBorderEdge::Left : NativeBorderEdge::InsideV);
  const pugi::xml_node right =
      GetNativeBorderEdge(borders, std::int64_t{column} + columnSpan < columnCount ? NativeBorderEdge::InsideV
                                                                                   : NativeBorderEdge::Right);
  if (!IsNativeVisibleBorderEdge(top) && !IsNativeVisibleBorderEdge(bottom) &&
      !IsNativeVisibleBorderEdge(left) && !IsNativeVisibleBorderEdge(right)) {
    return nullptr;
  }
  auto border = std::make_shared<pdf::PdfCellBorder>();
  border->SetWidth(core::OfficeLength(0));
  border->SetColor(std::nullopt);
  border->Top = CreateNativeCellBorderSide(top);
  border->Right = CreateNativeCellBorderSide(right);
  border->Bottom = CreateNativeCellBorderSide(bottom);
  border->Left = CreateNativeCellBorderSide(left);
  border->ShowTop = IsNativeVisibleBorderEdge(top);
  border->ShowRight = IsNativeVisibleBorderEdge(right);
  border->ShowBottom = IsNativeVisibleBorderEdge(bottom);
  border->ShowLeft = IsNativeVisibleBorderEdge(left);
  return border;
}

std::optional<pdf::PdfTableCellBorderMap> CreateNativeTableBorderCellMap(const NativeTableLayout& layout,
                                                                         pugi::xml_node borders) {
  if (!HasNativeTableBorder(borders) || GetNativeUniformTableBorder(borders)) return std::nullopt;
  if (layout.RowCount() == 0 || layout.ColumnCount() == 0) return std::nullopt;
  pdf::PdfTableCellBorderMap map;
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      // A merged area is described once, by its origin cell, whose spans already pick the edges at
      // its far sides.
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      if (auto border = CreateNativeTableBorderCell(borders, cell.Row, layout.RowCount(), cell.Column,
                                                    layout.ColumnCount(), cell.ColumnSpan, cell.RowSpan)) {
        map.insert_or_assign(pdf::PdfTableCellKey{cell.Row, cell.Column}, std::move(border));
      }
    }
  }
  // A set can draw and still give no cell a border: with insideH alone and one row, row 0 takes
  // Top and Bottom and never InsideH.
  if (map.empty()) return std::nullopt;
  return map;
}

NativeEffectiveTableBorders GetNativeEffectiveTableBorders(pugi::xml_node table,
                                                           const NativeTableStyleDefaults& defaults,
                                                           word::WordDocument& document) {
  pugi::xml_node direct = ResolveNativeTableBorderColors(
      ox::FirstChild(ox::FirstChild(table, w::tblPr), w::tblBorders), document);
  // An empty w:tblBorders, or one holding only text or comments, counts as none declared, so the
  // style's set applies unmerged.
  const bool directCounts =
      direct && direct.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
  if (!directCounts) return {defaults.Borders, false};
  return {MergeNativeTableBorders(defaults.Borders, direct, document), true};
}

void ApplyNativeTableBorders(pugi::xml_node table, pdf::PdfTableStyle& style,
                             const NativeTableStyleDefaults& defaults, const NativeTableLayout& layout,
                             word::WordDocument& document) {
  const auto [borders, directCounts] = GetNativeEffectiveTableBorders(table, defaults, document);
  const auto uniform = directCounts ? GetNativeUniformTableBorder(borders) : defaults.TableBorder;
  if (uniform) {
    style.BorderColor = uniform->second;
    style.SetBorderWidth(core::OfficeLength::FromPoints(uniform->first));
    return;
  }
  auto map = CreateNativeTableBorderCellMap(layout, borders);
  // With no map and no direct edges, the settings already in the style stay untouched.
  if (!map && !directCounts) return;
  // The table-wide border is cleared so that only the per-cell ones remain. When direct borders
  // draw nothing the map is empty, which also replaces cell borders set before.
  style.BorderColor.reset();
  style.SetBorderWidth(core::OfficeLength(0));
  style.SetCellBorders(map ? *map : pdf::PdfTableCellBorderMap{});
}

}  // namespace marlune::convert
