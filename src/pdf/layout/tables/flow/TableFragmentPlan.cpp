/*
 * Cuts one frame's share out of a prepared table and later paints it, in two separate passes.
 * Planning walks a cursor (row, line, state of the merged cells) down the available height,
 * records a segment with fixed heights and line counts for each row part, and hands the advanced
 * cursor on as the start of the next fragment. Painting makes no layout decisions: it replays the
 * recorded segments from the plan's start state. A plan must therefore exist before painting, and
 * an empty result means that no acceptable fragment fits the height given.
 */
#include "pdf/layout/tables/flow/TableFragmentPlan.h"

#include <algorithm>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/layout/tables/flow/TableSpanFragments.h"
#include "pdf/layout/tables/flow/TableSpanMeasurement.h"
#include "pdf/layout/tables/rows/FlowTableRowPreparation.h"
#include "pdf/layout/tables/rows/PreparedTableRowPainting.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"
#include "pdf/layout/tables/rows/TableHeldRowGroups.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf {
namespace {

constexpr double kTolerance = 0.001;

// The state of one planning run.
class FragmentPlanner {
 public:
  // A null start means the table begins here; otherwise the run resumes from the cursor of an
  // earlier plan. The request is held by reference and must outlive the planner.
  FragmentPlanner(LayoutContext& context, const TableFragmentPlanRequest& request)
      : context_(context), request_(request), first_(request.Start == nullptr) {}

  // Works for one call only, since the cursor and the plan are moved out at the end. Each refusal
  // returns none before that, so the caller never receives a partial plan.
  std::optional<TableFragmentPlan> Plan() {
    PrepareGeometry();
    const PdfTableStyle& style = Style();
    rowCount_ = static_cast<std::int32_t>(plan_.Geometry.Table->Rows().size());
    footerStart_ = rowCount_ - style.FooterRowCount();
    spacing_ = GetTableCellSpacing(style);
    used_ = first_ ? style.SpacingBefore().ToPoints() : 0;
    plan_.SpacingBefore = used_;
    const double spacingAfter = style.SpacingAfter().ToPoints();
    // Keeping together binds only a table that fits a whole frame with both its spacings. With
    // rows of 690 and spacings of 10 and 10, a frame of 700 is short of the 710 needed, so the
    // table may split.
    kept_ = style.KeepTogether && request_.FrameHeight + kTolerance >=
                                      spacingAfter +
                                          GetTableRowsHeight(Rows().Heights, 0, spacing_, rowCount_) +
                                          style.SpacingBefore().ToPoints();
    // A kept table must be planned to its end, even when only a leading part was asked for.
    fills_ = kept_ || !request_.LeadingPartOnly;
    // A fragment that resumes inside the header rows goes on with them and repeats none; copies
    // appear only once the cursor has passed the whole header.
    const std::int32_t repeated =
        !first_ && cursor_.NextRow >= style.HeaderRowCount() ? GetTableRepeatHeaderRowCount(style) : 0;
    const double header = GetTableRowsHeight(Rows().Heights, 0, spacing_, repeated);
    // The most a later frame can offer to rows under the repeated header. The keep, split and
    // merged cell decisions compare against it, to tell whether waiting for another frame can
    // help.
    plan_.FrameHeightBelowHeader = std::max(0.0, request_.FrameHeight - header);
    // Has to come before the header copies are added, because it assigns the used height instead
    // of adding to it.
    ApplyContinuationSpacing(header);
    for (std::int32_t row = 0; row < repeated; ++row) {
      AddSegment(row, 0, Rows().LineCounts[row], Rows().Heights[row], true, true);
      plan_.Segments.back().Segment.SpacingAfter = GapAfter(row);
      used_ += Rows().Heights[row] + GapAfter(row);
    }
    const std::size_t headerCopies = plan_.Segments.size();
    const std::int32_t end = std::min(rowCount_, request_.EndRow.value_or(rowCount_));
    while (cursor_.NextRow < end && PlanNextRow()) {
    }
    // Header copies alone are no progress: accepting them would leave the cursor where it was.
    if (plan_.Segments.size() == headerCopies) return std::nullopt;
    // Row −1 advances the merged cells still open where the rows stop. Their line counts are kept
    // on the plan, not on a segment, for the flush that follows the last row.
    const TableSpanLineCounts closing =
        AdvancePlannedTableSpans(cursor_.SpanFlow, Metrics(), plan_.FrameHeightBelowHeader, -1);
    plan_.SpanLines.insert(closing.begin(), closing.end());
    // The closing step may have used up the last lines of a continuation. Without moving on, the
    // next fragment would start at a row with nothing left to show.
    if (cursor_.InSpanContinuation &&
        GetTableSpanRemainingLineCount(cursor_.SpanFlow, Metrics(), cursor_.NextRow) == 0)
      AdvanceRow();
    const bool ends = cursor_.NextRow == rowCount_;
    plan_.ClosingSpacing = ends ? spacingAfter : 0;
    // The space under the table counts only when the table ends here, so a fragment that is
    // continued may use the height to the last point.
    if (used_ + plan_.ClosingSpacing + (ends ? request_.ExtraBelow : 0) >
        request_.AvailableHeight + kTolerance)
      return std::nullopt;
    if (kept_ && !ends) return std::nullopt;
    plan_.Height = used_ + plan_.ClosingSpacing;
    plan_.Next = std::move(cursor_);
    return std::move(plan_);
  }

