#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "pdf/layout/tables/TableCellLayout.h"
#include "pdf/layout/tables/TableCellLayoutCache.h"
#include "pdf/model/PdfTableStyle.h"
#include "pdf/model/TableBlock.h"

namespace marlune::pdf {

// The progress of one vertically merged cell whose text flows over its
// rows and across the fragments of a table. Heights are points, y upwards.
struct TableSpanCellFlow {
  std::int32_t StartRow = 0;
  // The cell's placement in the grid; the flow keeps its cache alive.
  const TableCellLayout* Layout = nullptr;
  // The merged area already painted in earlier fragments, with the spacing
  // of the row boundaries skipped between them.
  double PlacedHeight = 0;
  std::int32_t PlacedLineCount = 0;
  bool HasPlacedContent = false;
  // The cell's part in the current fragment: its top, its height down to
  // the bottom of the last admitted row (0 when nothing is pending), its
  // first row, and per admitted row the height it adds.
  double FragmentTop = 0;
  double FragmentHeight = 0;
  std::int32_t FragmentFirstRow = 0;
  std::int32_t LastAdmittedRow = 0;
  std::vector<double> RowSegments;
  // The empty height above the text that the vertical alignment asks for
  // over the whole merged area, once computed.
  bool AlignmentLeadingResolved = false;
  double AlignmentLeadingHeight = 0;

  std::int32_t Column() const noexcept { return Layout->Column; }
  // The first row after the cell.
  std::int32_t EndRow() const noexcept { return StartRow + Layout->RowSpan; }
};

// (start row, column) of a merged cell.
using TableSpanKey = std::pair<std::int32_t, std::int32_t>;
// Lines of merged cells committed by a planned fragment.
using TableSpanLineCounts = std::map<TableSpanKey, std::int32_t>;

// The merged cells of one table that flow: body cells spanning two or more
// rows, unrotated, without objects, over rows that have no fixed height and
// may all break. Other merged cells keep their text within their rows.
// A copy (CloneCursor) is independent of the original, so a planner can
// replay a split the painter reproduces.
class TableSpanFlow {
 public:
  // An empty flow: every query answers nothing.
  TableSpanFlow() = default;
  // The flowing cells of body rows firstBodyRow to bodyEnd − 1.
  TableSpanFlow(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount,
                std::int32_t firstBodyRow, std::int32_t bodyEnd);

  TableSpanFlow CloneCursor() const { return *this; }

  // A row, or a further segment of a split row, placed between top and
  // bottom: cells ending above it leave, cells starting at or above it
  // join, and every active cell's part grows.
  void AdmitRow(std::int32_t row, double top, double bottom, double spacing);

  std::vector<TableSpanCellFlow>& Spans() noexcept { return spans_; }
  const std::vector<TableSpanCellFlow>& Spans() const noexcept { return spans_; }
  // Indexes into Spans of the cells being placed, in Spans order.
  const std::vector<std::size_t>& ActiveSpans() const noexcept { return active_; }
  // The cell that starts at (row, column), or null.
  TableSpanCellFlow* FindByStart(std::int32_t row, std::int32_t column) noexcept;
  const TableSpanCellFlow* FindByStart(std::int32_t row, std::int32_t column) const noexcept;
  bool StartsSpan(std::int32_t row, std::int32_t column) const noexcept {
    return FindByStart(row, column) != nullptr;
  }
  // Whether a flowing cell covers the row.
  bool CoversRow(std::int32_t row) const noexcept;
  // The cells (active or not) that may cover the row: those starting within
  // the largest row span above it; each still needs StartRow <= row < EndRow.
  std::span<const TableSpanCellFlow> SpansStartingNear(std::int32_t row) const;
  std::size_t NextSpanIndex() const noexcept { return nextSpan_; }
  // A flowing cell's first cell has a fill of its own.
  bool HasFilledSpanCells() const noexcept { return hasFilledSpanCells_; }
  bool Empty() const noexcept { return spans_.empty(); }

 private:
  std::shared_ptr<const TableCellLayoutCache> cache_;
  std::vector<TableSpanCellFlow> spans_;
  std::vector<std::size_t> active_;
  // Shared by copies: neither changes after construction.
  std::shared_ptr<const std::map<TableSpanKey, std::size_t>> byStart_;
  std::shared_ptr<const std::vector<bool>> coveredRows_;
  std::size_t nextSpan_ = 0;
  std::int32_t maxRowSpan_ = 1;
  bool hasFilledSpanCells_ = false;
};

}  // namespace marlune::pdf
