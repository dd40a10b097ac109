/*
 * Works out how much of a table must be placed together with its repeated header. The first body
 * placement is either a whole viewport row group or the smallest legal piece of a row, and the
 * starting group weighs it against the style's minimum of whole body rows. One predicate on the
 * row counts decides whether the header is kept with the body at all, and the group and height
 * functions give up early when it says no. The measurements read the heights and line counts
 * already prepared in the geometry.
 */
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"

#include <algorithm>

#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"

namespace marlune::pdf {
namespace {

// Slack in points for rounding in summed heights: 700.0005 still fits a frame of 700.
constexpr double kTolerance = 0.001;

std::int32_t RowCountOf(const PreparedTableGeometry& geometry) {
  return static_cast<std::int32_t>(geometry.Table->Rows().size());
}

std::int32_t ColumnCountOf(const PreparedTableGeometry& geometry) {
  return static_cast<std::int32_t>(geometry.ColumnWidths.size());
}

// Built once and kept on the table's layout cache.
const ViewportRowGroups& ViewportGroupsOf(const PreparedTableGeometry& geometry) {
  return GetTableViewportRowGroups(*geometry.Table, ColumnCountOf(geometry), {});
}

}  // namespace

// The last condition needs a body row between header and footer: with one of each, two rows give 1
// < 1 and fail, while three give 1 < 2 and pass.
bool KeepsRepeatedHeaderWithFirstBodyFragment(const PdfTableStyle& style, std::int32_t rowCount) {
  return !style.AllowHeaderWithoutBodyRows && style.HeaderRowCount() > 0 &&
         GetTableRepeatHeaderRowCount(style) > 0 &&
         style.HeaderRowCount() < rowCount - style.FooterRowCount();
}

std::int32_t GetTableFirstPageBodyRowPreference(const PdfTableStyle& style, std::int32_t rowCount) {
  const std::int32_t minimum = style.MinimumBodyRowsOnFirstPage();
  return KeepsRepeatedHeaderWithFirstBodyFragment(style, rowCount) ? std::max(1, minimum) : minimum;
}

// The heights must hold one entry for each table row, because their count serves as the row count.
// The callback runs only after the check has passed, so the row it receives is a real body row.
double MeasureTableHeaderFirstBodyHeight(const PdfTableStyle& style, const std::vector<double>& heights,
                                         double spacing,
                                         const std::function<double(std::int32_t)>& placement) {
  if (!KeepsRepeatedHeaderWithFirstBodyFragment(style, static_cast<std::int32_t>(heights.size()))) return 0;
  return GetTableRowsHeight(heights, 0, spacing, style.HeaderRowCount()) + placement(style.HeaderRowCount());
}

TableRowPlacement MeasureTableFirstLegalRowFragmentHeight(const PreparedTableGeometry& geometry,
                                                          std::int32_t row, double frameHeight) {
  const PdfTableStyle& style = *geometry.Style;
  const PreparedFlowTableRows& rows = geometry.Rows;
  TableRowPlacement placement;
  placement.Height = rows.Heights[row];
  placement.LineCount = rows.LineCounts[row];
  // Rows that must stay whole return here with the full height and line count, before any
  // merged-cell flow is built.
  if (style.KeepTogether || !GetTableRowAllowBreakAcrossPages(style, row) ||
      IsInTableViewportRowGroup(ViewportGroupsOf(geometry), row))
    return placement;
  const std::int32_t bodyEnd = RowCountOf(geometry) - style.FooterRowCount();
  const TableSpanFlow spans(*geometry.Table, style, ColumnCountOf(geometry), style.HeaderRowCount(), bodyEnd);
  const bool covered = spans.IsCoveredRow(row);
  std::vector<TableCellLayout> cells;
  for (const TableCellLayout& cell : GetTableCellLayouts(*geometry.Table, row, ColumnCountOf(geometry))) {
    // In a row under a flowing merged cell, the cells that start such a flow are left out, so
    // their text has no say in where this row may be cut.
    if (!covered || spans.FindByStart(row, cell.Column) == nullptr) cells.push_back(cell);
  }
  TableFragmentBoundary fragment;
  fragment.FirstFragment = true;
  fragment.KeepHeight = frameHeight;
  const std::int32_t lineCount = rows.LineCounts[row];
  // Counting up from one line makes the first allowed boundary the smallest piece. If a five-line
  // row first allows a cut after two lines, the result has a line count of 2 and is not whole.
  for (std::int32_t lines = 1; lines <= lineCount; ++lines) {
    fragment.LineCount = lines;
    if (!IsTableRowFragmentBoundaryAllowed(rows, row, cells, fragment)) continue;
    const double height = MeasurePreparedTableRowSegmentHeight(geometry.RowsView(), row, 0, lines, false);
    // A covered row is never reported as whole, even when all its own lines fit, and its height is
    // capped at the row's own height.
    if (covered) return {std::min(height, rows.OwnHeights[row]), 1, false, lines};
    return {height, 1, lines == lineCount, lines};
  }
  // Reached when no boundary was allowed or the row has no lines; the full row height set at the
  // start stands.
  placement.Whole = !covered;
  return placement;
}

TableRowPlacement MeasureTableFirstBodyPlacementHeight(const PreparedTableGeometry& geometry,
                                                       std::int32_t row, double frameHeight) {
  const ViewportRowGroups& groups = ViewportGroupsOf(geometry);
  // A row inside a group but not at its start also goes this way, and comes back uncut because the
  // row measurement refuses to split group members.
  if (!StartsTableViewportRowGroup(groups, row))
    return MeasureTableFirstLegalRowFragmentHeight(geometry, row, frameHeight);
  TableRowPlacement placement;
  placement.Height = GetTableViewportPlacementHeight(groups, geometry.Rows.Heights,
                                                     GetTableCellSpacing(*geometry.Style), row);
  // The group end is the last row itself, not the one after it: a group from row 2 to row 4 counts
  // 3 rows.
  placement.RowCount = groups.GroupEnds()[row] - row + 1;
  placement.LineCount = geometry.Rows.LineCounts[groups.GroupEnds()[row]];
  return placement;
}

TableHeaderGroup MeasureTableHeaderStartingGroup(const PreparedTableGeometry& geometry, double frameHeight) {
  const PdfTableStyle& style = *geometry.Style;
  const std::int32_t rowCount = RowCountOf(geometry);
  TableHeaderGroup group;
  if (!KeepsRepeatedHeaderWithFirstBodyFragment(style, rowCount)) return group;
  const std::vector<double>& heights = geometry.Rows.Heights;
  const double spacing = GetTableCellSpacing(style);
  const std::int32_t headers = style.HeaderRowCount();
  const double header = GetTableRowsHeight(heights, 0, spacing, headers);
  const TableRowPlacement first = MeasureTableFirstBodyPlacementHeight(geometry, headers, frameHeight);
  const double withFirst = header + first.Height;
  // The minimum is clamped to the body rows present: 10 rows with one header, one footer and a
  // minimum of 3 give min(8, 3) = 3.
  const std::int32_t body =
      std::min(rowCount - style.FooterRowCount() - headers, style.MinimumBodyRowsOnFirstPage());
  const double withBody = GetTableRowsHeight(heights, 0, spacing, headers + body);
  // With a 20 pt header, a 15 pt first piece and 60 pt of minimum rows without spacing, 80 wins
  // over 35 in a 700 pt frame, but a 70 pt frame falls back to 35. A first placement at least as
  // tall as the minimum rows, such as a large row group, also takes the fallback.
  if (body >= 1 && withBody <= frameHeight + kTolerance && withFirst < withBody) {
    group.Height = withBody;
    group.RowCount = headers + body;
    group.WholeRows = true;
  } else {
    group.Height = withFirst;
    group.RowCount = headers + first.RowCount;
    group.WholeRows = first.Whole;
  }
  return group;
}

bool RestoresMeasuredTableFlow(LayoutContext& context, const PdfTableStyle& style, double height,
                               double available) {
  if (style.InlineFlow || style.Position || height > available + kTolerance) return false;
  context.measured = true;
  return true;
}

}  // namespace marlune::pdf