 private:
  const PdfTableStyle& Style() const { return *plan_.Geometry.Style; }
  PreparedFlowTableRows& Rows() { return plan_.Geometry.Rows; }
  const PreparedFlowTableRows& Rows() const { return plan_.Geometry.Rows; }
  TableSpanMetrics Metrics() const { return plan_.Geometry.RowsView(); }
  double GapAfter(std::int32_t row) const { return row < rowCount_ - 1 ? spacing_ : 0; }
  std::int32_t ColumnCount() const { return static_cast<std::int32_t>(plan_.Geometry.ColumnWidths.size()); }

  void PrepareGeometry() {
    const PreparedTableGeometry& geometry = *request_.Geometry;
    const TableBlock& table = *geometry.Table;
    if (first_) {
      // A new table starts with a flow over its body rows only, between the header rows and the
      // first footer row.
      cursor_.SpanFlow =
          TableSpanFlow(table, *geometry.Style, static_cast<std::int32_t>(geometry.ColumnWidths.size()),
                        geometry.Style->HeaderRowCount(),
                        static_cast<std::int32_t>(table.Rows().size()) - geometry.Style->FooterRowCount());
    } else {
      cursor_ = *request_.Start;
    }
    // Saved before planning moves the cursor, as painting has to run the merged cells through the
    // same steps again.
    plan_.Start = cursor_;
    plan_.Geometry = geometry;
    held_ = FindTableHeldRowGroups(table, cursor_.SpanFlow, geometry.ColumnCount());
    // A continuation may need other borders along its top, which gives it a style of its own.
    const PdfTableStyleView style =
        first_ ? geometry.Style : PrepareTableBorderContinuation(table, geometry.Style, cursor_.NextRow);
    // The copy owns its heights: planning never changes the geometry's.
    if (style == geometry.Style) return;
    // With a changed style the rows are prepared again from the cursor's row, less the lines
    // already placed. The plan holds the style because the request below carries only a raw
    // pointer to it.
    plan_.Geometry.Style = style;
    FlowTableRowsRequest prepare;
    prepare.Table = &table;
    prepare.Style = style.get();
    prepare.ColumnCount = geometry.ColumnCount();
    prepare.ColumnWidths = &geometry.ColumnWidths;
    prepare.HorizontalCellSpacing = prepare.VerticalCellSpacing = GetTableCellSpacing(*style);
    prepare.HeaderRowCount = style->HeaderRowCount();
    prepare.FooterStartRow = static_cast<std::int32_t>(table.Rows().size()) - style->FooterRowCount();
    prepare.PreviousRows = &geometry.Rows;
    prepare.ContinuationRow = cursor_.NextRow;
    prepare.ConsumedLineCount = cursor_.StartLine;
    prepare.SpanFlow = &cursor_.SpanFlow;
    plan_.Geometry.SetRows(PrepareFlowTableRows(context_, prepare));
  }

