#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/layout/passes/PageStructElement.h"
#include "pdf/layout/tables/cells/TableCellLayout.h"
#include "pdf/model/tables/PdfTableCellKey.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

// The progress of one vertically merged cell whose text flows down the rows
// it covers and on into later fragments of the table (points, y upwards).
struct TableSpanCellFlow {
  std::int32_t StartRow = 0;
  TableCellLayout Layout;
  // The merged area painted in earlier fragments, with the spacing of the
  // row boundaries skipped between them.
  double PlacedHeight = 0;
  std::int32_t PlacedLineCount = 0;
  // Some part of the cell stands on an earlier fragment.
  bool HasPlacedContent = false;
  // The cell's part in the current fragment: its top, its height down to
  // the bottom of the row admitted last (0 when nothing is pending), its
  // first row, and per admitted row the height that row contributes.
  double FragmentTop = 0;
  double FragmentHeight = 0;
  std::int32_t FragmentFirstRow = 0;
  std::int32_t LastAdmittedRow = 0;
  std::vector<double> RowSegments;
  // The empty height above the text that the vertical alignment asks for
  // over the whole merged area, once computed.
  bool AlignmentLeadingResolved = false;
  double AlignmentLeadingHeight = 0;
  // Whether the cell cites notes (set by a flow that places page notes),
  // and how many lines from its top have their notes reserved on a page.
  bool CitesFootnotes = false;
  std::int32_t NoteLineCount = 0;
  // Tagging: the page (by its start count) whose row element the cell's
  // content goes under, and that row element; 0 and none while untagged
  // or unbound.
  std::int64_t StructureRow = 0;
  std::shared_ptr<const PdfWriter::PageStructElement> StructureCell;

  // The first row after the cell.
  std::int32_t EndRow() const noexcept { return StartRow + Layout.RowSpan; }
};

// The merged cells of one table whose text may flow across rows and
// fragments: body cells of two or more rows, not rotated, without objects,
// data bars or icons (which the rows paint), over rows that all may break
// and none of fixed height. Any other merged cell spreads its height over
// its rows and keeps them on one page. A copy is an independent cursor:
// planning a fragment on a copy and painting it from another copy of the
// same state gives the same split.
struct TableSpanFlow {
  // A flow without merged cells.
  TableSpanFlow() = default;
  // The body rows are firstBodyRow up to bodyEnd.
  TableSpanFlow(const TableBlock& table, const PdfTableStyle& style, std::int32_t columnCount,
                std::int32_t firstBodyRow, std::int32_t bodyEnd);

  // In the order of their start rows, left to right within a row.
  std::vector<TableSpanCellFlow> Spans;
  // Indexes into Spans of the cells admitted and not yet ended, in order.
  std::vector<std::size_t> ActiveSpans;
  // Indexes into Spans by the cell's first (row, column).
  PdfTableCellMap<std::size_t> SpansByStart;
  // Per row of the table, whether a flowing cell covers it.
  std::vector<bool> CoveredRows;
  // The first of Spans not admitted yet.
  std::size_t NextSpanIndex = 0;
  // A cell fill of the style starts a flowing cell: cell borders then wait
  // for the end of the fragment, so that no fill covers them.
  bool HasFilledSpanCells = false;

  // The flowing cell that starts at (row, column), or null.
  const TableSpanCellFlow* FindByStart(std::int32_t row, std::int32_t column) const;
  TableSpanCellFlow* FindByStart(std::int32_t row, std::int32_t column);
  bool IsCoveredRow(std::int32_t row) const noexcept;

  // A row, or one more segment of a row that was split, stands between top
  // and bottom: cells that ended before it leave the active list, cells
  // that start at or above it join, and every active cell's part in the
  // fragment grows down to bottom.
  void AdmitRow(std::int32_t row, double top, double bottom, double spacing);
  // Every active cell not bound on the page yet goes under the row element.
  void BindStructureRow(std::int64_t page, const std::shared_ptr<const PdfWriter::PageStructElement>& row);
  // An independent copy whose cells are bound to no structure.
  TableSpanFlow CloneCursor() const;
};

}  // namespace marlune::pdf
