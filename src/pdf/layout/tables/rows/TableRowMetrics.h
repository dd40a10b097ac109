#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// Per-row settings of a table style and sums of row and column sizes, in
// points. A per-row list that does not reach a row leaves it unset.

// The row's own minimum height, else the table's.
double GetTableRowMinHeight(const PdfTableStyle& style, std::int32_t row) noexcept;
// The row's fixed height, when it has one.
std::optional<double> GetTableRowFixedHeight(const PdfTableStyle& style, std::int32_t row) noexcept;
// The row's own permission, else the table's.
bool GetTableRowAllowBreakAcrossPages(const PdfTableStyle& style, std::int32_t row) noexcept;
// RepeatHeaderRowCount when set, else every header row.
std::int32_t GetTableRepeatHeaderRowCount(const PdfTableStyle& style) noexcept;
// The leading header rows that keep whole: those that also repeat. A header
// row that only wears the header's look splits like a body row.
std::int32_t GetTableWholeHeaderRowCount(const PdfTableStyle& style) noexcept;

// The sums take a start, a spacing and a count cut at the end of the list.
// Each row with the spacing after it, except the table's last row.
double GetTableRowsHeight(const std::vector<double>& rowHeights, std::int32_t start, double spacing,
                          std::int32_t count) noexcept;
// The spanned sizes with the spacing between them.
double GetTableCellHeight(const std::vector<double>& rowHeights, std::int32_t start, double spacing,
                          std::int32_t span) noexcept;
double GetTableCellWidth(const std::vector<double>& columnWidths, std::int32_t start, double spacing,
                         std::int32_t span) noexcept;

}  // namespace marlune::pdf
