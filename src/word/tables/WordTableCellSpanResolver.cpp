/*
 * Works out how many grid columns and rows a cell covers and at which grid column it starts. A
 * cell does not store its column, so each lookup walks the row from its start, adding the skipped
 * columns and the widths of the cells ahead. GetRowSpan builds on this: it takes the cell's column
 * and span and looks for matching continuation cells in the rows below. No result is kept between
 * calls.
 */
#include "word/tables/WordTableCellSpanResolver.h"

#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableContent.h"
#include "word/tables/WordTableRow.h"

namespace marlune::word::WordTableCellSpanResolver {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

std::optional<std::string_view> HorizontalMergeValue(pugi::xml_node cell) {
  return ox::Attribute(ox::FirstChild(ox::FirstChild(cell, names::w::tcPr), names::w::hMerge), names::w::val);
}

// The widths come from the document and can add up past 32 bits, where plain signed addition would
// be undefined.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    throw core::OverflowError("Arithmetic operation resulted in an overflow.");
  return sum;
}

}  // namespace

std::int32_t GetGridWidth(pugi::xml_node cell) {
  pugi::xml_node span = ox::FirstChild(ox::FirstChild(cell, names::w::tcPr), names::w::gridSpan);
  std::optional<std::int32_t> value = ox::ReadLenientInt32(span, names::w::val);
  // At least 1, so the running column in the walks below always grows.
  return value && *value > 0 ? *value : 1;
}

// A w:gridSpan above 1 wins. Otherwise a w:hMerge "restart" cell takes in the cells that continue
// it: restart, continue, continue with w:gridSpan 2, then a plain cell gives 1 + 1 + 2 = 4.
std::int32_t GetColumnSpan(pugi::xml_node cell) {
  std::int32_t width = GetGridWidth(cell);
  if (width > 1) return width;
  if (HorizontalMergeValue(cell) != "restart") return 1;
  pugi::xml_node row = ox::NearestAncestor(cell, names::w::tr);
  if (!row) return 1;
  std::int32_t sum = 0;
  bool after = false;
  for (pugi::xml_node other : WordTableContent::Cells(row)) {
    if (!after) {
      // Skips the cells up to and including this one; its own width, known to be 1 here, is added
      // at the end.
      after = other == cell;
      continue;
    }
    pugi::xml_node merge = ox::FirstChild(ox::FirstChild(other, names::w::tcPr), names::w::hMerge);
    // A w:hMerge without w:val continues the merge, so only a missing element or "restart" ends
    // it.
    if (!merge || ox::Attribute(merge, names::w::val) == "restart") break;
    sum = CheckedAdd(sum, GetGridWidth(other));
  }
  return CheckedAdd(sum, 1);
}

std::int32_t GetGridBefore(pugi::xml_node row) {
  pugi::xml_node before = ox::FirstChild(ox::FirstChild(row, names::w::trPr), names::w::gridBefore);
  std::optional<std::int32_t> value = ox::ReadLenientInt32(before, names::w::val);
  return value && *value > 0 ? *value : 0;
}

std::int32_t GetGridBefore(const WordTableRow& row) {
  return GetGridBefore(row.Element());
}

// Columns count from 0: with w:gridBefore 1 and widths 2 and 1 ahead, the third cell starts at 4.
std::optional<std::int32_t> TryGetLogicalColumn(pugi::xml_node cell) {
  pugi::xml_node row = ox::NearestAncestor(cell, names::w::tr);
  if (!row) return std::nullopt;
  std::int32_t column = GetGridBefore(row);
  for (pugi::xml_node other : WordTableContent::Cells(row)) {
    if (other == cell) return column;
    column = CheckedAdd(column, GetGridWidth(other));
  }
  return std::nullopt;
}

WordTableCell* FindCellStartingAtLogicalColumn(WordTableRow& row, std::int32_t column) {
  std::int32_t current = GetGridBefore(row);
  for (WordTableCell* cell : row.GetCells()) {
    if (current == column) return cell;
    // The column only grows, so once past the target no later cell can start there. With widths 2
    // and 1, column 1 lies inside the first cell and gives null.
    if (current > column) return nullptr;
    current = CheckedAdd(current, GetGridWidth(cell->Element()));
  }
  return nullptr;
}

std::int32_t GetRowSpan(const WordTableCell& cell) {
  if (cell.VerticalMerge() != WordCellMerge::Restart) return 1;
  std::vector<WordTableRow*> rows = cell.Table().Rows();
  std::size_t index = 0;
  while (index < rows.size() && !(*rows[index] == cell.Row())) ++index;
  if (index == rows.size()) return 1;
  std::optional<std::int32_t> column = TryGetLogicalColumn(cell.Element());
  if (!column) return 1;
  std::int32_t span = GetColumnSpan(cell.Element());
  std::int32_t count = 1;
  for (std::size_t i = index + 1; i < rows.size(); ++i) {
    WordTableCell* below = FindCellStartingAtLogicalColumn(*rows[i], *column);
    // A cell below counts only if it starts at the same column, continues the merge and has the
    // same span; the first row that fails ends the count.
    if (!below || below->VerticalMerge() != WordCellMerge::Continue ||
        GetColumnSpan(below->Element()) != span) {
      break;
    }
    ++count;
  }
  return count;
}

}  // namespace marlune::word::WordTableCellSpanResolver
