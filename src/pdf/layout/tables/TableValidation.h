#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// The checks of a table's style against its grid, run before the table is
// measured or laid out. Each raises an ArgumentError with the message of the
// first failure; the order of the checks decides which one a table with
// several faults reports.

// Header, repeated header and footer rows within the rows.
void ValidateTableRoleRowCounts(const PdfTableStyle& style, std::int32_t rowCount);
// Every per-cell key not negative and inside the grid, alignments of the
// defined values.
void ValidateTableCellStyleCoordinates(const PdfTableStyle& style, const TableBlock& table,
                                       std::int32_t columnCount);
void ValidateTableCellStyleAnchor(const TableBlock& table, std::int32_t columnCount, std::int32_t row,
                                  std::int32_t column, const std::string& message);
// Per-column lists within the grid; unset width entries beyond it pass.
void ValidateTableColumnStyleBounds(const PdfTableStyle& style, std::int32_t columnCount);
void ValidateOptionalColumnStyleBounds(const std::vector<std::optional<double>>& values,
                                       std::int32_t columnCount, const std::string& message);
void ValidateTableRowStyleBounds(const PdfTableStyle& style, std::int32_t rowCount);

// The rows a merged cell may not cross.
struct TableRoleBoundaries {
  std::int32_t HeaderRowCount = 0;
  std::int32_t FirstFooterRow = 0;
};
// A merged cell may end on a boundary but not cross it.
void ValidateTableRowSpansWithinRoleBoundaries(const TableBlock& table, std::int32_t columnCount,
                                               TableRoleBoundaries boundaries);

// Every cell must leave a positive text width between its paddings. With
// narrow-cell relief a cell that does not gets zero horizontal paddings
// first. style is the working style of one layout: relief replaces it by a
// relieved copy, so the style it held (the block's, or the options'
// default shared by other tables) never changes and a relief made at one
// width does not follow the table to another.
void ValidateTableCellTextWidths(const TableBlock& table, PdfTableStyleView& style, double spacing,
                                 const std::vector<double>& columnWidths, std::int32_t columnCount);

// The values of a flow table's alignment and style the layout relies on,
// then the checks above in their order (the column count is the grid's).
void ValidateFlowTable(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount);

}  // namespace marlune::pdf
