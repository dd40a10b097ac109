#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>

namespace marlune::word {

class WordTableCell;
class WordTableRow;

// Column and row spans and logical grid columns from w:gridSpan, w:hMerge,
// w:vMerge and w:gridBefore.
namespace WordTableCellSpanResolver {
// w:gridSpan; 1 when missing or not positive.
std::int32_t GetGridWidth(pugi::xml_node cell);
std::int32_t GetColumnSpan(pugi::xml_node cell);
std::int32_t GetRowSpan(const WordTableCell& cell);
// The first grid column of the cell; none outside a row or when not found.
std::optional<std::int32_t> TryGetLogicalColumn(pugi::xml_node cell);
WordTableCell* FindCellStartingAtLogicalColumn(WordTableRow& row, std::int32_t column);
std::int32_t GetGridBefore(const WordTableRow& row);
std::int32_t GetGridBefore(pugi::xml_node row);
}  // namespace WordTableCellSpanResolver

}  // namespace marlune::word
