/*
 * Reads per-row settings out of a table style and adds up runs of row heights or column widths.
 * The per-row getters look their row up through one bounds-checked helper and fall back to the
 * table-wide value, or to no value for a fixed height. The public sums share one loop and differ
 * only in whether the spacing after the run's last entry counts.
 */
#include "pdf/layout/tables/rows/TableRowMetrics.h"

#include <algorithm>

namespace marlune::pdf {

namespace {

template <typename T>
const T* RowEntry(const std::vector<T>& list, std::int32_t row) noexcept {
  // Null stands for a row outside the list, negative rows included. An entry that is found can
  // still be an empty optional, so callers test both.
  return row >= 0 && row < static_cast<std::int32_t>(list.size()) ? &list[row] : nullptr;
}

// The spanned entries with the spacing between them (and, with
// spacingAfterLast, after the last unless it ends the list).
double SpanSum(const std::vector<double>& sizes, std::int32_t start, double spacing, std::int32_t count,
               bool spacingAfterLast) noexcept {
  const auto size = static_cast<std::int32_t>(sizes.size());
  const std::int32_t first = std::max(0, start);
  // The end counts from the unclamped start, so a negative start loses the entries before 0: start
  // -1 with count 3 sums entries 0 and 1.
  const std::int32_t end = std::min(size, start + std::max(0, count));
  if (first >= end) return 0;
  double sum = 0;
  for (std::int32_t i = first; i < end; ++i) {
    sum += sizes[i];
    // With sizes 10, 20, 30, spacing 2 and start 0, a count of 2 gives 32, or 34 with
    // spacingAfterLast because a third entry follows; a count of 3 gives 64 either way.
    if (i + 1 < end || (spacingAfterLast && i + 1 < size)) sum += spacing;
  }
  return sum;
}

}  // namespace

double GetTableRowMinHeight(const PdfTableStyle& style, std::int32_t row) noexcept {
  const auto* entry = RowEntry(style.RowMinHeights(), row);
  return entry && *entry ? (*entry)->ToPoints() : style.MinRowHeight().ToPoints();
}

std::optional<double> GetTableRowFixedHeight(const PdfTableStyle& style, std::int32_t row) noexcept {
  const auto* entry = RowEntry(style.FixedRowHeights(), row);
  if (entry && *entry) return (*entry)->ToPoints();
  return std::nullopt;
}

bool GetTableRowAllowBreakAcrossPages(const PdfTableStyle& style, std::int32_t row) noexcept {
  const auto* entry = RowEntry(style.RowAllowBreakAcrossPages, row);
  return entry && *entry ? **entry : style.AllowRowBreakAcrossPages;
}

std::int32_t GetTableRepeatHeaderRowCount(const PdfTableStyle& style) noexcept {
  return style.RepeatHeaderRowCount().value_or(style.HeaderRowCount());
}

std::int32_t GetTableWholeHeaderRowCount(const PdfTableStyle& style) noexcept {
  // With 3 header rows, a repeat count of 1 gives 1 and a repeat count of 5 gives 3.
  return std::min(style.HeaderRowCount(), GetTableRepeatHeaderRowCount(style));
}

double GetTableRowsHeight(const std::vector<double>& rowHeights, std::int32_t start, double spacing,
                          std::int32_t count) noexcept {
  return SpanSum(rowHeights, start, spacing, count, true);
}

double GetTableCellHeight(const std::vector<double>& rowHeights, std::int32_t start, double spacing,
                          std::int32_t span) noexcept {
  return SpanSum(rowHeights, start, spacing, span, false);
}

double GetTableCellWidth(const std::vector<double>& columnWidths, std::int32_t start, double spacing,
                         std::int32_t span) noexcept {
  return SpanSum(columnWidths, start, spacing, span, false);
}

}  // namespace marlune::pdf
