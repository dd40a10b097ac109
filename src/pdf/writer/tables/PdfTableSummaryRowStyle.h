#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf::PdfWriter {

// A row map names, per summary row in order, the zero-based table row it
// copies, or a negative number for none.
using TableSummaryRowMap = std::span<const std::int32_t>;

// The entries of the map whose row a summary row copies, under that
// summary row's index (same column); an empty map (none) when no entry
// moves.
template <typename Value>
PdfTableCellMap<Value> Remap(const PdfTableCellMap<Value>& map, TableSummaryRowMap rows) {
  PdfTableCellMap<Value> remapped;
  if (map.empty()) return remapped;
  for (std::size_t a = 0; a < rows.size(); ++a) {
    if (rows[a] < 0) continue;
    for (const auto& [key, value] : map) {
      if (key.Row == rows[a])
        remapped.emplace(PdfTableCellKey{static_cast<std::int32_t>(a), key.Column}, value);
    }
  }
  return remapped;
}

// One entry per summary row: the list's entry at the copied row when it
// lies inside the list, else unset; an empty list (none) when no entry is
// set.
template <typename Value>
std::vector<std::optional<Value>> RemapRows(const std::vector<std::optional<Value>>& list,
                                            TableSummaryRowMap rows) {
  std::vector<std::optional<Value>> remapped;
  if (list.empty()) return remapped;
  bool anySet = false;
  for (const std::int32_t source : rows) {
    const bool inside = source >= 0 && static_cast<std::size_t>(source) < list.size();
    remapped.push_back(inside ? list[static_cast<std::size_t>(source)] : std::nullopt);
    anySet = anySet || remapped.back().has_value();
  }
  if (!anySet) remapped.clear();
  return remapped;
}

// The style page summary rows are drawn with: a copy of the table's style
// with no header rows, every summary row a footer row, the page-summary
// switch, minimum body rows, spacing and corner radius cleared, and the
// per-cell and per-row settings of each copied table row moved to its
// summary row.
std::shared_ptr<PdfTableStyle> CreateTableSummaryRowStyle(const PdfTableStyle& style,
                                                          TableSummaryRowMap rows);

}  // namespace marlune::pdf::PdfWriter
