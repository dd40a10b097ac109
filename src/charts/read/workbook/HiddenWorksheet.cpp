/*
 * Reduces a worksheet's hidden row and column marks to a form that answers range tests quickly.
 * The constructor walks the sheet once, collecting hidden rows into a sorted list and hidden
 * columns into running totals, and Intersects then reads only those two. HasHiddenCells needs no
 * instance and shares just the walk, ending it at the first hidden element.
 */
#include "charts/read/workbook/HiddenWorksheet.h"

#include <algorithm>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;

namespace {

bool IsHidden(pugi::xml_node element) {
  const std::string_view value = element.attribute("hidden").value();
  return value == "1" || value == "true";
}

std::optional<std::int64_t> Number(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return std::nullopt;
  return core::text::ParseInt64(attribute.value());
}

// Visits the row and col elements of a worksheet (under sheetData and cols).
template <typename Visit>
void VisitRowsAndColumns(pugi::xml_node worksheet, Visit&& visit) {
  // Other elements are skipped whole, so cells are never walked. The visitor returns false to end
  // the walk.
  ox::WalkDescendantsUntil(worksheet, [&](pugi::xml_node node) {
    const std::string_view name = ox::LocalName(node);
    if (name == "sheetData" || name == "cols") return ox::WalkStep::Descend;
    if (name == "row" || name == "col")
      return visit(node, name == "row") ? ox::WalkStep::Skip : ox::WalkStep::Stop;
    return ox::WalkStep::Skip;
  });
}

}  // namespace

HiddenWorksheet::HiddenWorksheet(pugi::xml_node worksheet)
    : hiddenColumns_(
          std::make_unique<std::array<std::int32_t, OfficeOpenXmlChartRanges::kMaxColumns + 1>>()) {
  constexpr std::int32_t kColumns = OfficeOpenXmlChartRanges::kMaxColumns;
  std::vector<std::int32_t> marks(kColumns + 2, 0);
  VisitRowsAndColumns(worksheet, [&](pugi::xml_node node, bool isRow) {
    if (!IsHidden(node)) return true;
    if (isRow) {
      const std::optional<std::int64_t> row = Number(node, "r");
      if (row && *row >= 1 && *row <= OfficeOpenXmlChartRanges::kMaxRows)
        hiddenRows_.push_back(static_cast<std::int32_t>(*row));
      return true;
    }
    const std::optional<std::int64_t> min = Number(node, "min");
    const std::optional<std::int64_t> max = Number(node, "max");
    if (min && max && *min >= 1 && *max <= kColumns && *max >= *min) {
      // A column span is marked only at its ends: min 2 and max 4 give +1 at 2 and -1 at 5. The
      // end mark can fall at kColumns + 1, hence the two extra entries.
      ++marks[static_cast<std::size_t>(*min)];
      --marks[static_cast<std::size_t>(*max) + 1];
    }
    return true;
  });
  std::sort(hiddenRows_.begin(), hiddenRows_.end());
  std::int32_t hiddenHere = 0;
  std::int32_t total = 0;
  (*hiddenColumns_)[0] = 0;
  for (std::int32_t column = 1; column <= kColumns; ++column) {
    hiddenHere += marks[static_cast<std::size_t>(column)];
    // Overlapping spans raise hiddenHere above 1, yet the column counts once.
    if (hiddenHere > 0) ++total;
    (*hiddenColumns_)[static_cast<std::size_t>(column)] = total;
  }
}

bool HiddenWorksheet::Intersects(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                                 std::int32_t lastColumn) const {
  // With hidden rows 3 and 9, the range 4 to 8 finds 9, which lies past lastRow.
  const auto row = std::lower_bound(hiddenRows_.begin(), hiddenRows_.end(), firstRow);
  if (row != hiddenRows_.end() && *row <= lastRow) return true;
  // Needs firstColumn of at least 1 and lastColumn of at most kMaxColumns, as both index the array
  // unchecked.
  return (*hiddenColumns_)[static_cast<std::size_t>(lastColumn)] >
         (*hiddenColumns_)[static_cast<std::size_t>(firstColumn - 1)];
}

bool HiddenWorksheet::HasHiddenCells(pugi::xml_node worksheet) {
  bool hidden = false;
  VisitRowsAndColumns(worksheet, [&](pugi::xml_node node, bool) {
    hidden = IsHidden(node);
    return !hidden;
  });
  return hidden;
}

}  // namespace marlune::charts::read
