/*
 * Lets nested tables break between rows: units that hold a whole table are replaced by units of
 * rows, and runs of these are later painted as table fragments. The cut keeps the table's total
 * height, so measurements made before it still hold. All pieces of one table share one prepared
 * geometry, whose address tells which units belong together. Painting plans the rows again from
 * that geometry and moves down by the measured heights.
 */
#include "pdf/layout/tables/contained/ContainedTableRows.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/layout/tables/rows/TableMergedCellSkips.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {
namespace {

// How far the rows may sum from the table's measured height.
constexpr double kHeightTolerance = 0.01;

// Only a unit made of exactly one block, a table, qualifies; anything else gives null and stays
// uncut.
const TableBlock* TableOf(const FootnoteUnit& unit) {
  if (unit.Block.size() != 1 || !unit.Block.front() || unit.Block.front()->Kind() != PdfBlockKind::Table)
    return nullptr;
  return static_cast<const TableBlock*>(unit.Block.front().get());
}

// True only if the table's height is its rows and the spacing between them. Outer spacing, a
// caption or repeated headers would add height that no row accounts for, and a row span or
// keep-together forbids cuts between rows.
bool RowsAreItsHeight(const TableBlock& table, const PdfTableStyle& style) {
  return table.ColumnCount() > 0 && !style.Position && style.InlineFlow && !style.KeepTogether &&
         !style.Caption && GetTableRepeatHeaderRowCount(style) == 0 &&
         style.SpacingBefore().ToPoints() == 0 && style.SpacingAfter().ToPoints() == 0 &&
         style.PageContinuationSpacingBefore().ToPoints() == 0 &&
         GetTableMaxRowSpan(table, table.ColumnCount()) <= 1;
}

// The unit's table as units of rows, or nothing when it stays whole: the
// rows the table keeps together at its start (its header rows with the body
// rows it wants on its first page) and at its end (the body rows it wants
// on its last page, with its footer rows) are one unit each.
std::vector<FootnoteUnit> RowUnits(LayoutContext& context, const FootnoteUnit& unit) {
  const TableBlock* table = TableOf(unit);
  if (table == nullptr || table->Rows().size() < 2) return {};
  const PdfTableStyleView source =
      AlignNumericColumnHeaders(*table, ResolveEffectiveTableStyle(context, *table));
  const PdfTableStyle& style = *source;
  if (!RowsAreItsHeight(*table, style)) return {};
  const auto rows = static_cast<std::int32_t>(table->Rows().size());
  const std::int32_t body = GetTableFirstPageBodyRowPreference(style, rows);
  const std::int32_t header = body > 0 ? style.HeaderRowCount() : GetTableWholeHeaderRowCount(style);
  // With 10 rows, 1 header, 1 footer and 2 body rows wanted on both the first and the last page,
  // firstCut is 3 and lastCut is 7. The units are rows 0-2, then 3, 4, 5 and 6 singly, then 7-9.
  const std::int32_t firstCut = std::clamp(header + body, 1, rows);
  const std::int32_t footerStart = rows - std::min(rows, style.FooterRowCount());
  const std::int32_t lastRows =
      std::min(std::max(0, footerStart - style.HeaderRowCount()), style.MinimumBodyRowsOnLastPage());
  const std::int32_t lastCut = lastRows > 0 ? footerStart - lastRows : footerStart;
  // The table stays whole when the opening group takes all rows or reaches into the closing group;
  // equal cuts still give two units.
  if (firstCut >= rows || firstCut > lastCut) return {};
  // The geometry is prepared at the context's width, so this has to run while the cell's frame is
  // in force.
  auto geometry = std::make_shared<PreparedTableGeometry>(
      PrepareTableGeometryForPass(context, *table, source, context.contentWidth).Geometry);
  const std::vector<double>& heights = geometry->Rows.Heights;
  const double spacing = GetTableCellSpacing(*geometry->Style);
  // If the rows do not add up to the height the unit was measured at, the table stays whole, so a
  // cut does not shift what follows.
  if (static_cast<std::int32_t>(heights.size()) != rows ||
      std::fabs(GetTableRowsHeight(heights, 0, spacing, rows) - unit.ContentHeight) > kHeightTolerance)
    return {};
  std::vector<FootnoteUnit> cut;
  for (std::int32_t row = 0; row < rows;) {
    const std::int32_t end = row == 0 ? firstCut : row >= lastCut ? rows : row + 1;
    // Each piece starts as a copy of the whole unit, so whatever is not set below carries over.
    FootnoteUnit& piece = cut.emplace_back(unit);
    piece.TableRows = geometry;
    piece.TableRow = row;
    piece.TableRowCount = end - row;
    // The outer spacing belongs to the first and last piece only; repeating it would make the
    // pieces taller than the table.
    piece.SpacingBefore = row == 0 ? unit.SpacingBefore : 0;
    piece.SpacingAfter = end == rows ? unit.SpacingAfter : 0;
    // A piece that is not the last includes the spacing below it: three rows of 10 with spacing 2
    // give 12, 12 and 10, the table's 34.
    piece.ContentHeight = GetTableRowsHeight(heights, row, spacing, end - row) + (end < rows ? spacing : 0);
    row = end;
  }
  return cut;
}

}  // namespace

