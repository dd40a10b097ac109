/*
 * Answers the size and placement questions of table layout from a style and a table's cell
 * layouts, and keeps no state of its own. Most settings are looked up from the specific to the
 * general: the cell's own entry first, then the column's or the side's, then a default. Cell
 * paddings build on the style's paddings, and the row maxima build on the cell paddings, so a
 * change to one level reaches those above it. Content height joins the text measure with the
 * measure of the cell's objects. A line height, spacing or width that fails its check throws
 * instead of being corrected.
 */
#include "pdf/layout/tables/cells/TableCellGeometry.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "pdf/layout/tables/TableBorderGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/cells/TableCellObjects.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"

namespace marlune::pdf {

namespace {

constexpr double kDefaultLineHeight = 1.4;

// A length that is set wins even when it is zero; the fallback serves only an absent one.
double Points(const std::optional<core::OfficeLength>& length, core::OfficeLength fallback) noexcept {
  return (length ? *length : fallback).ToPoints();
}

// The override's side when it has one, else the style's, never below the
// clearance of the cell's own double border.
double CellPadding(const PdfTableStyle& style, std::int32_t row, std::int32_t column, PdfCellBorderEdge side,
                   double styleValue) {
  double padding = styleValue;
  if (const PdfCellPadding* own = GetTableCellPaddingOverride(style, row, column)) {
    // Points at the override's own optional for the side. The default case takes Left, so the
    // pointer is set on every path before it is read.
    const std::optional<core::OfficeLength>* value = nullptr;
    switch (side) {
      case PdfCellBorderEdge::Top:
        value = &own->Top();
        break;
      case PdfCellBorderEdge::Right:
        value = &own->Right();
        break;
      case PdfCellBorderEdge::Bottom:
        value = &own->Bottom();
        break;
      default:
        value = &own->Left();
        break;
    }
    // An override may leave this side unset, and then the style's value stays.
    if (*value) padding = (*value)->ToPoints();
  }
  // The clearance is a floor, not an addition. With a style value of 4, an override of 1 and a
  // clearance of 2.5 the result is 2.5; with a clearance of 0 it is 1, so an override can go below
  // the style.
  return std::max(padding, GetTablePairedBorderClearance(style, row, column, side));
}

// Starts from the style's value, so a row without cells returns it and small overrides cannot pull
// the row below it: with a style value of 4, cells of 1 and 6 give 6, cells of 1 and 2 give 4.
template <typename CellValue>
double RowMaximum(const TableBlock& table, std::int32_t row, std::int32_t columnCount, double styleValue,
                  CellValue cellValue) {
  double maximum = styleValue;
  for (const TableCellLayout& cell : GetTableCellLayouts(table, row, columnCount)) {
    // Passes the column stored in the layout, not the cell's index in the row: overrides are keyed
    // by column, and a spanning cell can make the two differ.
    maximum = std::max(maximum, cellValue(cell.Column));
  }
  return maximum;
}

}  // namespace

double GetTableBodyFontSize(const PdfTableStyle& style, double defaultSize) noexcept {
  return style.FontSize() ? style.FontSize()->ToPoints() : defaultSize;
}

double GetTableRowFontSize(const PdfTableStyle& style, std::int32_t row, TableRowRoles roles,
                           double defaultSize) noexcept {
  if (row < roles.HeaderRowCount && style.HeaderFontSize()) return style.HeaderFontSize()->ToPoints();
  // The second test keeps a header row from taking the footer's size. With HeaderRowCount 2 and
  // FirstFooterRow 1, row 1 without a header size falls through to the body size.
  if (row >= roles.FirstFooterRow && row >= roles.HeaderRowCount && style.FooterFontSize()) {
    return style.FooterFontSize()->ToPoints();
  }
  return GetTableBodyFontSize(style, defaultSize);
}

// Looks at real rows only, so a bold header role in a table with rowCount 0 gives false.
bool TableUsesBold(const PdfTableStyle& style, std::int32_t rowCount, TableRowRoles roles) noexcept {
  for (std::int32_t row = 0; row < rowCount; ++row) {
    if ((row < roles.HeaderRowCount && style.HeaderBold) ||
        (row >= roles.FirstFooterRow && style.FooterBold)) {
      return true;
    }
  }
  return false;
}

// A set line height replaces the default: at 11 pt an unset one gives 15.4, and 1.2 gives 13.2.
// Only the multiplier is checked; the font size is used as given.
double GetTableLeading(const PdfTableStyle& style, double fontSize) {
  const double multiplier = style.LineHeight().value_or(kDefaultLineHeight);
  // NaN needs the isfinite test, because comparing it with 0 is false.
  if (!std::isfinite(multiplier) || multiplier <= 0) {
    throw core::ArgumentError("Table line height must be a positive finite value.");
  }
  return multiplier * fontSize;
}

double GetTableCellPaddingLeft(const PdfTableStyle& style) noexcept {
  return Points(style.CellPaddingLeft(), style.CellPaddingX());
}
double GetTableCellPaddingRight(const PdfTableStyle& style) noexcept {
  return Points(style.CellPaddingRight(), style.CellPaddingX());
}
double GetTableCellPaddingTop(const PdfTableStyle& style) noexcept {
  return Points(style.CellPaddingTop(), style.CellPaddingY());
}
double GetTableCellPaddingBottom(const PdfTableStyle& style) noexcept {
  return Points(style.CellPaddingBottom(), style.CellPaddingY());
}

// The pointer is borrowed from the style's map, so it must not be kept after the style or that
// entry is gone. Null means that the cell has no override.
const PdfCellPadding* GetTableCellPaddingOverride(const PdfTableStyle& style, std::int32_t row,
                                                  std::int32_t column) noexcept {
  const auto found = style.CellPaddings().find({row, column});
  return found == style.CellPaddings().end() ? nullptr : found->second.get();
}

// For each side the overload without a cell supplies the style's value, and CellPadding then
// applies the override and the border clearance.
double GetTableCellPaddingLeft(const PdfTableStyle& style, std::int32_t row, std::int32_t column) {
  return CellPadding(style, row, column, PdfCellBorderEdge::Left, GetTableCellPaddingLeft(style));
}
double GetTableCellPaddingRight(const PdfTableStyle& style, std::int32_t row, std::int32_t column) {
  return CellPadding(style, row, column, PdfCellBorderEdge::Right, GetTableCellPaddingRight(style));
}
double GetTableCellPaddingTop(const PdfTableStyle& style, std::int32_t row, std::int32_t column) {
  return CellPadding(style, row, column, PdfCellBorderEdge::Top, GetTableCellPaddingTop(style));
}
double GetTableCellPaddingBottom(const PdfTableStyle& style, std::int32_t row, std::int32_t column) {
  return CellPadding(style, row, column, PdfCellBorderEdge::Bottom, GetTableCellPaddingBottom(style));
}

// Each cell's padding already includes its border clearance, so one cell with a wide double border
// raises the value for the whole row.
double GetTableRowMaxPaddingTop(const TableBlock& table, const PdfTableStyle& style, std::int32_t row,
                                std::int32_t columnCount) {
  return RowMaximum(table, row, columnCount, GetTableCellPaddingTop(style),
                    [&](std::int32_t column) { return GetTableCellPaddingTop(style, row, column); });
}

double GetTableRowMaxPaddingBottom(const TableBlock& table, const PdfTableStyle& style, std::int32_t row,
                                   std::int32_t columnCount) {
  return RowMaximum(table, row, columnCount, GetTableCellPaddingBottom(style),
                    [&](std::int32_t column) { return GetTableCellPaddingBottom(style, row, column); });
}

double GetTableCellSpacing(const PdfTableStyle& style) {
  const double spacing = style.CellSpacing().ToPoints();
  if (spacing < 0) throw core::ArgumentError("Table cell spacing must be a non-negative finite value.");
  return spacing;
}

PdfAlign GetTableCellAlignment(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                               std::u16string_view) noexcept {
  const auto found = style.CellAlignments().find({row, column});
  if (found != style.CellAlignments().end()) return found->second;
  // The list may be shorter than the table: with two entries, column 2 falls through to Left. The
  // test for a negative column must come before the indexing.
  if (column >= 0 && column < static_cast<std::int32_t>(style.Alignments().size()))
    return style.Alignments()[column];
  return PdfAlign::Left;
}

// Looked up apart from the horizontal alignment, so a cell can have its own entry for one and
// follow its column for the other.
PdfCellVerticalAlign GetTableCellVerticalAlignment(const PdfTableStyle& style, std::int32_t row,
                                                   std::int32_t column) noexcept {
  const auto found = style.CellVerticalAlignments().find({row, column});
  if (found != style.CellVerticalAlignments().end()) return found->second;
  if (column >= 0 && column < static_cast<std::int32_t>(style.VerticalAlignments().size())) {
    return style.VerticalAlignments()[column];
  }
  return PdfCellVerticalAlign::Top;
}

// Returns the reference it was given, so the result lives no longer than the caller's view.
const PdfTableStyleView& AlignNumericColumnHeaders(const TableBlock&,
                                                   const PdfTableStyleView& style) noexcept {
  return style;
}

// Callers get one of three values and need handle no other.
PdfAlign MapTableCellAlignment(PdfAlign alignment) noexcept {
  return alignment == PdfAlign::Center || alignment == PdfAlign::Right ? alignment : PdfAlign::Left;
}

double GetTableRowInitialTextHeight(const TableBlock& table, std::int32_t row, std::int32_t columnCount,
                                    double defaultHeight) {
  const std::span<const TableCellLayout> cells = GetTableCellLayouts(table, row, columnCount);
  // Must come before all_of, which is true for an empty range and would give such a row a height
  // of 0.
  if (cells.empty()) return defaultHeight;
  const bool needsNoLine = std::all_of(cells.begin(), cells.end(), [](const TableCellLayout& cell) {
    return !cell.Paragraphs.empty() || (cell.IsRotated() && cell.OrientedRowTextHeight);
  });
  // One cell of plain, unrotated text is enough to keep the default height, even when all its
  // neighbours hold paragraphs.
  return needsNoLine ? 0 : defaultHeight;
}

namespace {

double MeasureTableCellTextPartHeight(const TableCellTextLayout& text, std::int32_t firstLine,
                                      const TableCellLayout& cell, std::int32_t lineLimit,
                                      double lineHeight) {
  if (!cell.IsRotated()) return MeasureTableCellTextHeight(text, firstLine, lineLimit, lineHeight);
  if (cell.OrientedRowTextHeight) return *cell.OrientedRowTextHeight;
  // The minimum turns a limit of 5 into 1 but leaves a limit of 0 at 0.
  return MeasureTableCellTextHeight(text, firstLine, std::min(lineLimit, 1), lineHeight);
}

}  // namespace

double MeasureTableCellContentHeight(const TableCellTextLayout& text, std::int32_t firstLine,
                                     const TableCellLayout& cell, std::int32_t lineLimit, double lineHeight,
                                     std::optional<double> objectsWidth) {
  const double textHeight = MeasureTableCellTextPartHeight(text, firstLine, cell, lineLimit, lineHeight);
  // Without a width the objects are left out, and the result is the height of the text alone.
  if (!objectsWidth) return textHeight;
  // A turned cell stacks its pictures across the row: the row holds the
  // longest of them.
  if (cell.IsRotated()) return std::max(textHeight, MeasureTableCellObjectLength(cell));
  const double stack = MeasureTableCellObjectStackHeight(cell, *objectsWidth);
  // Without this return, text with no object height below it would still grow by the gap.
  if (stack == 0) return textHeight;
  if (CanRenderTableCellCheckBoxInline(text, firstLine, cell, lineLimit))
    return std::max(textHeight, cell.CheckBoxes.front()->Size().ToPoints());
  // With a text height of 30, a stack of 20 and the 2 pt gap the result is 52; a cell with empty
  // Text needs just the 20.
  return cell.Text.empty() ? stack : textHeight + kTableCellObjectGap + stack;
}

// The cell has no effect on the result. An infinite width of either sign throws; a finite one
// comes back unchanged.
double GetTableCellContentWidth(const TableCellLayout&, double width) {
  if (std::isinf(width)) {
    throw core::ArgumentOutOfRangeError("cell", "The scaled cell text viewport width must remain finite.");
  }
  return width;
}

}  // namespace marlune::pdf
