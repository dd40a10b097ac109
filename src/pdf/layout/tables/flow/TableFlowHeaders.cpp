/*
 * Works out how much of a table row must fit in a frame before the row may start or go on there,
 * and uses that to decide on repeated headers and the spacing at the top of a continued page. The
 * line count of the smallest legal piece feeds the required height, which in turn decides whether
 * the header fits above the piece. All of it reads the shared flow state, whose cursor falls as
 * content is placed.
 */
#include <algorithm>
#include <optional>

#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"

namespace marlune::pdf::table_flow {
namespace {

double SegmentHeight(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                     std::int32_t lines) {
  return MeasurePreparedTableRowSegmentHeight(state.Geometry.RowsView(), row, startLine, lines, false);
}

double RepeatedHeaderAbove(const TableFlowState& state, std::int32_t row) {
  // Header rows never get a repeated header above themselves, so they reserve nothing.
  return state.HeadersRepeat && row >= state.HeaderRowCount ? state.RepeatHeaderHeight : 0;
}

}  // namespace

std::int32_t GetRequiredSegmentLineCount(const TableFlowState& state, std::int32_t row,
                                         std::int32_t startLine, bool whole) {
  const std::int32_t left = state.Rows().LineCounts[row] - startLine;
  if (whole) return left;
  TableFragmentBoundary fragment;
  fragment.StartLine = startLine;
  fragment.FirstFragment = startLine == 0;
  fragment.KeepHeight = ContinuationFrameHeight(state);
  const auto cells = GetTableCellLayouts(*state.Block, row, state.ColumnCount);
  // Takes the shortest piece that may end here: with 5 lines and startLine 2, it tries 1, 2, then
  // 3 lines. If no cut is allowed, the piece is all 3 remaining lines.
  for (std::int32_t lines = 1; lines <= left; ++lines) {
    fragment.LineCount = lines;
    if (IsTableRowFragmentBoundaryAllowed(state.Rows(), row, cells, fragment)) return lines;
  }
  return left;
}

double GetRequiredSegmentHeight(TableFlowState& state, std::int32_t row, std::int32_t startLine, bool whole) {
  if (whole) {
    // The first row of a held group answers for the whole group, since those rows must share a
    // frame; a later row counts only itself.
    return state.HeldRows.StartsGroup(row) ? HeldRowGroupHeight(state, row) : state.Rows().Heights[row];
  }
  // A first piece that brings notes with it must stand whole; otherwise its
  // first line alone must fit.
  if (state.CitesFootnotes || PageHoldsFootnotes(state)) {
    const std::int32_t lines = GetRequiredSegmentLineCount(state, row, startLine, false);
    const double height = SegmentHeight(state, row, startLine, lines);
    if (ProspectiveFragmentNeedsFootnotes(state, row, startLine, lines, height)) return height;
  }
  return SegmentHeight(state, row, startLine, 1);
}

bool CanRepeatHeaderWithSegment(TableFlowState& state, std::int32_t row, std::int32_t startLine, bool whole) {
  if (!state.HeadersRepeat || row < state.HeaderRowCount) return false;
  const double required = GetRequiredSegmentHeight(state, row, startLine, whole);
  if (required + state.RepeatHeaderHeight > Room(state) + kTolerance) return false;
  if (!state.CitesFootnotes) return true;
  // A header never stands alone: the segment's notes must start below it
  // under the header, else the segment goes on with its header later.
  const double top = state.Cursor() - state.RepeatHeaderHeight;
  const std::int32_t lines = GetRequiredSegmentLineCount(state, row, startLine, whole);
  return TableRowOwnFootnotesFit(state, row, startLine, lines, top, required);
}

void ApplyTablePageContinuationSpacing(TableFlowState& state, const FrameAdvanceRequest& request,
                                       double required) {
  const double spacing = state.Style().PageContinuationSpacingBefore().ToPoints();
  // Spacing applies only while the cursor is still at the frame's start; below that it would open
  // a gap between rows.
  if (spacing <= 0 || BelowFrameStart(state)) return;
  double room = Room(state);
  if (state.CitesFootnotes) {
    // The first segment's notes take room at the page foot too: the spacing
    // leaves room for their area as it will have grown.
    const double header = RepeatedHeaderAbove(state, request.Row);
    // A span continuation draws no lines of the row itself, only the rest of its merged cells.
    const std::int32_t lines =
        request.SpanContinuation
            ? 0
            : GetRequiredSegmentLineCount(state, request.Row, request.StartLine, request.WholeRow);
    const double bottom = state.Cursor() - required;
    // The required height includes the repeated header, so the header is taken off to get the
    // segment: 50 required with a header of 20 leaves 30.
    const std::optional<double> planned =
        PlannedTableSegmentFootnoteHeight(state, request.Row, request.StartLine, lines,
                                          state.Cursor() - header, std::max(0.0, required - header), bottom);
    if (!planned) return;
    const LayoutContext& context = *state.Context;
    const double reserved = FootnoteBodyBottom(context) - context.currentOptions->MarginBottom().ToPoints();
    // Only growth beyond the area already reserved costs room: 40 planned against 25 reserved
    // takes 15.
    room -= std::max(0.0, *planned - reserved);
  }
  // Spacing shrinks before it can push the segment out: 12 wanted, room 100 and 95 required gives
  // 5.
  const double applied = std::min(spacing, std::max(0.0, room - required));
  if (applied > kTolerance) state.Context->y -= applied;
}

void DrawRepeatHeaders(TableFlowState& state) {
  // Drawn as repeats, these rows neither mark the frame as holding placed rows nor require their
  // footnotes again.
  for (std::int32_t row = 0; row < state.RepeatHeaderRowCount; ++row)
    DrawTableRowSegment(state, row, true, 0, state.Rows().LineCounts[row], true);
  DrawPageSummaryRows(state);
}

}  // namespace marlune::pdf::table_flow
