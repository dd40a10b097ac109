#pragma once

#include <cstdint>
#include <string>

#include "core/office/OfficeValueHash.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

struct ContainedCellFlow;

// Where a cell's flow stands after a fragment: the index of the next unit
// to place and, when that unit goes on inside a nested table whose earlier
// rows were placed, that table (null otherwise).
struct CellFlowCursor {
  std::int32_t Unit = 0;
  const TableBlock* Table = nullptr;

  friend bool operator==(const CellFlowCursor&, const CellFlowCursor&) = default;
  // Of the table's identity, as the equality compares it.
  std::int32_t GetHashCode() const noexcept;
};

// The cursor of the flow before its unit (clamped to the units).
CellFlowCursor GetContainedCellFlowCursor(const ContainedCellFlow& flow, std::int32_t unit);

// The text form for diagnostics: its members in order, the table by its
// type name (nothing when there is none).
std::string ToString(const CellFlowCursor& cursor);

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::CellFlowCursor> : marlune::core::GetHashCodeHasher {};
