/*
 * Builds the complete PDF style of a Word table from its properties, its style defaults and the
 * computed grid layout. It starts from a bare style and lets a fixed sequence of steps modify the
 * same object: text metrics, header counts, borders and margins, conditional formats, layout
 * options, row heights and lastly fills. Later steps read what earlier ones stored, so the order
 * matters. Small resolvers for line height, accessibility text and vertical alignment each apply a
 * first-match rule.
 */
#include "convert/tables/styles/NativePdfTableStyle.h"

#include <algorithm>

#include "convert/document/NativeLayoutSwitches.h"
#include "convert/notes/NativeNoteContent.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"
#include "convert/tables/borders/NativeTableBorders.h"
#include "convert/tables/borders/NativeTableConditionalBorders.h"
#include "convert/tables/cells/NativeCellPaddings.h"
#include "convert/tables/cells/NativeDirectCellBorders.h"
#include "convert/tables/cells/NativeTableCellMargins.h"
#include "convert/tables/cells/NativeTableCellStyles.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableLayoutOptions.h"
#include "convert/tables/layout/NativeTableRowOptions.h"
#include "convert/tables/layout/NativeTableRowRoles.h"
#include "convert/tables/styles/NativeTableStyleChain.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/tables/PdfTableBorderFrame.h"
#include "word/paragraphs/values/WordValueEnums.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"

