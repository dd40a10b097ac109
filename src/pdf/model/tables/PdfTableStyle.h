#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/tables/PdfTableBorderFrame.h"
#include "pdf/model/tables/PdfTableCellKey.h"
#include "pdf/model/tables/PdfTablePageSummary.h"
#include "pdf/model/tables/PdfTablePosition.h"

namespace marlune::pdf {

// Everything about a table besides its cells. Validated properties check in
// their setters (ArgumentError naming the property) before they store; the
// colours, flags and width switches are plain fields. Lists and maps are
// copied by their setters, an empty one meaning absent; per-cell borders and
// paddings are cloned on the way in.
//
// Row roles: the first HeaderRowCount rows are header rows, the last
// FooterRowCount rows footer rows, the rest body rows; body row i (counted
// from the first row) with (i - HeaderRowCount) odd takes AlternateRowFill.
// Per-cell lookups take the map entry for (row, column), then the
// per-column list entry, then the table-wide value.
//
// Names. The table layout and the Word converter describe these fields by
// other names; the fields keep the names below, and this is the mapping:
//   AutoFitLayout                  auto-fit columns; Word's auto-fit layout flag
//   CompressColumnMinimums         imported auto-fit; the no-wrap overflow switch of the cell
//                                  text layout; wrapping overflowing no-wrap cells; the
//                                  converter's grid-minimum flag (auto-fit without spacing)
//   SizeToContent                  auto-fit to contents
//   FillResolvedWidth              fill the layout width; the converter's explicit-width flag
//   AllowWidthBeyondFrame          allow width overflow; the width-cap flag, exact width
//   ShrinkColumnsProportionally    shrink fixed columns above their minimums; the
//                                  converter's expand-fixed-columns ("may grow") flag
//   ApplyColumnMinimumsToAutoFit   the second width flag of ordered-cell tables; the
//                                  converter's minimum-enforcement flag (least certain)
//   AutoFitColumnPreferences       column preferred widths
//   ColumnWidthFractions           column width percentages
//   PreferredWidthFraction,        relative preferred and maximum width; the converter's
//   MaxWidthFraction               preferred- and maximum-width percentages
//   CollapseBorders                collapsed cell borders; the converter's paired borders
//   BordersPaired                  collapsed borders prepared (set by the layout only)
//   PaintSharedBordersOnce         the converter's borders-reconciled flag
//   ClipCellContent                clip cell ink to borders, clip text to cell ink;
//                                  Word-compatible cells
//   ClipCellTextToRowHeight        keep overflowing lines off; clipping cell text to the
//                                  cell (least certain)
//   KeepTogether                   keep the table together
//   AllowHeaderWithoutBodyRows     the opposite sense of "header keeps whole body rows";
//                                  the converter's keep-repeated-header-with-first-body-row
//   InlineFlow                     the flow flag, takes flow space; in flow
//   ShrinkPaddingForNarrowCells    narrow-cell padding relief; shrink padding to fit
//   ShrinkTextToFit                shrink to fit; the table-text-shrinking flag
//   AlternativeText                accessibility text
//   PdfCellBorderSide::ExtendsOutward   the pair-split flag; the paired flag of a side
//   PdfCellBorder::InsetIntoCell, InsetTop
//                                  the inset flag and extra top inset; the converter's
//                                  cells-separated / inside-cell flags and top offset
//   PdfCellBorder::TopPriority, BottomPriority
//                                  the collapsed-border kinds, value for value
//                                  (0 ordinary, 1 strong, 2 suppress only)
//   PdfTableBorderFrame::Padding, InsetX, UseMeasuredOutsets, BackgroundColor
//                                  the converter's cell spacing, border inset, collapsed
//                                  frame and fill
//   PdfTableCellParagraph::FitText, AllowLoneFirstLine
//                                  the fit-text mark; the first of the two pagination flags
//   PdfTableCell::ShrinkTextToFit  the cell's further flag byte (always false from Word)
// PdfCellBorderDashStyle goes to the stroke operations as OfficeStrokeDashStyle
// value for value.
class PdfTableStyle {
 public:
  // The defaults: 0.5 pt grey 0.8 borders, grey 0.95 header and footer
  // fills, grey 0.98 alternate rows, one header row, two body rows kept on
  // the first and the last page, 4 by 2 pt cell paddings, 4 pt after the
  // caption, bold header and footer rows, inline flow and rows that may break.
  PdfTableStyle();

