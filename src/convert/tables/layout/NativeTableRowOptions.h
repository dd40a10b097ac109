#pragma once

#include <optional>
#include <vector>

namespace marlune::pdf {
class PdfTableStyle;
}
namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

using NativeTableRowHeights = std::vector<std::optional<double>>;  // points, one per row

// Per row whether it may break across pages; none when every row agrees.
std::optional<std::vector<bool>> GetNativeTableRowBreakPolicies(word::WordTable& table);

// Per row its w:trHeight in points when positive and of the asked kind
// (exact, or any other rule); none when no row has one.
std::optional<NativeTableRowHeights> GetNativeTableRowHeights(word::WordTable& table, bool exact);

// The height every row shares (within 0.001 pt); none otherwise.
std::optional<double> GetNativeUniformTableRowHeight(const NativeTableRowHeights& heights);

// Row breaking and row heights, in the most compact form the PDF style has.
void ApplyNativeTableRowOptions(word::WordTable& table, pdf::PdfTableStyle& style);

}  // namespace marlune::convert
