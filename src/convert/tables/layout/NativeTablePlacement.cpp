/*
 * Adjusts a table's width and horizontal position for cell margins and border insets, which differ
 * between modern and legacy documents. ApplyNativeTablePercentageWidth recomputes a percentage
 * width once borders and margins are known. ApplyNativeInlineTablePlacement shifts a table that
 * stands in the text flow and afterwards widens cell margins that are smaller than their borders.
 * Both work on a PdfTableStyle that already holds the layout options, margins and borders, and the
 * first row of the layout stands for the table's edges.
 */
#include "convert/tables/layout/NativeTablePlacement.h"

#include <algorithm>

#include "convert/document/NativeLayoutSwitches.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "convert/tables/borders/NativeTableBorderFrame.h"
#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/layout/NativeColumnWidths.h"
#include "convert/tables/layout/NativeTableAlignment.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableLayoutOptions.h"
#include "convert/tables/layout/NativeTableMeasures.h"
#include "convert/tables/styles/NativeTableStyleChain.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

pugi::xml_node TableWidth(word::WordTable& table) {
  return ox::FirstChild(ox::FirstChild(table.Element(), w::tblPr), ox::QName{"w:tblW"});
}

// A first row made up of horizontal continuations alone counts as having no cells, since it offers
// no cell to measure the edges by.
bool FirstRowHasCells(const NativeTableLayout& layout) {
  return !layout.Rows.empty() &&
         std::any_of(layout.Rows[0].begin(), layout.Rows[0].end(),
                     [](const NativeTableCellPlacement& cell) { return !cell.ContinuesHorizontalMerge; });
}

bool IsLegacyCollapsedTable(word::WordTable& table, const NativeTableLayout& layout,
                            const NativeTableStyleDefaults& defaults, const pdf::PdfTableStyle& style) {
  // Holds when the document does not use the modern layout, the cells do not have separate borders
  // and the first row has a cell to take margins from.
  return !UsesModernNativeWordLayout(table.Document()) &&
         !UsesNativeSeparateTableCellBorders(table, style, defaults) && FirstRowHasCells(layout);
}

// The table's alignment as 0 left, 1 centre, 2 right.
std::int32_t TableAlignment(word::WordTable& table, const NativeTableStyleDefaults& defaults) {
  return MapNativeTableAlignment(ResolveNativeTableAlignment(table.Element(), defaults));
}

// The table's named style, or the document's default table style, is one of
// the document's table styles.
bool HasDocumentTableStyle(word::WordTable& table) {
  const NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&table.Document());
  if (cache == nullptr) return false;
  std::optional<std::string> id = GetNativeTableStyleId(table.Element());
  // The default style stands in only when the table names none. A named style that the document
  // lacks gives false, without a second try with the default.
  if (!id) id = cache->DefaultTableStyleId;
  return id && cache->TableStyles.contains(*id);
}

void Shift(pdf::PdfTableStyle& style, double points) {
  // Adds to the present offset, so placing the same style twice would move the table twice. The
  // sum is made in EMU, the unit the offset is kept in.
  style.SetHorizontalOffset(core::OfficeLength(style.HorizontalOffset().Emu() + Points(points).Emu()));
}

// Every cell's left and right margin at least its border's inset.
void RaiseMarginsToBorderInsets(const NativeTableLayout& layout, pdf::PdfTableStyle& style) {
  NativeTableCellMapEdits edits(style);
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      // Continuations are covered by the cell that starts their merge, so they get no padding of
      // their own.
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      const double left = GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, false);
      const double right = GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, true);
      const double leftInset = GetNativeTableCellBorderInset(style, cell.Row, cell.Column, false);
      const double rightInset = GetNativeTableCellBorderInset(style, cell.Row, cell.Column, true);
      // A cell with enough room on both sides gets no explicit padding entry and keeps following
      // the table's general margins.
      if (left >= leftInset && right >= rightInset) continue;
      const pdf::PdfTableCellKey key{cell.Row, cell.Column};
      // A new object is built because the entry found may be shared with other holders, who must
      // not see the change. Top and bottom are carried over, as the new entry replaces the old one
      // whole.
      auto padding = std::make_shared<pdf::PdfCellPadding>();
      if (const auto found = edits.Paddings.find(key); found != edits.Paddings.end() && found->second) {
        padding->SetTop(found->second->Top());
        padding->SetBottom(found->second->Bottom());
      }
      // The larger value wins on each side: a margin of 2 with an inset of 3 becomes 3, while a
      // margin of 5 stays 5.
      padding->SetLeft(Points(std::max(leftInset, left)));
      padding->SetRight(Points(std::max(rightInset, right)));
      edits.Paddings.insert_or_assign(key, std::move(padding));
      edits.PaddingsChanged = true;
    }
  }
  edits.StoreInto(style);
}

}  // namespace

std::int32_t GetNativeTableLastCellStartColumn(const NativeTableLayout& layout, std::int32_t row) {
  const std::int32_t first = std::max(0, layout.GetRowStartColumn(row));
  if (row < 0 || row >= layout.RowCount()) return first;
  std::int32_t last = first;
  for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(row)]) {
    // Cells stand in column order, so the last real one has the highest start. After one empty
    // grid cell, spans of 2 and 3 start at columns 1 and 3, and the result is 3. A row without
    // real cells gives its start column.
    if (!cell.ContinuesHorizontalMerge) last = cell.Column;
  }
  return last;
}