  // Gives the spacing above a continuation only what is left after the header and the first piece
  // that must follow it. With 100 available, a header of 20 and a piece of 75, a spacing of 12
  // shrinks to 5.
  void ApplyContinuationSpacing(double header) {
    const double spacing = Style().PageContinuationSpacingBefore().ToPoints();
    if (first_ || spacing <= 0) return;
    const std::int32_t row = cursor_.NextRow;
    // Rows that go on together need their whole height: the spacing must
    // not take the room they would fit in.
    const bool heldGroup = !cursor_.InSpanContinuation && cursor_.StartLine == 0 && held_.StartsGroup(row);
    // The piece is the rest of a merged cell, a whole held group or a single line of the row,
    // depending on where the cursor stands.
    const double piece = cursor_.InSpanContinuation
                             ? MeasureTableSpanRemainderHeight(cursor_.SpanFlow, Metrics(), row,
                                                               plan_.FrameHeightBelowHeader, false)
                         : heldGroup ? GetTableCellHeight(Rows().Heights, row, spacing_, held_.End[row] - row)
                                     : MeasurePreparedTableRowSegmentHeight(plan_.Geometry.RowsView(), row,
                                                                            cursor_.StartLine, 1, false);
    used_ = plan_.SpacingBefore = std::min(spacing, std::max(0.0, request_.AvailableHeight - header - piece));
  }

  void AddSegment(std::int32_t row, std::int32_t start, std::int32_t lines, double height, bool header,
                  bool repeat) {
    PlannedTableRowSegment planned;
    // The gap after a segment stays 0 until its row is complete, so a row cut by the frame's end
    // leaves none.
    planned.Segment = {row, start, lines, height, 0, header, repeat};
    plan_.Segments.push_back(std::move(planned));
  }

  // The first-page group and the final body rows stay together.
  bool KeepsRowsTogether(double room) const {
    const PdfTableStyle& style = Style();
    const std::int32_t row = cursor_.NextRow;
    if (first_ && row == 0) {
      // Header rows that neither repeat nor lead body rows may split.
      const std::int32_t body = GetTableFirstPageBodyRowPreference(style, rowCount_);
      const std::int32_t header = body > 0 ? style.HeaderRowCount() : GetTableWholeHeaderRowCount(style);
      const std::int32_t group = std::min(header + body, rowCount_);
      const double height = GetTableRowsHeight(Rows().Heights, 0, spacing_, group);
      // Waiting helps only when the group fits a full frame. A group of 120 in a room of 80 waits
      // if a frame offers 700, but is placed piece by piece if a frame offers 100.
      if (group > 0 && height <= plan_.FrameHeightBelowHeader + kTolerance && height > room + kTolerance)
        return true;
    }
    // Tested only at the row where exactly this many body rows remain. With the footer starting at
    // row 8, one header row and a minimum of 3, that is row 5, and the height measured includes
    // the footer rows.
    const std::int32_t last =
        std::min(std::max(0, footerStart_ - style.HeaderRowCount()), style.MinimumBodyRowsOnLastPage());
    if (cursor_.StartLine == 0 && !cursor_.InSpanContinuation && last > 0 && footerStart_ - row == last) {
      const double rest = GetTableRowsHeight(Rows().Heights, row, spacing_, rowCount_ - row) +
                          style.SpacingAfter().ToPoints();
      if (rest <= plan_.FrameHeightBelowHeader + kTolerance && rest > room + kTolerance) return true;
    }
    return false;
  }

  // The rows a merged cell that does not flow covers go on together to a
  // later frame when they fit one but not this room.
  bool HoldsRowsBack(std::int32_t row, double room) const {
    if (!held_.StartsGroup(row)) return false;
    const double height = GetTableCellHeight(Rows().Heights, row, spacing_, held_.End[row] - row);
    return height <= plan_.FrameHeightBelowHeader + kTolerance && height > room + kTolerance;
  }

