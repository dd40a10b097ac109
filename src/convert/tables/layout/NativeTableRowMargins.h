#pragma once

#include <cstdint>
#include <optional>

namespace marlune::pdf {
class PdfTableStyle;
}
namespace marlune::word {
class WordTable;
class WordTableRow;
}  // namespace marlune::word

namespace marlune::convert {

struct NativeTableLayout;

// A row's declared w:trHeight in points and whether its rule is exact (else
// at least); none without a value, for zero, or with the automatic rule.
struct NativeRowHeightRule {
  double Points = 0;
  bool Exact = false;
};
std::optional<NativeRowHeightRule> ReadNativeRowHeightRule(const word::WordTableRow& row);

// The largest half thickness of the top (or bottom) borders the row's cells
// paint, in points; 0 for a row without cells.
double GetNativeTableRowBorderInset(const NativeTableLayout& layout, const pdf::PdfTableStyle& style,
                                    std::int32_t row, bool top);

// A table whose cells touch: each row's largest top and bottom cell margins
// pad all its cells, and its w:trHeight grows by them (an exact row by its
// bottom margin only, an at-least row by both and its border insets).
// Nothing for tables with cell spacing or a border frame.
void ApplyNativeUnspacedTableRowMargins(word::WordTable& table, const NativeTableLayout& layout,
                                        pdf::PdfTableStyle& style);

}  // namespace marlune::convert
