#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "pdf/layout/columns/ColumnBalanceUnits.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/tables/TableGeometry.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

struct ColumnFlowScope;

// A table row that the column balance may divide by lines, with what
// measures its segments (points).
struct ColumnBalanceRowFragment {
  // The table as it is laid out; the fragments of one measurement share it.
  std::shared_ptr<const PreparedTableGeometry> Geometry;
  // The frame the line-fit rule keeps kept paragraphs whole within.
  double ContinuationFrameHeight = 0;
  std::int32_t Row = 0;
  // The first line of the row still to be placed.
  std::int32_t StartLine = 0;
  // Above the first segment when it starts in the current column (spacing
  // or caption, the rows before the row, joined content), and when it has to
  // start a new column.
  double LeadingHeight = 0;
  double ColumnStartLeadingHeight = 0;
  // Above every later segment at the top of a new column.
  double ContinuationLeadingHeight = 0;
  // After the last segment: the rows after the row, the table's spacing
  // after at its end, the cell spacing when rows follow.
  double TrailingHeight = 0;

  std::int32_t LineCount() const;
  // The segment of lineCount lines from startLine.
  double Measure(std::int32_t startLine, std::int32_t lineCount) const;
  // How many of the lines from startLine fit the height, moved back to a
  // line after which the row may be cut; with belowContent a segment that
  // finds no such line gives 0.
  std::int32_t LinesThatFit(std::int32_t startLine, double height, bool belowContent,
                            std::optional<std::int32_t> most) const;
  // The rest of the row with the leading and trailing heights.
  double Height() const;
  ColumnBalanceRowFragment WithSpacing(double leading, double columnStartLeading, double trailing) const;
};

// The units of a table at the column width: one per group of rows that must
// stand together (the header with its first body rows, the last body rows
// with the footer, rows a merged cell holds), a row that may break across
// pages becoming a row fragment when the flow divides table rows; one unit
// of it all for a table kept together. None for a floating table or one out
// of the vertical flow. Validation errors pass.
std::optional<ColumnBalanceUnits> MeasureTableColumnBalanceUnits(LayoutContext& context, const TableBlock& table,
                                                                 double width, const ColumnFlowScope& flow);

// The units of a prepared table from a row and line on: top stands above a
// table that starts at its first row; a resumed table starts with its
// continuation spacing and repeated header. None when a table resumed in
// the middle of a row cannot divide rows, and for a floating table or one
// out of the vertical flow.
std::optional<ColumnBalanceUnits> MeasurePreparedTableColumnBalanceUnits(
    const std::shared_ptr<const PreparedTableGeometry>& geometry, double continuationFrameHeight,
    bool divideRows, std::int32_t startRow, std::int32_t startLine, double top);

}  // namespace marlune::pdf