  // Holds back the space below the table when the last row would fit only without it. With a room
  // of 50, a row of 45 and 10 below, the row gets 40 and has to shrink, split or wait.
  double ReserveLastRowRoom(std::int32_t row, double height, double room) const {
    const double after = Style().SpacingAfter().ToPoints() + request_.ExtraBelow;
    if (row == rowCount_ - 1 && height + after > room + kTolerance) return std::max(0.0, room - after);
    return room;
  }

  // A single remaining line cannot be divided. Header rows that must stay whole are split only
  // when even a full frame is too low for them.
  bool MaySplit(std::int32_t row, std::int32_t left) const {
    return left > 1 && GetTableRowAllowBreakAcrossPages(Style(), row) &&
           (row >= GetTableWholeHeaderRowCount(Style()) ||
            Rows().Heights[row] > plan_.FrameHeightBelowHeader + kTolerance);
  }

  // The first line count below n at which the leading part may end.
  std::int32_t FirstLegalPiece(std::int32_t row, std::int32_t n) const {
    // Counts up from one line to find the shortest allowed piece; when no earlier cut is allowed,
    // the count that was found to fit stands.
    TableFragmentBoundary fragment;
    fragment.StartLine = cursor_.StartLine;
    fragment.FirstFragment = cursor_.StartLine == 0;
    fragment.KeepHeight = plan_.FrameHeightBelowHeader;
    const auto cells = GetTableCellLayouts(*plan_.Geometry.Table, row, ColumnCount());
    for (std::int32_t lines = 1; lines < n; ++lines) {
      fragment.LineCount = lines;
      if (IsTableRowFragmentBoundaryAllowed(Rows(), row, cells, fragment)) return lines;
    }
    return n;
  }

  void AdvanceRow() {
    ++cursor_.NextRow;
    cursor_.StartLine = 0;
    cursor_.InSpanContinuation = false;
  }

