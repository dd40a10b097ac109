#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>
#include <vector>

#include "word/tables/WordTable.h"

namespace marlune::word {
class WordTableCell;
}

namespace marlune::convert {

// One cell of a row with its place in the grid. A vertical-merge
// continuation is flagged only when a cell of the same column and span above
// it merges down; any other w:vMerge cell starts a merge of its own, so that
// every pass of a table sees the same grid.
struct NativeTableCellPlacement {
  word::WordTableCell* Cell = nullptr;
  std::int32_t Row = 0;
  std::int32_t Column = 0;  // first grid column, w:gridBefore counted
  std::int32_t ColumnSpan = 1;
  std::int32_t RowSpan = 1;  // rows of the merge this cell starts
  bool ContinuesHorizontalMerge = false;
  bool ContinuesVerticalMerge = false;
};

// A Word table reduced to one column grid: the cells of every row in order,
// a width per grid column in points and each row's empty grid cells before
// and after.
struct NativeTableLayout {
  std::vector<std::vector<NativeTableCellPlacement>> Rows;
  std::vector<float> ColumnWidths;
  std::vector<std::int32_t> RowStartColumns;
  std::vector<std::int32_t> RowEndGaps;

  std::int32_t ColumnCount() const noexcept { return static_cast<std::int32_t>(ColumnWidths.size()); }
  std::int32_t RowCount() const noexcept { return static_cast<std::int32_t>(Rows.size()); }
  // 0 for an index outside the rows.
  std::int32_t GetRowStartColumn(std::int32_t row) const noexcept;
};

// The layouts of one conversion's tables, made once per w:tbl and shared by
// every stage that sizes or walks a table.
class TableLayoutCache {
 public:
  static constexpr std::int32_t kMaxNestingLevels = 128;
  static constexpr std::int64_t kMaxGridColumns = 16384;

  // InvalidDataError for a depth of 128 or more (checked on every call) and
  // for a grid wider than 16,384 columns. The layout points at the cells of
  // the facade it was first made from: the cache keeps the facades of the
  // nested tables it lays out itself, the caller keeps the others alive while
  // it asks for them.
  const NativeTableLayout& GetLayout(word::WordTable& table, std::int32_t depth);

  // InvalidDataError above the grid limit.
  static void EnsureSupportedColumnCount(std::int64_t count);

 private:
  std::unordered_map<pugi::xml_node, std::unique_ptr<const NativeTableLayout>, word::XmlNodeHash> layouts_;
  // The facades of the nested tables laid out on the way: their layouts
  // point at their cells.
  std::vector<std::unique_ptr<word::WordTable>> nestedTables_;
};

// InvalidDataError "Table nesting exceeds the supported limit of 128
// levels." for a depth of 128 or more.
void EnsureNativeTableDepth(std::int32_t depth);

}  // namespace marlune::convert
