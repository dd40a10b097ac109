/*
 * Turns a unit index of a cell's flow into a position from which the flow can go on, and gives
 * that position the hash and the text form that match its equality and its members.
 */
#include "pdf/layout/tables/contained/CellFlowCursor.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/text/RecordText.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"

namespace marlune::pdf {

CellFlowCursor GetContainedCellFlowCursor(const ContainedCellFlow& flow, std::int32_t unit) {
  const std::vector<FootnoteUnit>& units = flow.Story.Units;
  CellFlowCursor cursor;
  // The count itself stays a valid result and means that every unit is placed; no unit is read
  // then and Table stays null.
  cursor.Unit = std::clamp<std::int32_t>(unit, 0, static_cast<std::int32_t>(units.size()));
  if (cursor.Unit < static_cast<std::int32_t>(units.size())) {
    const FootnoteUnit& next = units[cursor.Unit];
    // TableRow 0 starts a table rather than continuing it. With one table cut into rows 0-1 and
    // row 2, the unit of row 2 yields the table and the unit before it yields null.
    if (next.TableRows != nullptr && next.TableRow > 0 && !next.Block.empty())
      cursor.Table = static_cast<const TableBlock*>(next.Block.front().get());
  }
  return cursor;
}

std::int32_t CellFlowCursor::GetHashCode() const noexcept {
  return core::CombineHash(core::CombineHash(core::HashRecordType("CellFlowCursor"), Unit),
                           core::FoldHash(std::hash<const void*>{}(Table)));
}

std::string ToString(const CellFlowCursor& cursor) {
  return core::text::RecordText("CellFlowCursor")
      .Add("Unit", cursor.Unit)
      .Add("Table", cursor.Table != nullptr ? std::optional<std::string_view>("TableBlock") : std::nullopt)
      .Finish();
}

}  // namespace marlune::pdf
