#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/tables/floating/FloatingBlockAvoidance.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"
#include "pdf/layout/tables/flow/TableSpanFragments.h"
#include "pdf/layout/tables/rows/PreparedTableRowPainting.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableFinalRows.h"
#include "pdf/layout/tables/rows/TableFragmentBoundaries.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"

namespace marlune::pdf::table_flow {
namespace {

std::int32_t LineCountOf(const TableFlowState& state, std::int32_t row) {
  return state.Rows().LineCounts[row];
}

double SegmentHeight(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                     std::int32_t lines) {
  return MeasurePreparedTableRowSegmentHeight(state.Geometry.RowsView(), row, startLine, lines, false);
}

FrameAdvanceRequest Advance(std::int32_t row, std::int32_t startLine, bool whole, bool span = false) {
  return {row, startLine, whole, span};
}

// Moves past frames shorter than the height, starting each at the row.
void MovePastFramesFor(TableFlowState& state, double height, const FrameAdvanceRequest& request) {
  MovePastShortTableFrames(
      state, [height] { return height; }, [&](bool flag) { NewTablePage(state, request, flag, false); },
      true);
}

// A row whose cells hold blocks breaks only where their flow may break. A
// segment cut elsewhere was forced on a frame that holds no legal piece of
// the row: its first legal fragment has no place on any page.
void RequireLegalContainedCut(const TableFlowState& state, std::int32_t row, std::int32_t startLine,
                              std::int32_t lines) {
  TableFragmentBoundary boundary;
  boundary.StartLine = startLine;
  boundary.LineCount = lines;
  for (const TableCellLayout& cell : GetTableCellLayouts(*state.Block, row, state.ColumnCount)) {
    const ContainedCellFlow* flow = state.Rows().CellLayout(row, cell.Column).Contained();
    if (flow != nullptr && !IsContainedCellFragmentBoundaryAllowed(*flow, boundary))
      throw core::ArgumentError(kContainedFirstFragmentMessage);
  }
}

// Rows [row, end) that must stand together, height tall from the cursor:
// their notes fit below them on this page.
bool RowGroupFits(TableFlowState& state, std::int32_t row, std::int32_t end, double height) {
  return TryReserveTableGroup(state, row, end - row, state.Cursor(), state.Cursor() - height, false);
}

// The notes of rows that must stand together start on the page that shows
// them: the rows move on while their notes cannot start below them, past
// pages whose earlier notes leave no room; once admitted, the notes are
// planned before the rows are drawn.
void KeepRowGroupWithNotes(TableFlowState& state, std::int32_t row, std::int32_t end, double height) {
  if (!state.CitesFootnotes) return;
  if (!RowGroupFits(state, row, end, height) && state.PlacedInFrame)
    NewTablePage(state, Advance(row, 0, true), false, true);
  while (!RowGroupFits(state, row, end, height) && PageHoldsFootnotes(state))
    NewTablePage(state, Advance(row, 0, true), false, true);
  if (!TryReserveTableGroup(state, row, end - row, state.Cursor(), state.Cursor() - height, true))
    throw core::ArgumentError(
        "The admitted table row group and its footnotes cannot fit within one page content frame.");
}

// A merged cell that does not flow paints its text over all its rows at its
// first: the rows it covers start where they all fit, with their notes.
void PlaceHeldRowGroup(TableFlowState& state, std::int32_t row) {
  const double height = HeldRowGroupHeight(state, row);
  MovePastFramesFor(state, height, Advance(row, 0, true));
  if (height > state.FrameHeight + kTolerance)
    throw core::ArgumentError(
        "Table rows joined by a merged cell that cannot flow exceed the available page content height.");
  if (ShouldBreakBefore(state, height)) NewTablePage(state, Advance(row, 0, true), false, true);
  KeepRowGroupWithNotes(state, row, state.HeldRows.End[row], height);
}

// The final body rows start together on a page where they fit with the
// footer and their notes; a page whose earlier notes leave no room for
// them is passed over. Their notes are planned once they are admitted. A
// floating table cites none and may reach below the notes.
void KeepFinalRowsWithNotes(TableFlowState& state, std::int32_t row) {
  if (state.Position != nullptr) return;
  const std::int32_t last = std::min(std::max(0, state.FooterStart - state.HeaderRowCount),
                                     state.Style().MinimumBodyRowsOnLastPage());
  if (last < 1 || row + last != state.FooterStart) return;
  const auto height = [&] { return state.RemainingHeights[row] + ClosingPadding(state); };
  const auto fits = [&] { return RowGroupFits(state, row, state.RowCount, height()); };
  const auto fitsFrame = [&] { return height() <= state.FrameHeight + kTolerance; };
  if (fitsFrame() && !fits() && (state.PlacedInFrame || PageHoldsFootnotes(state)))
    NewTablePage(state, Advance(row, 0, true), false, true);
  while (fitsFrame() && !fits() && PageHoldsFootnotes(state))
    NewTablePage(state, Advance(row, 0, true), false, true);
  if (Room(state) + kTolerance >= height() && fits())
    TryReserveTableGroup(state, row, state.RowCount - row, state.Cursor(), state.Cursor() - height(), true);
}

// A row of a table in the flow that would overlap floating content goes on
// below it on the same page; the table's open borders and merged cells
// close above it as they do at a frame's end.
void MoveRowPastFloatingContent(TableFlowState& state, std::int32_t row) {
  if (state.Position != nullptr) return;
  LayoutContext& context = *state.Context;
  const double top = context.y;
  AvoidFloatingContent(context, *state.Block, state.Rows().Heights[row]);
  if (context.y >= top) return;
  const double below = std::exchange(context.y, top);
  FlushSpanFragments(state, -1, top);
  FlushPairedBorders(state);
  context.y = below;
}

// The page's last "TR", which a row split over pages goes on in.
std::shared_ptr<const PdfWriter::PageStructElement> FindLastRowStructureElement(
    const LayoutContext& context) {
  if (!context.tagged || !context.currentPage) return nullptr;
  const auto& elements = context.currentPage->StructElements;
  const auto found = std::find_if(elements.rbegin(), elements.rend(),
                                  [](const auto& element) { return element->StructureType == u"TR"; });
  return found == elements.rend() ? nullptr : *found;
}

// Some merged cell has a part in the frame still to paint.
bool HasPendingSpanPart(const TableSpanFlow& flow) {
  return std::any_of(flow.ActiveSpans.begin(), flow.ActiveSpans.end(),
                     [&](std::size_t index) { return flow.Spans[index].FragmentHeight > kTolerance; });
}

double ViewportPlacementHeight(const TableFlowState& state, std::int32_t row) {
  return GetTableViewportPlacementHeight(state.ViewportRows, state.Rows().Heights, state.CellSpacing, row);
}

void DrawSplitRowAndContinue(TableFlowState& state, std::int32_t row) {
  DrawSplitTableRow(state, row, row < state.HeaderRowCount);
  ContinueCompletedRowSpans(state, row);
  state.Context->y -= GapAfter(state, row);
}

// A row that moved on to a new page whose earlier notes leave no room for
// its own goes on to later pages until its notes can start below it; true
// when it is to be split into the room left instead.
bool WaitForRowNotes(TableFlowState& state, std::int32_t row) {
  const double height = ClosingPaddingFor(state, row) + state.Rows().Heights[row];
  while (!TableRowOwnFootnotesFit(state, row, 0, LineCountOf(state, row), state.Cursor(), height)) {
    if (CanSplitTableRowIntoRemainingSpace(state, row)) return true;
    if (!PageHoldsFootnotes(state) && !state.PlacedInFrame)
      throw core::ArgumentError(
          "The table row reference and the first legal footnote fragment cannot fit within a fresh page "
          "content frame.");
    NewTablePage(state, Advance(row, 0, true), false, true);
  }
  return false;
}

}  // namespace

bool ShouldBreakBefore(const TableFlowState& state, double height) {
  if (!BelowFrameStart(state) && !PageHoldsFootnotes(state)) return false;
  if (state.Cursor() - height < TableBaseBottom(state)) return height <= state.FrameHeight;
  return false;
}

void FlushPairedBorders(TableFlowState& state) {
  if (state.CollapsedBorders) state.CollapsedBorders->Flush(state.Context->content);
  state.Context->content += state.DeferredBorderContent;
  state.DeferredBorderContent.clear();
}

std::int32_t GetTableRowSegmentLineCountThatFits(TableFlowState& state, std::int32_t row,
                                                 std::int32_t startLine, double available,
                                                 bool firstFragmentRule, std::optional<bool> mayDefer) {
  const double continuation = ContinuationFrameHeight(state);
  const bool defer =
      mayDefer.value_or(BelowFrameStart(state) || continuation > state.FrameHeight + kTolerance);
  const std::int32_t left = LineCountOf(state, row) - startLine;
  const auto count = [&](std::optional<std::int32_t> most) {
    TableRowLineFit fit;
    fit.Row = row;
    fit.StartLine = startLine;
    fit.AvailableHeight = available;
    fit.ParagraphAllowance = continuation;
    fit.ZeroWhenNoBoundary = defer;
    fit.FirstFragment = firstFragmentRule;
    fit.MaxLineCount = most;
    return GetPreparedTableRowSegmentLineCountThatFits(state.Geometry.RowsView(), fit);
  };
  std::int32_t lines = count(std::nullopt);
  if (row == state.RowCount - 1 && lines == left && lines > 0 &&
      SegmentHeight(state, row, startLine, lines) + ClosingPadding(state) > available + kTolerance)
    lines = count(left - 1);
  // Fewer lines cite fewer notes: the segment ends before a line whose note
  // cannot start below it.
  while (lines > 0 && !TryReserveTableRowFootnotes(state, row, startLine, lines,
                                                   SegmentHeight(state, row, startLine, lines)))
    lines = count(lines - 1);
  return lines;
}

double HeldRowGroupHeight(const TableFlowState& state, std::int32_t row) {
  const std::int32_t end = state.HeldRows.End[row];
  return GetTableCellHeight(state.Rows().Heights, row, state.CellSpacing, end - row) +
         (end == state.RowCount ? ClosingPadding(state) : 0);
}

bool RowMaySplit(const TableFlowState& state, std::int32_t row) {
  return row >= GetTableWholeHeaderRowCount(state.Style()) && !state.HeldRows.Holds(row) &&
         !IsInTableViewportRowGroup(state.ViewportRows, row) &&
         GetTableRowAllowBreakAcrossPages(state.Style(), row) && LineCountOf(state, row) > 1;
}

bool CanSplitTableRowIntoRemainingSpace(TableFlowState& state, std::int32_t row) {
  return RowMaySplit(state, row) &&
         GetTableRowSegmentLineCountThatFits(state, row, 0, Room(state), true, std::nullopt) > 0;
}

bool ShouldBreakBeforeFinalBodyRows(const TableFlowState& state, std::int32_t row) {
  // The group's first row took the frame for all of them.
  if (IsInTableViewportRowGroup(state.ViewportRows, row) &&
      !StartsTableViewportRowGroup(state.ViewportRows, row))
    return false;
  TableFinalRowsQuery query;
  query.Row = row;
  query.HeaderRowCount = state.HeaderRowCount;
  query.BodyEnd = state.FooterStart;
  query.LastRows = std::min(std::max(0, state.FooterStart - state.HeaderRowCount),
                            state.Style().MinimumBodyRowsOnLastPage());
  query.RowHeight = state.Rows().Heights[row] + GapAfter(state, row);
  query.RemainingHeight = state.RemainingHeights[row] + state.KeptNextReserve;
  query.Room = Room(state);
  query.RepeatedHeaderHeight = state.HeadersRepeat ? state.RepeatHeaderHeight : 0;
  query.FrameHeight = state.FrameHeight;
  query.BelowFrameTop = BelowFrameStart(state);
  return ShouldBreakBeforeFinalTableBodyRows(query);
}

void DrawTableRowSegment(TableFlowState& state, std::int32_t row, bool isHeader, std::int32_t startLine,
                         std::int32_t lineCount, bool isRepeat,
                         const std::shared_ptr<const PdfWriter::PageStructElement>& structureRow,
                         std::optional<double> height) {
  TableRowSegment segment;
  segment.Row = row;
  segment.StartLine = startLine;
  segment.LineCount = lineCount;
  segment.Height = height ? *height : SegmentHeight(state, row, startLine, lineCount);
  segment.IsHeader = isHeader;
  segment.IsRepeat = isRepeat;
  if (!isRepeat) state.PlacedInFrame = true;
  if (!isRepeat) RequireTableRowFootnotes(state, row, startLine, lineCount, segment.Height);
  if (state.Position != nullptr) {
    ResolveFloatingBookmarks(*state.Context, state.Cursor());
  } else {
    RecordFlowPlacement(*state.Context, state.Cursor());
  }
  PaintPreparedTableRowRequest paint;
  paint.Geometry = &state.Geometry;
  paint.SpanFlow = &state.SpanFlow;
  paint.Segment = &segment;
  paint.X = state.TableX;
  paint.Top = state.Cursor();
  paint.DeferredBorders = &state.DeferredBorderContent;
  paint.BandOffset = state.BandOffset;
  paint.AllowRoundedTop = state.AllowRoundedTop;
  paint.AllowRoundedBottom = state.AllowRoundedBottom;
  paint.CollapsedBorders = state.CollapsedBorders ? &*state.CollapsedBorders : nullptr;
  paint.TableElement = EnsureTableStructureElement(state);
  paint.RowElement = structureRow;
  PaintPreparedTableRow(*state.Context, paint);
  const bool endsRow = startLine + lineCount >= LineCountOf(state, row);
  if (endsRow) FlushSpanFragments(state, row, state.Cursor() - segment.Height);
  RecordTableFrameContentBottom(*state.Context, *state.Block, state.Cursor() - segment.Height);
  const double top = state.Cursor();
  state.Context->y -= segment.Height;
  if (startLine == 0 && endsRow &&
      GetTableSpanRemainingLineCount(state.SpanFlow, state.SpanMetrics(), row) == 0)
    state.Context->y -= GapAfter(state, row);
  // The text that follows keeps clear of every segment of a floating table.
  if (state.Position != nullptr) ReserveFloatingTableSegment(state, top, top - state.Cursor());
}

void DrawSplitTableRow(TableFlowState& state, std::int32_t row, bool isHeader) {
  const std::int32_t count = LineCountOf(state, row);
  // Later segments continue the table row element of the first.
  std::shared_ptr<const PdfWriter::PageStructElement> structureRow;
  for (std::int32_t start = 0; start < count;) {
    MovePastFramesFor(state, SegmentHeight(state, row, start, 1), Advance(row, start, false));
    const double oneLine = SegmentHeight(state, row, start, 1);
    if (oneLine > state.FrameHeight + kTolerance)
      throw core::ArgumentError("Table row content cannot fit within the available page content height.");
    if (Room(state) < oneLine - kTolerance) NewTablePage(state, Advance(row, start, false), false, true);
    std::int32_t lines =
        std::min(GetTableRowSegmentLineCountThatFits(state, row, start, Room(state), false, std::nullopt),
                 count - start);
    while (lines == 0) {
      NewTablePage(state, Advance(row, start, false), false, true);
      lines = GetTableRowSegmentLineCountThatFits(state, row, start, Room(state), false, false);
      if (lines == 0 && !PageHoldsFootnotes(state) &&
          ContinuationFrameHeight(state) <= state.FrameHeight + kTolerance)
        throw core::ArgumentError(
            "The table row reference and the first legal footnote fragment cannot fit within a fresh page "
            "content frame.");
    }
    RequireLegalContainedCut(state, row, start, lines);
    DrawTableRowSegment(state, row, isHeader && start == 0, start, lines, false, structureRow);
    if (start == 0) structureRow = FindLastRowStructureElement(*state.Context);
    start += lines;
    if (start < count) NewTablePage(state, Advance(row, start, false), false, true);
  }
}

bool ContinueCompletedRowSpans(TableFlowState& state, std::int32_t row) {
  const TableSpanMetrics metrics = state.SpanMetrics();
  if (GetTableRowFixedHeight(state.Style(), row) ||
      GetTableSpanRemainingLineCount(state.SpanFlow, metrics, row) == 0)
    return false;
  const std::int32_t lines = LineCountOf(state, row);
  for (;;) {
    NewTablePage(state, Advance(row, lines, false, true), false, true);
    const std::int32_t left = GetTableSpanRemainingLineCount(state.SpanFlow, state.SpanMetrics(), row);
    if (left == 0) break;
    double room = std::max(0.0, Room(state));
    const double needed =
        MeasureTableSpanRemainderHeight(state.SpanFlow, state.SpanMetrics(), row, std::nullopt, false);
    if (needed <= room + kTolerance) room = std::max(0.0, room - ClosingPaddingFor(state, row));
    const std::optional<double> fitted = FitSpanContinuationToFootnotes(state, row, std::min(needed, room));
    if (!fitted) {
      // Earlier notes may leave a later page the room this one lacks.
      if (PageHoldsFootnotes(state)) continue;
      throw core::ArgumentError(
          "The merged cell reference and the first legal footnote fragment cannot fit within a fresh page "
          "content frame.");
    }
    DrawTableRowSegment(state, row, false, lines, 0, false, nullptr, fitted);
    const std::int32_t after = GetTableSpanRemainingLineCount(state.SpanFlow, state.SpanMetrics(), row);
    if (after >= left)
      throw core::ArgumentError(
          "Merged table cell content cannot fit within the available continuation frame.");
    if (after == 0) break;
  }
  return true;
}

void PlaceTableRow(TableFlowState& state, std::int32_t row) {
  const double header = state.HeadersRepeat && row >= state.HeaderRowCount ? state.RepeatHeaderHeight : 0;
  ReserveTableSpanRemainder(state.SpanFlow, state.SpanMetrics(), state.Rows(), row,
                            std::max(0.0, state.FrameHeight - header));
  if (state.HeldRows.Holds(row)) {
    if (state.HeldRows.StartsGroup(row)) {
      PlaceHeldRowGroup(state, row);
    } else if (!ShouldBreakBefore(state, ClosingPaddingFor(state, row) + state.Rows().Heights[row])) {
      // Admitted with the group's first row: no rule cuts the group here.
      DrawTableRowSegment(state, row, row < state.HeaderRowCount, 0, LineCountOf(state, row), false);
      if (ContinueCompletedRowSpans(state, row)) state.Context->y -= GapAfter(state, row);
      return;
    }
  }
  MoveRowPastFloatingContent(state, row);
  FitCoveredRowToFootnotes(state, row);
  // The rows a viewport shows start on a frame that holds them all, and
  // none of them is ever cut.
  const bool inViewport = IsInTableViewportRowGroup(state.ViewportRows, row);
  const double placement = ViewportPlacementHeight(state, row);
  if (inViewport) {
    MovePastFramesFor(state, placement, Advance(row, 0, true));
    if (placement > state.FrameHeight + kTolerance)
      throw core::ArgumentError(
          "A cell viewport's complete visible row span must fit within one page; divide it into explicit "
          "fragments before rendering.");
  }
  const PdfTableStyle& style = state.Style();
  const double minimum = GetTableRowFixedHeight(style, row).value_or(GetTableRowMinHeight(style, row));
  MovePastFramesFor(state, minimum, Advance(row, 0, false));
  if (minimum > state.FrameHeight + kTolerance)
    throw core::ArgumentError("Table row height requirement exceeds the available page content height.");
  const bool mayBreak = GetTableRowAllowBreakAcrossPages(state.Style(), row);
  if (!mayBreak) MovePastFramesFor(state, state.Rows().Heights[row], Advance(row, 0, true));
  if (state.Rows().Heights[row] > state.FrameHeight + kTolerance) {
    if (inViewport)
      throw core::ArgumentError(
          "A row containing a cell viewport must fit within one page; divide it into explicit fragments "
          "before rendering.");
    if (!mayBreak)
      throw core::ArgumentError(
          "Table row height exceeds the available page content height and row splitting is disabled.");
    DrawSplitRowAndContinue(state, row);
    return;
  }
  const double closing = ClosingPaddingFor(state, row);
  if (!ShouldBreakBefore(state, closing + placement) &&
      TryReserveTableRowFootnotes(state, row, 0, LineCountOf(state, row),
                                  closing + state.Rows().Heights[row])) {
    if (ShouldBreakBeforeFinalBodyRows(state, row)) NewTablePage(state, Advance(row, 0, true), false, true);
  } else if (CanSplitTableRowIntoRemainingSpace(state, row)) {
    DrawSplitRowAndContinue(state, row);
    return;
  } else {
    NewTablePage(state, Advance(row, 0, true), false, true);
  }
  if (state.Rows().Heights[row] > state.FrameHeight + kTolerance) {
    if (inViewport || !GetTableRowAllowBreakAcrossPages(state.Style(), row))
      throw core::ArgumentError(
          "Table row content cannot fit in the current column frame and row splitting is disabled.");
    DrawSplitRowAndContinue(state, row);
    return;
  }
  if (inViewport && Room(state) + kTolerance < placement)
    throw core::ArgumentError(
        "A cell viewport's complete visible row span cannot fit in the current page frame.");
  KeepFinalRowsWithNotes(state, row);
  // Whichever way the row reached this frame (whole where it stood, after
  // the final rows moved on, or on a new page), its notes must start below
  // it here, or it waits for a page where they do, or is split.
  if (WaitForRowNotes(state, row)) {
    DrawSplitRowAndContinue(state, row);
    return;
  }
  FitCoveredRowToFootnotes(state, row);
  DrawTableRowSegment(state, row, row < state.HeaderRowCount, 0, LineCountOf(state, row), false);
  if (ContinueCompletedRowSpans(state, row)) state.Context->y -= GapAfter(state, row);
}

void FlushSpanFragments(TableFlowState& state, std::int32_t row, double bottomY) {
  TableSpanFlushRequest flush;
  flush.Table = state.Block;
  flush.Geometry = &state.Geometry;
  flush.SpanFlow = &state.SpanFlow;
  flush.Spacing = state.CellSpacing;
  flush.TableX = state.TableX;
  flush.DeferredBorders = &state.DeferredBorderContent;
  flush.Row = row;
  flush.FragmentLimit = std::max(0.0, ContinuationFrameHeight(state) - state.RepeatHeaderHeight);
  flush.LimitReduction = ClosingPadding(state);
  flush.AllowRoundedTop = state.AllowRoundedTop;
  flush.AllowRoundedBottom = state.AllowRoundedBottom;
  flush.CollapsedBorders = state.CollapsedBorders ? &*state.CollapsedBorders : nullptr;
  if (state.Context->tagged)
    flush.StructureParent =
        HasPendingSpanPart(state.SpanFlow) ? EnsureTableStructureElement(state) : state.StructureElement;
  FlushTableSpanFragments(*state.Context, flush);
  ReserveFlushedSpanFootnotes(state, bottomY);
}

}  // namespace marlune::pdf::table_flow