  // Plans the cursor's row; false when the plan stops.
  bool PlanNextRow() {
    context_.cancellation.ThrowIfCancellationRequested();
    if (plan_.Segments.size() >= kTableFragmentSegmentLimit)
      throw core::InvalidDataError("Table flow exceeded the 100,000-fragment limit.");
    double room = request_.AvailableHeight - used_;
    if (room <= kTolerance) return false;
    const std::int32_t row = cursor_.NextRow;
    const std::int32_t start = cursor_.StartLine;
    const bool span = cursor_.InSpanContinuation;
    ReserveTableSpanRemainder(cursor_.SpanFlow, Metrics(), Rows(), row, plan_.FrameHeightBelowHeader);
    std::int32_t lines = 0;
    double height = 0;
    if (span) {
      // The remainder is measured without a frame limit and then cut to the room. A height in
      // which no ending cell can show a line is refused, as it would give an empty segment.
      const double remainder =
          MeasureTableSpanRemainderHeight(cursor_.SpanFlow, Metrics(), row, std::nullopt, false);
      room = ReserveLastRowRoom(row, remainder, room);
      height = std::min(remainder, room);
      if (!AdmitsSpanLine(row, height)) return false;
    } else {
      const std::int32_t left = Rows().LineCounts[row] - start;
      height = MeasurePreparedTableRowSegmentHeight(plan_.Geometry.RowsView(), row, start, left, false);
      lines = left;
      room = ReserveLastRowRoom(row, height, room);
      // These holds come before any splitting, so that rows meant to stay together are not cut to
      // fill the room.
      if (KeepsRowsTogether(room) || (start == 0 && HoldsRowsBack(row, room))) return false;
      // A row made taller by merged cells may give up that extra height, down to its own. With a
      // height of 60, its own 20 and a room of 40, a filling plan uses 40 and a leading part uses
      // 20.
      if (cursor_.SpanFlow.IsCoveredRow(row) && start == 0 && !GetTableRowFixedHeight(Style(), row) &&
          Rows().OwnHeights[row] <= room + kTolerance) {
        if (fills_ && height > room + kTolerance) height = room;
        if (!fills_) height = Rows().OwnHeights[row];
      }
      const bool maySplit = MaySplit(row, left);
      // A leading part is also cut when the row would fit, since it should end at the first
      // allowed place.
      if (height > room + kTolerance || (maySplit && !fills_)) {
        if (!maySplit) return false;
        TableRowLineFit fit;
        fit.Row = row;
        fit.StartLine = start;
        fit.AvailableHeight = room;
        fit.ParagraphAllowance = plan_.FrameHeightBelowHeader;
        // A room smaller than a full frame may yield no lines, and the row then waits for the next
        // one. In a full frame waiting would gain nothing.
        fit.ZeroWhenNoBoundary = room + kTolerance < plan_.FrameHeightBelowHeader;
        fit.FirstFragment = start == 0;
        lines = GetPreparedTableRowSegmentLineCountThatFits(plan_.Geometry.RowsView(), fit);
        if (!fills_ && lines > 0) lines = FirstLegalPiece(row, lines);
        if (lines == 0) return false;
        height = MeasurePreparedTableRowSegmentHeight(plan_.Geometry.RowsView(), row, start, lines, false);
      }
    }
    AddSegment(row, start, lines, height, row < Style().HeaderRowCount() && start == 0 && !span, false);
    // Positions are relative to the fragment's top with y growing upwards: after 30 points used, a
    // segment of 20 spans −30 to −50.
    cursor_.SpanFlow.AdmitRow(row, -used_, -used_ - height, spacing_);
    used_ += height;
    const bool complete = span || start + lines >= Rows().LineCounts[row];
    if (!complete) {
      cursor_.StartLine += lines;
      return false;
    }
    // Only the segment that completes a row carries these counts, and their presence tells
    // painting to flush the merged cells there.
    plan_.Segments.back().SpanLines =
        AdvancePlannedTableSpans(cursor_.SpanFlow, Metrics(), plan_.FrameHeightBelowHeader, row);
    // The row's own lines are done but a merged cell ending here has more, so the cursor stays on
    // the row as a continuation and the row's gap is not yet spent.
    if (GetTableSpanRemainingLineCount(cursor_.SpanFlow, Metrics(), row) > 0) {
      cursor_.StartLine = Rows().LineCounts[row];
      cursor_.InSpanContinuation = true;
      return false;
    }
    plan_.Segments.back().Segment.SpacingAfter = GapAfter(row);
    used_ += GapAfter(row);
    AdvanceRow();
    if (fills_) return true;
    // A leading part ends after one row, except at the table's start, where it also takes the
    // header and the preferred first body rows. One header row and a preference of 2 go on until 3
    // rows are placed.
    const std::int32_t body = std::max(0, footerStart_ - Style().HeaderRowCount());
    return first_ &&
           cursor_.NextRow <
               std::max(1, Style().HeaderRowCount() +
                               std::min(body, GetTableFirstPageBodyRowPreference(Style(), rowCount_)));
  }

  // Some merged cell ending at the row admits a line within the height.
  bool AdmitsSpanLine(std::int32_t row, double height) const {
    // The end row is exclusive, so a cell whose last row is 4 ends at 5.
    for (std::size_t index : cursor_.SpanFlow.ActiveSpans) {
      const TableSpanCellFlow& cell = cursor_.SpanFlow.Spans[index];
      if (cell.EndRow() != row + 1) continue;
      TableSpanAdmission admission;
      admission.FragmentLimit = plan_.FrameHeightBelowHeader;
      admission.Available = height;
      if (GetTableSpanAdmittedLineCount(cell, Metrics(), admission) > 0) return true;
    }
    return false;
  }

  LayoutContext& context_;
  const TableFragmentPlanRequest& request_;
  const bool first_;
  TableFragmentPlan plan_;
  TableFlowCursor cursor_;
  TableHeldRowGroups held_;
  std::int32_t rowCount_ = 0;
  std::int32_t footerStart_ = 0;
  double spacing_ = 0;
  // Height taken from the fragment's top so far, with the spacing above, header copies and gaps
  // included.
  double used_ = 0;
  bool kept_ = false;
  // True to use all the room, false to stop at the shortest acceptable leading part.
  bool fills_ = false;
};

}  // namespace

std::optional<TableFragmentPlan> PlanTableFragment(LayoutContext& context,
                                                   const TableFragmentPlanRequest& request) {
  return FragmentPlanner(context, request).Plan();
}