namespace marlune::convert {

namespace {

// Every input gives a value, with Top for anything other than centre and bottom; the optional
// return type only suits the caller.
std::optional<pdf::PdfCellVerticalAlign> MapWordAlignment(word::WordTableVerticalAlignment alignment) {
  switch (alignment) {
    case word::WordTableVerticalAlignment::Center:
      return pdf::PdfCellVerticalAlign::Middle;
    case word::WordTableVerticalAlignment::Bottom:
      return pdf::PdfCellVerticalAlign::Bottom;
    default:
      return pdf::PdfCellVerticalAlign::Top;
  }
}

}  // namespace

// Borders, fills and bold are switched off explicitly, so that what the table later shows comes
// from the steps applied on top and not from the PDF style's own defaults.
std::shared_ptr<pdf::PdfTableStyle> CreateNativeDefaultTableStyle() {
  auto style = std::make_shared<pdf::PdfTableStyle>();
  style->BorderColor.reset();
  style->SetBorderWidth(core::OfficeLength(0));
  style->HeaderFill.reset();
  style->FooterFill.reset();
  style->AlternateRowFill.reset();
  style->HeaderBold = false;
  style->FooterBold = false;
  style->ShrinkPaddingForNarrowCells = true;
  return style;
}

// The style id only decides whether there is a result: none without an id or for the normal table
// style, otherwise a fresh default style that takes nothing from the named one.
std::shared_ptr<pdf::PdfTableStyle> ResolveNativeWordTableStyle(const word::WordTable& table) {
  const auto id = GetNativeTableStyleId(table.Element());
  if (!id || IsNativeNormalTableStyleId(*id)) return nullptr;
  return CreateNativeDefaultTableStyle();
}

// Declared spacing or a grid pitch is resolved against the single line height of the table style's
// font, with the body font as the second candidate. If that gives no height, the defaults'
// paragraph line height is returned, which may itself be empty.
std::optional<double> ResolveNativeTableStyleParagraphLineHeight(const NativeTableStyleDefaults& defaults,
                                                                 double fontSize,
                                                                 const std::optional<std::string>& bodyFamily,
                                                                 const NativeFontMap* fontMap) {
  if (defaults.LineSpacing.Value || defaults.LineSpacing.GridPitch) {
    const double single =
        ResolveNativeWordSingleLineHeight(fontMap, {defaults.RunStyle->FontFamily, bodyFamily});
    if (auto height = defaults.LineSpacing.Resolve(single, fontSize)) return height;
  }
  return defaults.ParagraphLineHeight;
}

void ApplyNativeTableAccessibilityText(const word::WordTable& table, pdf::PdfTableStyle& style) {
  // The description comes before the title, and a blank one is passed over. When both are blank or
  // missing, the style keeps its alternative text.
  for (const auto& text : {table.Description(), table.Title()}) {
    if (text && !core::text::IsBlank(*text)) {
      style.AlternativeText = text;
      return;
    }
  }
}

std::optional<pdf::PdfCellVerticalAlign> ResolveNativeTableCellVerticalAlignment(
    const word::WordTableCell& cell, const NativeTableStyleDefaults& cellDefaults) {
  // An alignment on the cell itself is returned even when it is Top, so it can override the table.
  // Top from the defaults is reported as none, which leaves the cell without an override.
  if (const auto own = cell.VerticalAlignment()) return MapWordAlignment(*own);
  if (cellDefaults.CellVerticalAlignment &&
      *cellDefaults.CellVerticalAlignment != pdf::PdfCellVerticalAlign::Top) {
    return cellDefaults.CellVerticalAlignment;
  }
  return std::nullopt;
}

std::shared_ptr<pdf::PdfTableStyle> CreateNativeTableStyle(word::WordTable& table,
                                                           std::optional<double> availableWidth,
                                                           const NativeDocumentDefaults& documentDefaults,
                                                           const NativeTableStyleDefaults& defaults,
                                                           const NativeTableLayout& layout,
                                                           const NativeFontMap* fontMap) {
  std::shared_ptr<pdf::PdfTableStyle> style = CreateNativeDefaultTableStyle();
  pdf::PdfTableStyle& s = *style;
  s.ClipCellContent = true;  // Word-compatible cells
  s.SetMinimumBodyRowsOnFirstPage(0);
  s.SetMinimumBodyRowsOnLastPage(0);
  // The font size has to be set first, because the line height below dereferences it.
  if (!s.FontSize()) s.SetFontSize(core::OfficeLength::FromPoints(documentDefaults.FontSize));
  if (!s.LineHeight()) {
    const auto height = ResolveNativeTableStyleParagraphLineHeight(defaults, s.FontSize()->ToPoints(),
                                                                   documentDefaults.FontFamily, fontMap);
    s.SetLineHeight(height.value_or(documentDefaults.ParagraphLineHeight));
  }
  const std::int32_t rows = layout.RowCount();
  const std::int32_t look = GetNativeTableLook(table.Element());
  const std::int32_t repeated = GetNativeTableRepeatedHeaderRowCount(table, rows);
  // Two counts are kept apart: the visual one, which also depends on the look, marks rows
  // formatted as header, while the repeated one tells how many recur on later pages.
  s.SetHeaderRowCount(GetNativeTableVisualHeaderRowCount(look, rows, repeated));
  // Header rows are not repeated where a note's table goes on.
  s.SetRepeatHeaderRowCount(IsInsideNativeNote(table.Element()) ? 0 : repeated);
  if (repeated > 0 && !UsesModernNativeWordLayout(table.Document())) {
    s.SetMinimumBodyRowsOnFirstPage(1);
    s.AllowHeaderWithoutBodyRows = false;  // the repeated header keeps its first body row
  }
  if (repeated > 0) {
    // The spacing is raised to at least 24 points; a larger value, such as 30, stays. Tables that
    // get a border frame below set it back to zero.
    s.SetPageContinuationSpacingBefore(
        core::OfficeLength::FromPoints(std::max(24.0, s.PageContinuationSpacingBefore().ToPoints())));
  }
  ApplyNativeTableAccessibilityText(table, s);
  ApplyNativeTableBorders(table.Element(), s, defaults, layout, table.Document());
  ApplyNativeTableDefaultCellMargins(table.Element(), s, defaults, false);
  // Both conditional formats depend on the header count set above: the first-row format needs a
  // header row, the last-row format a row beyond the header.
  ApplyNativeFirstRowConditionalStyle(look, s, defaults);
  ApplyNativeLastRowConditionalStyle(look, s, defaults, layout);
  // The grid is built before the conditional borders are applied to the style, and only when the
  // look and the defaults call for such borders.
  if (HasNativeConditionalCellBorders(look, defaults)) MaterializeNativeTableBorderGrid(s, layout);
  ApplyNativeTableConditionalBorders(look, layout, defaults, s);
  ApplyNativeTableConditionalPaddings(look, layout, defaults, s);
  // Cell spacing, position and inline flow are tested right after this call, so whatever the
  // layout options set of them must be in place by now.
  ApplyNativeTableLayoutOptions(table.Element(), layout, defaults, availableWidth, s);
  // Borders collapse only where cells touch; any positive cell spacing keeps them separate.
  s.CollapseBorders = s.CellSpacing().Emu() <= 0;
  // Running headers and footers lay their tables out without a frame.
  if (s.CollapseBorders && !s.Position && s.InlineFlow && documentDefaults.RunningContentContext == nullptr) {
    auto frame = std::make_shared<pdf::PdfTableBorderFrame>();
    frame->UseMeasuredOutsets = true;
    s.BorderFrame = std::move(frame);
    s.SetPageContinuationSpacingBefore(core::OfficeLength(0));
  }
  ApplyNativeTableRowOptions(table, s);
  // This must come before the backgrounds. Afterwards the header fill would already be cleared,
  // and banding would have been counted from a header that no longer exists.
  SuppressNativeTableRoleBoundariesCrossedByRowSpans(s, layout);
  // Fills come last because they need the final header and footer counts and any fills projected
  // onto cells.
  ApplyNativeTableCellBackgrounds(layout, s);
  return style;
}

}  // namespace marlune::convert
