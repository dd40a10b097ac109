/*
 * Settles which rows act as header and footer, gives them their conditional text formats and
 * finally turns row and column fills into per-cell fills. The header row count must be set before
 * the first-row and last-row formats are applied. Boundaries crossed by merges are resolved before
 * the backgrounds, because those derive header, footer and banding from the final counts. The
 * background step clears the row and column fills it has consumed.
 */
#include "convert/tables/layout/NativeTableRowRoles.h"

#include "convert/NativeColor.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/paragraphs/runs/WordRunFormatting.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

// The boundary is the index of the first row below it. A cell starting in row 0 with a span of 3
// crosses boundary 2, while a span of 2 ends exactly there and does not. A boundary of zero or
// less has no rows above it and is never crossed.
bool HasNativeCellSpanningRowBoundary(const NativeTableLayout& layout, std::int32_t boundary) {
  if (boundary <= 0) return false;
  for (std::int32_t r = 0; r < std::min(boundary, layout.RowCount()); ++r) {
    for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(r)]) {
      // The starting cell already carries the full span, so continued cells add nothing.
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      // The sum is taken in 64 bits so that a very large span cannot overflow.
      if (std::int64_t{r} + cell.RowSpan > boundary) return true;
    }
  }
  return false;
}

void ApplyNativeHeaderConditionalStyle(pdf::PdfTableStyle& style,
                                       const NativeTableConditionalStyleDefaults& format) {
  if (format.TextColor) style.HeaderTextColor = format.TextColor;
  if (format.FontSize) style.SetHeaderFontSize(core::OfficeLength::FromPoints(*format.FontSize));
  if (format.Bold) style.HeaderBold = false;
}

void ApplyNativeFooterConditionalStyle(pdf::PdfTableStyle& style,
                                       const NativeTableConditionalStyleDefaults& format) {
  if (format.TextColor) style.FooterTextColor = format.TextColor;
  if (format.FontSize) style.SetFooterFontSize(core::OfficeLength::FromPoints(*format.FontSize));
  if (format.Bold) style.FooterBold = false;
}

void ApplyNativeFirstRowConditionalStyle(std::int32_t look, pdf::PdfTableStyle& style,
                                         const NativeTableStyleDefaults& defaults) {
  // With no header rows the format is dropped, so the count has to be final enough by the time of
  // this call.
  if ((look & kNativeLookFirstRow) != 0 && style.HeaderRowCount() > 0) {
    ApplyNativeHeaderConditionalStyle(style, *defaults.FirstRowStyle);
  }
}

void ApplyNativeLastRowConditionalStyle(std::int32_t look, pdf::PdfTableStyle& style,
                                        const NativeTableStyleDefaults& defaults,
                                        const NativeTableLayout& layout) {
  const std::int32_t rows = layout.RowCount();
  // A one-row table whose only row is a header has no row left for this format.
  if ((look & kNativeLookLastRow) == 0 || rows <= style.HeaderRowCount()) return;
  // When a merge reaches into the last row, the footer count stays as it was, but the footer text
  // format below is still recorded.
  if (!HasNativeCellSpanningRowBoundary(layout, rows - 1)) style.SetFooterRowCount(1);
  ApplyNativeFooterConditionalStyle(style, *defaults.LastRowStyle);
}

void ProjectNativeHeaderFillToCells(pdf::PdfTableStyle& style, const NativeTableLayout& layout,
                                    std::int32_t rows) {
  if (!style.HeaderFill || rows <= 0) return;
  pdf::PdfTableCellFillMap fills = style.CellFills();
  for (std::int32_t r = 0; r < std::min(rows, layout.RowCount()); ++r) {
    for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(r)]) {
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      // try_emplace leaves a fill that the cell already has untouched.
      fills.try_emplace(pdf::PdfTableCellKey{r, cell.Column}, *style.HeaderFill);
    }
  }
  style.SetCellFills(std::move(fills));
}

void SuppressNativeTableRoleBoundariesCrossedByRowSpans(pdf::PdfTableStyle& style,
                                                        const NativeTableLayout& layout) {
  const std::int32_t header = style.HeaderRowCount();
  if (header <= 0 || !HasNativeCellSpanningRowBoundary(layout, header)) return;
  // Once the header count is zero, these rows are treated as body rows and the header fill no
  // longer reaches them by role. Copying it to their cells first keeps it, since explicit cell
  // fills outrank banding.
  ProjectNativeHeaderFillToCells(style, layout, header);
  style.SetHeaderRowCount(0);
  style.SetRepeatHeaderRowCount(0);
}

void ApplyNativeTableCellBackgrounds(const NativeTableLayout& layout, pdf::PdfTableStyle& style) {
  const std::int32_t rows = layout.RowCount();
  const std::int32_t header = style.HeaderRowCount();
  const std::int32_t footer = style.FooterRowCount();
  // Existing fills are only read while the result grows in a separate map, so every lookup sees
  // the state from before this call.
  const pdf::PdfTableCellFillMap& explicitFills = style.CellFills();
  pdf::PdfTableCellFillMap fills;
  for (std::int32_t r = 0; r < rows; ++r) {
    const bool isHeader = r < header;
    // The header wins where both ranges would cover a row, as in a one-row table with one header
    // and one footer row.
    const bool isFooter = !isHeader && footer > 0 && r >= rows - footer;
    std::optional<core::OfficeColor> roleFill;
    if (isHeader) {
      roleFill = style.HeaderFill;
    } else if (isFooter) {
      // Banding counts from the first body row and starts with the second: with one header row,
      // rows 2, 4 and 6 take the alternate fill.
      roleFill = style.FooterFill;
    } else if ((r - header) % 2 == 1) {
      roleFill = style.AlternateRowFill;
    }
    for (const NativeTableCellPlacement& cell : layout.Rows[static_cast<std::size_t>(r)]) {
      if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
      const pdf::PdfTableCellKey key{r, cell.Column};
      std::optional<core::OfficeColor> fill;
      // Shading on the Word cell ends the search even when it yields no colour; such a cell stays
      // unfilled instead of taking the row's fill.
      if (const pugi::xml_node shading = word::WordRunFormatting::ResolveTableCellShading(*cell.Cell)) {
        fill = ParseNativeColor(
            word::WordRunFormatting::ResolveShadingFillColorHex(shading, cell.Cell->Document()));
      } else {
        // Later assignments override earlier ones: row fill, then body column fill, then explicit
        // cell fill.
        fill = roleFill;
        const auto column = static_cast<std::size_t>(cell.Column);
        if (!isHeader && !isFooter && column < style.BodyColumnFills.size() &&
            style.BodyColumnFills[column]) {
          fill = style.BodyColumnFills[column];
        }
        if (const auto found = explicitFills.find(key); found != explicitFills.end()) fill = found->second;
      }
      if (fill) fills.insert_or_assign(key, *fill);
    }
  }
  // This replaces the whole map, so earlier fills keyed to anything but a merge's starting cell or
  // a plain cell are dropped.
  style.SetCellFills(std::move(fills));
  // Everything these fills gave is now on the cells. Left set, they would still offer a colour to
  // cells deliberately left without one.
  style.AlternateRowFill.reset();
  style.FooterFill.reset();
  style.HeaderFill.reset();
  style.BodyColumnFills.clear();
}

}  // namespace marlune::convert