void ApplyNativeTablePercentageWidth(word::WordTable& table, const NativeTableLayout& layout,
                                     const NativeTableStyleDefaults& defaults,
                                     std::optional<double> availableWidth, pdf::PdfTableStyle& style) {
  if (!availableWidth) return;
  pugi::xml_node width = TableWidth(table);
  // Falls back to the style's width when the table's own cannot be resolved, in the same order as
  // ApplyNativeTableLayoutOptions. That function must have run before, as the flags tested at the
  // end are set there.
  if (!GetNativeTablePreferredWidth(width, availableWidth)) width = defaults.PreferredWidth;
  if (!width || word::WordTableWidthNative::ResolveType(width) != "pct") return;
  const std::optional<double> percentage = GetNativeTablePreferredWidthPercent(width);
  if (!percentage) return;
  const auto [leftInset, rightInset] = GetNativeTableOuterBorderInsets(layout, style);
  const bool legacy = IsLegacyCollapsedTable(table, layout, defaults, style);
  // The percentage applies to the space inside the outer borders, and legacy tables add the outer
  // cell margins first. With 400 available, insets of 1, margins of 5 and 50 percent, the width is
  // (400 - 2 + 10) * 0.5 = 204.
  double points = *availableWidth - leftInset - rightInset;
  if (legacy) {
    points +=
        GetNativeTableCellHorizontalMargin(style, 0, std::max(0, layout.GetRowStartColumn(0)), false) +
        GetNativeTableCellHorizontalMargin(style, 0, GetNativeTableLastCellStartColumn(layout, 0), true);
  }
  points *= *percentage;
  if (points <= 0) return;
  // Legacy auto-fit tables get a new preferred width, and fixed tables that already had a width
  // get a new maximum. Other tables keep what the layout options gave them.
  if (legacy && style.AutoFitLayout) {
    style.SetPreferredWidth(Points(points));
    style.AllowWidthBeyondFrame = true;
  } else if (!style.AutoFitLayout && style.AllowWidthBeyondFrame) {
    style.SetMaxWidth(Points(points));
  }
}

void ApplyNativeLegacyPercentageTableDefaultIndent(word::WordTable& table, const NativeTableLayout& layout,
                                                   const NativeTableStyleDefaults& defaults,
                                                   pdf::PdfTableStyle& style) {
  // Applies to left-aligned tables in legacy documents. An indent on the table or in its style
  // takes precedence, even one of 0.
  if (UsesModernNativeWordLayout(table.Document()) || TableAlignment(table, defaults) != 0) return;
  const pugi::xml_node indent =
      ox::FirstChild(ox::FirstChild(table.Element(), w::tblPr), ox::QName{"w:tblInd"});
  if (GetNativeTableLeftIndent(indent) || defaults.LeftIndent) return;
  pugi::xml_node width = TableWidth(table);
  // A width of another type on the table does not end the search; the style's percentage can still
  // qualify.
  if (word::WordTableWidthNative::ResolveType(width) != "pct") width = defaults.PreferredWidth;
  if (!width || word::WordTableWidthNative::ResolveType(width) != "pct" ||
      !GetNativeTablePreferredWidthPercent(width))
    return;
  if (HasDocumentTableStyle(table)) return;
  // The indent equals the left margin of the first cell, taken at the column where the first row
  // starts.
  style.SetLeftIndent(
      Points(GetNativeTableCellHorizontalMargin(style, 0, std::max(0, layout.GetRowStartColumn(0)), false)));
}

void ApplyNativeInlineTablePlacement(word::WordTable& table, const NativeTableLayout& layout, bool nested,
                                     const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style) {
  // Tables with cell spacing, a border frame or a floating position are left untouched, margins
  // included, as is one whose first row has no cell.
  if (!FirstRowHasCells(layout) || style.CellSpacing().Emu() > 0 ||
      (style.BorderFrame && style.BorderFrame->Border) ||
      ox::FirstChild(ox::FirstChild(table.Element(), w::tblPr), w::tblpPr))
    return;
  // Must come before the margins are raised at the end, because the indent is taken from the first
  // cell's margin as it stands now.
  if (!nested) ApplyNativeLegacyPercentageTableDefaultIndent(table, layout, defaults, style);
  const std::int32_t first = std::max(0, layout.GetRowStartColumn(0));
  const std::int32_t alignment = TableAlignment(table, defaults);
  const double margin = GetNativeTableCellHorizontalMargin(style, 0, first, false);
  const double leftInset = GetNativeTableCellBorderInset(style, 0, first, false);
  // Modern and nested tables move by the border inset: with a margin of 5 and an inset of 3, a
  // left-aligned one shifts by 3. The legacy branch shifts the same table by -5, the larger of the
  // two. Centred tables stay in place in both.
  if (nested || UsesModernNativeWordLayout(table.Document())) {
    if (alignment == 2) {
      Shift(style,
            -GetNativeTableCellBorderInset(style, 0, GetNativeTableLastCellStartColumn(layout, 0), true));
    } else if (alignment == 0) {
      Shift(style, leftInset);
    }
  } else if (alignment == 2) {
    Shift(style, margin);
  } else if (alignment == 0) {
    Shift(style, -std::max(margin, leftInset));
  }
  // Comes last, since the shifts above depend on the margins before they are raised.
  RaiseMarginsToBorderInsets(layout, style);
}

}  // namespace marlune::convert