namespace {

// The fragment's "Table" under the parent given, else under a "Note"
// opened for it when asked, else under the current element.
std::shared_ptr<const PdfWriter::PageStructElement> RegisterFragmentTable(
    LayoutContext& context, const TableFragmentPaintRequest& request) {
  // Without tagging the element stays null and is passed on as such to the rows and merged cells.
  if (!context.tagged) return nullptr;
  const TableFragmentPlan& plan = *request.Plan;
  std::shared_ptr<const PdfWriter::PageStructElement> parent = request.StructureParent;
  if (!parent && request.OpenNoteParent)
    parent = RegisterStructureContainer(context, nullptr, u"Note", &plan).Element;
  PdfWriter::PageStructAttributes attributes;
  attributes.AlternateText = plan.Geometry.Style->AlternativeText;
  return RegisterStructureContainer(context, parent, u"Table", plan.Geometry.Table, attributes).Element;
}

}  // namespace

// Lowers y by the plan's height in total: the spacing above, each segment with its gap, and the
// closing spacing.
void PaintTableFragment(LayoutContext& context, const TableFragmentPaintRequest& request, double& y) {
  const TableFragmentPlan& plan = *request.Plan;
  const PreparedTableGeometry& geometry = plan.Geometry;
  const TableBlock& table = *geometry.Table;
  const double left = request.LeftX.value_or(context.currentOptions->MarginLeft().ToPoints());
  // The offset is added to either origin before alignment: a left edge of 100 and an offset of 20
  // align the table from 120.
  const double x = ResolveTableX(table.Align(), *geometry.Style, left + request.XOffset,
                                 request.AvailableWidth, geometry.TableWidth);
  const std::shared_ptr<const PdfWriter::PageStructElement> element = RegisterFragmentTable(context, request);
  y -= plan.SpacingBefore;
  std::optional<CollapsedTableBorders> collector;
  // Whether borders collapse is read from the effective style, not from the prepared one in the
  // geometry.
  if (ResolveEffectiveTableStyle(context, table)->CollapseBorders) collector.emplace();
  // Painting advances a clone, which leaves the start state in the plan as it was.
  TableSpanFlow flow = plan.Start.SpanFlow.CloneCursor();
  std::string deferred;
  TableSpanFlushRequest flush;
  flush.Table = &table;
  flush.Geometry = &geometry;
  flush.SpanFlow = &flow;
  flush.Spacing = GetTableCellSpacing(*geometry.Style);
  flush.TableX = x;
  flush.DeferredBorders = &deferred;
  // Must be the limit used in planning, so that the merged cells are cut under the same
  // conditions.
  flush.FragmentLimit = plan.FrameHeightBelowHeader;
  flush.CollapsedBorders = collector ? &*collector : nullptr;
  flush.StructureParent = element;
  for (const PlannedTableRowSegment& planned : plan.Segments) {
    context.cancellation.ThrowIfCancellationRequested();
    PaintPreparedTableRowRequest paint;
    paint.Geometry = &geometry;
    paint.SpanFlow = &flow;
    paint.Segment = &planned.Segment;
    paint.X = x;
    paint.Top = y;
    paint.DeferredBorders = &deferred;
    paint.CollapsedBorders = flush.CollapsedBorders;
    paint.TableElement = element;
    PaintPreparedTableRow(context, paint);
    if (planned.SpanLines) {
      flush.Row = planned.Segment.Row;
      flush.PlannedLines = &*planned.SpanLines;
      FlushTableSpanFragments(context, flush);
    }
    y -= planned.Segment.Height + planned.Segment.SpacingAfter;
  }
  // Paints the parts of merged cells still open below the last segment, with the line counts from
  // the closing step of the plan.
  flush.Row = -1;
  flush.PlannedLines = &plan.SpanLines;
  FlushTableSpanFragments(context, flush);
  // Borders go into the content after all rows and merged cells, because later PDF content paints
  // over earlier content and cell backgrounds would otherwise cover them.
  context.content += deferred;
  if (collector) collector->Flush(context.content);
  y -= plan.ClosingSpacing;
}

}  // namespace marlune::pdf
