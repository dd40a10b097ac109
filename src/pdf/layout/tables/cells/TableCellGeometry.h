#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/layout/tables/cells/TableCellTextLayout.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// The geometric questions every table step asks of one table, in points:
// row font sizes and line advance, cell paddings, spacing and alignment, and
// the size of a cell's content. Pure functions of the table and its style.

// The rows a table's roles give: header rows come first, footer rows start at
// FirstFooterRow (a row both header and footer counts as header).
struct TableRowRoles {
  std::int32_t HeaderRowCount = 0;
  std::int32_t FirstFooterRow = 0;
};

double GetTableBodyFontSize(const PdfTableStyle& style, double defaultSize) noexcept;
double GetTableRowFontSize(const PdfTableStyle& style, std::int32_t row, TableRowRoles roles,
                           double defaultSize) noexcept;
// Whether any row is painted bold.
bool TableUsesBold(const PdfTableStyle& style, std::int32_t rowCount, TableRowRoles roles) noexcept;
// LineHeight × font size, 1.4 × when unset; ArgumentError "Table line height
// must be a positive finite value." for a bad multiplier.
double GetTableLeading(const PdfTableStyle& style, double fontSize);

// The style's padding of each side (the side's own value, else CellPaddingX
// or CellPaddingY).
double GetTableCellPaddingLeft(const PdfTableStyle& style) noexcept;
double GetTableCellPaddingRight(const PdfTableStyle& style) noexcept;
double GetTableCellPaddingTop(const PdfTableStyle& style) noexcept;
double GetTableCellPaddingBottom(const PdfTableStyle& style) noexcept;
const PdfCellPadding* GetTableCellPaddingOverride(const PdfTableStyle& style, std::int32_t row,
                                                  std::int32_t column) noexcept;
// One cell's padding of each side: its override, else the style's, and never
// less than the clearance of its own double border on that side.
double GetTableCellPaddingLeft(const PdfTableStyle& style, std::int32_t row, std::int32_t column);
double GetTableCellPaddingRight(const PdfTableStyle& style, std::int32_t row, std::int32_t column);
double GetTableCellPaddingTop(const PdfTableStyle& style, std::int32_t row, std::int32_t column);
double GetTableCellPaddingBottom(const PdfTableStyle& style, std::int32_t row, std::int32_t column);
// The largest top (bottom) padding of the row's cells, and at least the
// style's own value.
double GetTableRowMaxPaddingTop(const TableBlock& table, const PdfTableStyle& style, std::int32_t row,
                                std::int32_t columnCount);
double GetTableRowMaxPaddingBottom(const TableBlock& table, const PdfTableStyle& style, std::int32_t row,
                                   std::int32_t columnCount);
// ArgumentError "Table cell spacing must be a non-negative finite value."
// for a negative spacing.
double GetTableCellSpacing(const PdfTableStyle& style);

// The cell's own alignment, else its column's, else left (top). The text
// never changes the result: numeric cells are not right-aligned.
PdfAlign GetTableCellAlignment(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                               std::u16string_view text) noexcept;
PdfCellVerticalAlign GetTableCellVerticalAlignment(const PdfTableStyle& style, std::int32_t row,
                                                   std::int32_t column) noexcept;
// The style itself: column headers are not realigned for numeric columns.
const PdfTableStyleView& AlignNumericColumnHeaders(const TableBlock& table,
                                                   const PdfTableStyleView& style) noexcept;

// 1 (centre) and 2 (right) stay, anything else is left.
PdfAlign MapTableCellAlignment(PdfAlign alignment) noexcept;
// 0 when every cell of the row is made of paragraphs or is rotated with an
// oriented row text height; otherwise (and for a row without cells) the
// default height of one line.
double GetTableRowInitialTextHeight(const TableBlock& table, std::int32_t row, std::int32_t columnCount,
                                    double defaultHeight);

// The height of a cell's content from the first line: its text (a rotated
// cell's oriented row text height when it has one, else its text measured,
// one line at most when rotated), and with objectsWidth the stack of its
// objects at that content width, 2 pt below the text or alone in a cell
// without text.
double MeasureTableCellContentHeight(const TableCellTextLayout& text, std::int32_t firstLine,
                                     const TableCellLayout& cell, std::int32_t lineLimit, double lineHeight,
                                     std::optional<double> objectsWidth);
// The width text is laid out in: the given width, which must be finite
// (ArgumentOutOfRangeError "cell").
double GetTableCellContentWidth(const TableCellLayout& cell, double width);

}  // namespace marlune::pdf