  // Borders and separators.
  core::OfficeLength BorderWidth() const noexcept { return borderWidth_; }
  void SetBorderWidth(core::OfficeLength value);
  core::OfficeLength CornerRadius() const noexcept { return cornerRadius_; }
  void SetCornerRadius(core::OfficeLength value);
  core::OfficeLength RowSeparatorWidth() const noexcept { return rowSeparatorWidth_; }
  void SetRowSeparatorWidth(core::OfficeLength value);
  core::OfficeLength HeaderSeparatorWidth() const noexcept { return headerSeparatorWidth_; }
  void SetHeaderSeparatorWidth(core::OfficeLength value);
  core::OfficeLength FooterSeparatorWidth() const noexcept { return footerSeparatorWidth_; }
  void SetFooterSeparatorWidth(core::OfficeLength value);

  // Text.
  const std::optional<core::OfficeLength>& FontSize() const noexcept { return fontSize_; }
  void SetFontSize(const std::optional<core::OfficeLength>& value);
  // A multiple of the font size.
  const std::optional<double>& LineHeight() const noexcept { return lineHeight_; }
  void SetLineHeight(const std::optional<double>& value);
  const std::optional<core::OfficeLength>& HeaderFontSize() const noexcept { return headerFontSize_; }
  void SetHeaderFontSize(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& FooterFontSize() const noexcept { return footerFontSize_; }
  void SetFooterFontSize(const std::optional<core::OfficeLength>& value);
  // Carried and checked; cell text is never shrunk.
  const std::optional<core::OfficeLength>& MinimumShrinkFontSize() const noexcept {
    return minimumShrinkFontSize_;
  }
  void SetMinimumShrinkFontSize(const std::optional<core::OfficeLength>& value);

  // Row roles and pagination.
  std::int32_t HeaderRowCount() const noexcept { return headerRowCount_; }
  void SetHeaderRowCount(std::int32_t value);
  // Unset: every header row repeats on continuation pages.
  const std::optional<std::int32_t>& RepeatHeaderRowCount() const noexcept { return repeatHeaderRowCount_; }
  void SetRepeatHeaderRowCount(const std::optional<std::int32_t>& value);
  std::int32_t FooterRowCount() const noexcept { return footerRowCount_; }
  void SetFooterRowCount(std::int32_t value);
  std::int32_t MinimumBodyRowsOnFirstPage() const noexcept { return minimumBodyRowsOnFirstPage_; }
  void SetMinimumBodyRowsOnFirstPage(std::int32_t value);
  std::int32_t MinimumBodyRowsOnLastPage() const noexcept { return minimumBodyRowsOnLastPage_; }
  void SetMinimumBodyRowsOnLastPage(std::int32_t value);

  // Paddings and spacing.
  core::OfficeLength CellPaddingX() const noexcept { return cellPaddingX_; }
  void SetCellPaddingX(core::OfficeLength value);
  core::OfficeLength CellPaddingY() const noexcept { return cellPaddingY_; }
  void SetCellPaddingY(core::OfficeLength value);
  // Per-side overrides of CellPaddingX and CellPaddingY.
  const std::optional<core::OfficeLength>& CellPaddingLeft() const noexcept { return cellPaddingLeft_; }
  void SetCellPaddingLeft(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& CellPaddingRight() const noexcept { return cellPaddingRight_; }
  void SetCellPaddingRight(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& CellPaddingTop() const noexcept { return cellPaddingTop_; }
  void SetCellPaddingTop(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& CellPaddingBottom() const noexcept { return cellPaddingBottom_; }
  void SetCellPaddingBottom(const std::optional<core::OfficeLength>& value);
  core::OfficeLength CellSpacing() const noexcept { return cellSpacing_; }
  void SetCellSpacing(core::OfficeLength value);
  core::OfficeLength MinRowHeight() const noexcept { return minRowHeight_; }
  void SetMinRowHeight(core::OfficeLength value);
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  core::OfficeLength SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(core::OfficeLength value);
  // Space above the table's continuation on a new page.
  core::OfficeLength PageContinuationSpacingBefore() const noexcept { return pageContinuationSpacingBefore_; }
  void SetPageContinuationSpacingBefore(core::OfficeLength value);

  // Caption.
  std::optional<std::u16string> Caption;
  // Start is stored as Left and End as Right; Justify is refused.
  PdfAlign CaptionAlign() const noexcept { return captionAlign_; }
  void SetCaptionAlign(PdfAlign value);
  const std::optional<core::OfficeLength>& CaptionFontSize() const noexcept { return captionFontSize_; }
  void SetCaptionFontSize(const std::optional<core::OfficeLength>& value);
  core::OfficeLength CaptionSpacingAfter() const noexcept { return captionSpacingAfter_; }
  void SetCaptionSpacingAfter(core::OfficeLength value);

  // Placement. Lengths here may be negative.
  core::OfficeLength RowBaselineOffset() const noexcept { return rowBaselineOffset_; }
  void SetRowBaselineOffset(core::OfficeLength value) noexcept { rowBaselineOffset_ = value; }
  const std::optional<core::OfficeLength>& PreferredWidth() const noexcept { return preferredWidth_; }
  void SetPreferredWidth(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& MaxWidth() const noexcept { return maxWidth_; }
  void SetMaxWidth(const std::optional<core::OfficeLength>& value);
  core::OfficeLength LeftIndent() const noexcept { return leftIndent_; }
  void SetLeftIndent(core::OfficeLength value) noexcept { leftIndent_ = value; }
  core::OfficeLength HorizontalOffset() const noexcept { return horizontalOffset_; }
  void SetHorizontalOffset(core::OfficeLength value) noexcept { horizontalOffset_ = value; }

  // Unvalidated fields.
  std::optional<std::u16string> AlternativeText;
  // Set for floating tables; shared by clones.
  PdfTablePositionPtr Position;
  PdfTableBorderFramePtr BorderFrame;
  std::optional<core::OfficeColor> BorderColor = core::OfficeColor(204, 204, 204);
  std::optional<core::OfficeColor> HeaderFill;
  std::optional<core::OfficeColor> FooterFill;
  std::optional<core::OfficeColor> AlternateRowFill;
  std::optional<core::OfficeColor> RowSeparatorColor, HeaderSeparatorColor, FooterSeparatorColor;
  std::optional<core::OfficeColor> TextColor, HeaderTextColor, FooterTextColor, CaptionTextColor;
  bool HeaderBold = true;
  bool FooterBold = true;
  // The table flows with the text; a framed inline table without position
  // is wrapped in a container by the document.
  bool InlineFlow = true;
  // Adjacent cell borders resolve into one.
  bool CollapseBorders = false;
  // The default of every row; RowAllowBreakAcrossPages overrides it per row.
  bool AllowRowBreakAcrossPages = true;
  // Carried without effect: cells are never right-aligned for looking
  // numeric, and cell text is never shrunk.
  bool RightAlignNumericCells = false;
  bool ShrinkTextToFit = false;
  bool ClipCellContent = false;
  bool ClipCellTextToRowHeight = false;
  bool ShrinkPaddingForNarrowCells = false;
  // Without it a repeated header stays on the page of the first body fragment.
  bool AllowHeaderWithoutBodyRows = false;
  // The footer rows hold the page summary: they repeat at every page break.
  bool FooterRowsSummarizePages = false;
  // Rows repeated at the page breaks; none for an ordinary table. A clone
  // drops it, so the styles derived for a table's parts never summarise.
  PdfTablePageSummaryPtr PageSummary;

  // Per-column and per-row lists.
  const std::vector<PdfAlign>& Alignments() const noexcept { return alignments_; }
  void SetAlignments(std::vector<PdfAlign> value);
  const std::vector<PdfCellVerticalAlign>& VerticalAlignments() const noexcept { return verticalAlignments_; }
  void SetVerticalAlignments(std::vector<PdfCellVerticalAlign> value);
  // Fixed column widths; unset entries are free.
  const std::vector<std::optional<core::OfficeLength>>& ColumnWidths() const noexcept {
    return columnWidths_;
  }
  void SetColumnWidths(std::vector<std::optional<core::OfficeLength>> value);
  const std::vector<std::optional<core::OfficeLength>>& ColumnMinWidths() const noexcept {
    return columnMinWidths_;
  }
  void SetColumnMinWidths(std::vector<std::optional<core::OfficeLength>> value);
  const std::vector<std::optional<core::OfficeLength>>& ColumnMaxWidths() const noexcept {
    return columnMaxWidths_;
  }
  void SetColumnMaxWidths(std::vector<std::optional<core::OfficeLength>> value);
  const std::vector<double>& ColumnWidthWeights() const noexcept { return columnWidthWeights_; }
  void SetColumnWidthWeights(std::vector<double> value);
  const std::vector<std::optional<core::OfficeLength>>& RowMinHeights() const noexcept {
    return rowMinHeights_;
  }
  void SetRowMinHeights(std::vector<std::optional<core::OfficeLength>> value);
  const std::vector<std::optional<core::OfficeLength>>& FixedRowHeights() const noexcept {
    return fixedRowHeights_;
  }
  void SetFixedRowHeights(std::vector<std::optional<core::OfficeLength>> value);
  std::vector<std::optional<bool>> RowAllowBreakAcrossPages;
  std::vector<std::optional<core::OfficeColor>> BodyColumnFills;

  // Per-cell maps; negative coordinates are refused.
  const PdfTableCellFillMap& CellFills() const noexcept { return cellFills_; }
  void SetCellFills(PdfTableCellFillMap value);
  // A null border is refused like a bad width.
  const PdfTableCellBorderMap& CellBorders() const noexcept { return cellBorders_; }
  void SetCellBorders(const PdfTableCellBorderMap& value);
  const PdfTableCellPaddingMap& CellPaddings() const noexcept { return cellPaddings_; }
  void SetCellPaddings(const PdfTableCellPaddingMap& value);
  const PdfTableCellAlignMap& CellAlignments() const noexcept { return cellAlignments_; }
  void SetCellAlignments(PdfTableCellAlignMap value);
  const PdfTableCellVerticalAlignMap& CellVerticalAlignments() const noexcept {
    return cellVerticalAlignments_;
  }
  void SetCellVerticalAlignments(PdfTableCellVerticalAlignMap value);
  // A scope beyond Both is an ArgumentOutOfRangeError.
  const PdfTableCellHeaderScopeMap& CellHeaderScopes() const noexcept { return cellHeaderScopes_; }
  void SetCellHeaderScopes(PdfTableCellHeaderScopeMap value);
  // Null records are refused; the others are copied on the way in.
  const PdfTableCellDataBarMap& CellDataBars() const noexcept { return cellDataBars_; }
  void SetCellDataBars(const PdfTableCellDataBarMap& value);
  const PdfTableCellIconMap& CellIcons() const noexcept { return cellIcons_; }
  void SetCellIcons(const PdfTableCellIconMap& value);

  // Width and layout switches, set by the Word converter (see the mapping
  // above for the meaning the layout gives them).
  bool AutoFitLayout = false;
  bool FillResolvedWidth = false;
  bool AllowWidthBeyondFrame = false;
  bool SizeToContent = false;
  bool CompressColumnMinimums = false;
  bool ApplyColumnMinimumsToAutoFit = false;
  bool ShrinkColumnsProportionally = false;
  bool PaintSharedBordersOnce = false;
  bool BordersPaired = false;
  bool KeepTogether = false;
  bool KeepWithNext = false;
  // Points, one per column.
  std::vector<std::optional<double>> AutoFitColumnPreferences;
  // Each grid column's share of the table width.
  std::vector<std::optional<double>> ColumnWidthFractions;
  PdfTableCellWidthMap CellPreferredWidths;
  // Fractions of the containing width (1 is all of it) of a nested table
  // whose Word width is a percentage; ResolveContainedTableWidth makes them
  // absolute.
  std::optional<double> PreferredWidthFraction;
  std::optional<double> MaxWidthFraction;
  // Points: minus the outer border insets; minus twice the cell spacing in
  // a border frame.
  double FrameWidthAdjustment = 0;
  double ResolvedWidthAdjustment = 0;

  // Every validated property through its setter (so a clone passes every
  // check again), the frame, borders and paddings cloned, the position
  // shared; without the page summary.
  std::shared_ptr<PdfTableStyle> Clone() const;

 private:
  core::OfficeLength borderWidth_;
  core::OfficeLength cornerRadius_;
  core::OfficeLength rowSeparatorWidth_;
  core::OfficeLength headerSeparatorWidth_;
  core::OfficeLength footerSeparatorWidth_;
  std::optional<core::OfficeLength> fontSize_;
  std::optional<double> lineHeight_;
  std::optional<core::OfficeLength> headerFontSize_;
  std::optional<core::OfficeLength> footerFontSize_;
  std::optional<core::OfficeLength> minimumShrinkFontSize_;
  std::int32_t headerRowCount_ = 1;
  std::optional<std::int32_t> repeatHeaderRowCount_;
  std::int32_t footerRowCount_ = 0;
  std::int32_t minimumBodyRowsOnFirstPage_ = 2;
  std::int32_t minimumBodyRowsOnLastPage_ = 2;
  core::OfficeLength cellPaddingX_;
  core::OfficeLength cellPaddingY_;
  std::optional<core::OfficeLength> cellPaddingLeft_, cellPaddingRight_, cellPaddingTop_, cellPaddingBottom_;
  core::OfficeLength cellSpacing_;
  core::OfficeLength minRowHeight_;
  core::OfficeLength spacingBefore_;
  core::OfficeLength spacingAfter_;
  core::OfficeLength pageContinuationSpacingBefore_;
  PdfAlign captionAlign_ = PdfAlign::Left;
  std::optional<core::OfficeLength> captionFontSize_;
  core::OfficeLength captionSpacingAfter_;
  core::OfficeLength rowBaselineOffset_;
  std::optional<core::OfficeLength> preferredWidth_;
  std::optional<core::OfficeLength> maxWidth_;
  core::OfficeLength leftIndent_;
  core::OfficeLength horizontalOffset_;
  std::vector<PdfAlign> alignments_;
  std::vector<PdfCellVerticalAlign> verticalAlignments_;
  std::vector<std::optional<core::OfficeLength>> columnWidths_;
  std::vector<std::optional<core::OfficeLength>> columnMinWidths_;
  std::vector<std::optional<core::OfficeLength>> columnMaxWidths_;
  std::vector<double> columnWidthWeights_;
  std::vector<std::optional<core::OfficeLength>> rowMinHeights_;
  std::vector<std::optional<core::OfficeLength>> fixedRowHeights_;
  PdfTableCellFillMap cellFills_;
  PdfTableCellBorderMap cellBorders_;
  PdfTableCellPaddingMap cellPaddings_;
  PdfTableCellAlignMap cellAlignments_;
  PdfTableCellVerticalAlignMap cellVerticalAlignments_;
  PdfTableCellHeaderScopeMap cellHeaderScopes_;
  PdfTableCellDataBarMap cellDataBars_;
  PdfTableCellIconMap cellIcons_;
};

using PdfTableStylePtr = std::shared_ptr<PdfTableStyle>;
// A style as a table block and the options hand it out: shared by every
// layout pass and width a table is laid out at, so never changed in place.
// The layout changes a Clone of it.
using PdfTableStyleView = std::shared_ptr<const PdfTableStyle>;

}  // namespace marlune::pdf