void CutContainedTablesIntoRows(LayoutContext& context, FootnoteStory& story) {
  std::vector<FootnoteUnit> units;
  bool cut = false;
  for (FootnoteUnit& unit : story.Units) {
    context.cancellation.ThrowIfCancellationRequested();
    std::vector<FootnoteUnit> rows = RowUnits(context, unit);
    if (rows.empty()) {
      units.push_back(std::move(unit));
    } else {
      cut = true;
      units.insert(units.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    // Checked after each unit, so one table of very many rows stops the work before further tables
    // are prepared.
    if (units.size() > kMaxFootnoteUnits) throw core::InvalidDataError(kFootnoteUnitLimitMessage);
  }
  story.Units = std::move(units);
  if (!cut) return;
  double bottom = 0;
  // The new pieces still carry the whole table's Bottom, so the running sums are made anew:
  // heights 12, 10 and 18 give 12, 22 and 40.
  for (FootnoteUnit& unit : story.Units) unit.Bottom = bottom += unit.Height();
}

// Counts the units from start that paint as one fragment, at least 1. Start must be below end and
// be a unit of rows, because two units without a geometry would compare equal here.
std::size_t CountContainedTableRowUnits(const FootnoteStory& story, std::size_t start, std::size_t end) {
  const FootnoteUnit& first = story.Units[start];
  std::size_t next = start + 1;
  // Sharing the geometry is not enough: the rows must also follow on, as a unit at row 3 does
  // after one at row 0 with 3 rows.
  while (next < end && story.Units[next].TableRows == first.TableRows &&
         story.Units[next].TableRow == story.Units[next - 1].TableRow + story.Units[next - 1].TableRowCount)
    ++next;
  return next - start;
}

// Expects a run as CountContainedTableRowUnits gives it, with count at least 1, and leaves y below
// the last unit.
void PaintContainedTableRows(LayoutContext& context, const FootnoteStory& story, std::size_t start,
                             std::size_t count, double& y) {
  const FootnoteUnit& first = story.Units[start];
  const FootnoteUnit& last = story.Units[start + count - 1];
  double height = 0;
  for (std::size_t i = start; i < start + count; ++i) height += story.Units[i].ContentHeight;
  y -= first.SpacingBefore;
  TableFlowCursor cursor;
  cursor.NextRow = first.TableRow;
  TableFragmentPlanRequest request;
  request.Geometry = first.TableRows.get();
  // A null start begins the table afresh; a cursor marks the fragment as the continuation of
  // earlier rows.
  request.Start = first.TableRow > 0 ? &cursor : nullptr;
  request.FrameHeight = GetFullPageContentHeight(context);
  // The fragment ends at its last row whatever the room: room to spare lets
  // a continuing fragment's first row take the border a cut edge adds.
  request.AvailableHeight = height + request.FrameHeight;
  request.EndRow = last.TableRow + last.TableRowCount;
  const std::optional<TableFragmentPlan> plan = PlanTableFragment(context, request);
  // The plan must stop exactly after the run's last row; otherwise the painted rows would not
  // match the units counted as placed.
  if (!plan || plan->Next.NextRow != *request.EndRow)
    throw core::InvalidOperationError("A nested table's rows could not be laid out as they were measured.");
  TableFragmentPaintRequest paint;
  paint.Plan = &*plan;
  paint.AvailableWidth = context.contentWidth;
  // Painting moves a copy, because y has to follow the measured heights.
  double painted = y;
  RecordFlowPlacement(context, y);
  PaintTableFragment(context, paint, painted);
  context.SetPageDirty(true);
  // A fragment that continues the table may be a border's inset taller than
  // its rows were measured: the rows keep their measured place.
  y -= height + last.SpacingAfter;
}

}  // namespace marlune::pdf
