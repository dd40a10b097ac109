/*
 * Moves a table from one page or column frame to the next and keeps its geometry, position and
 * remaining heights in step with the frame it stands in. The methods share one TableFlowState: a
 * frame change first flushes what is pending on the old frame, then opens the new one, reflows
 * columns and rows for it, and last places the table horizontally or at its floating position.
 * Measurements taken before a reflow may be stale after it, so the admission loops measure again
 * after each advance. Vertical positions fall down the page, so room is the cursor minus the
 * bottom.
 */
#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/columns/TableColumnBalanceUnits.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableCaption.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/layout/tables/flow/TableFragmentPlan.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/layout/tables/rows/FlowTableRowPreparation.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/tables/PdfTableContainedWidth.h"

namespace marlune::pdf::table_flow {
namespace {

double FrameWidth(const TableFlowState& state) {
  const PdfCreateOptions& options = *state.Context->currentOptions;
  return options.PageWidth().ToPoints() - options.MarginLeft().ToPoints() - options.MarginRight().ToPoints();
}

// Reads the table width and the available width, so it must run after a reflow that may resolve
// the columns again; run earlier, it would align the table by its old width.
void ResolveTableXForFrame(TableFlowState& state) {
  const PdfCreateOptions& options = *state.Context->currentOptions;
  if (const PdfTablePosition* position = state.Style().Position.get()) {
    state.TableX = PositionTableX(*state.Context, *position, state.Geometry.TableWidth) +
                   state.Style().HorizontalOffset().ToPoints();
    return;
  }
  state.TableX = ResolveTableX(state.Block->Align(), state.Style(), options.MarginLeft().ToPoints(),
                               state.AvailableWidth, state.Geometry.TableWidth);
}

// Finds merged cells that start in the row. Those reaching into it from rows above are not seen
// here; the reflow shortcut checks the active spans for them.
bool RowHasMergedCell(const TableFlowState& state, std::int32_t row) {
  for (const TableCellLayout& cell : GetTableCellLayouts(*state.Block, row, state.ColumnCount)) {
    if (cell.RowSpan > 1) return true;
  }
  return false;
}

bool InColumnFlow(const TableFlowState& state) {
  return state.Context->columnScope != nullptr;
}

// A frame of another width (a column narrower or wider than the one the
// table started in): the columns are resolved again for it, the relative
// widths against its width. The same width gives the same columns, since a
// frame's border continuation changes only top paddings.
void ResolveColumnsForFrameWidth(TableFlowState& state, std::int32_t row, double width) {
  state.AvailableWidth = width;
  // Starts from BaseStyle and not from the style in the geometry, which may already carry the
  // border continuation of an earlier frame.
  PdfTableStyleView style =
      ResolveContainedTableWidth(PrepareTableBorderContinuation(*state.Block, state.BaseStyle, row), width);
  // The columns are resolved while the local style is still filled; the next statement moves it
  // into the geometry.
  TableColumnLayout layout =
      ResolveTableGeometryColumns(*state.Context, *state.Block, style, width, state.Source);
  state.Geometry.Style = std::move(style);
  state.Geometry.ColumnWidths = std::move(layout.ColumnWidths);
  state.Geometry.TableWidth = layout.TableWidth;
}

// The rest of the table from the row on, and the blocks after it, are what
// a balanced last page of the column flow spreads over its columns.
void QueueTableBalanceRemainder(TableFlowState& state, const FrameAdvanceRequest& request) {
  // Must run before the frame changes, while the geometry and the request still describe the same
  // rows. It quietly does nothing when the table is not part of a block sequence or nothing can be
  // queued.
  LayoutContext& context = *state.Context;
  if (state.SequenceBlocks == nullptr || state.SequenceIndex >= state.SequenceBlocks->size() ||
      !CanQueueColumnBalanceRemainder(context, *state.SequenceBlocks, false))
    return;
  // The geometry is copied into a shared object, so the units are measured on a snapshot and not
  // on the state that the coming reflow rewrites.
  const std::optional<ColumnBalanceUnits> units = MeasurePreparedTableColumnBalanceUnits(
      std::make_shared<const PreparedTableGeometry>(state.Geometry), ContinuationFrameHeight(state),
      context.columnScope->Options->BalanceTableRows, request.Row, request.StartLine, 0);
  if (!units) return;
  QueueColumnBalanceRemainder(context, *units, state.SequenceIndex, *state.SequenceBlocks, *state.Block);
}

// The frame change runs with the bookmarks that wait for the table.
void ChangeFrame(TableFlowState& state, bool pageAdvance) {
  ChangePageWithFloatingBookmarks(*state.Context, [&] { NewPage(*state.Context, pageAdvance); });
}

bool AnchoredToPage(const TableFlowState& state) {
  const PdfTablePosition* position = state.Style().Position.get();
  return position != nullptr && position->Values().VerticalAnchor == PdfTableAnchor::Page;
}

}  // namespace

double TableBaseBottom(const TableFlowState& state) {
  // A table anchored to the page may reach down to the page's edge.
  if (AnchoredToPage(state)) return 0;
  // Other tables stop at the bottom of the body, which the footnotes of the page help to decide.
  return FootnoteBodyBottom(*state.Context);
}

// Full height a frame offers the table, whatever is already placed in it; Room gives what is left
// below the cursor. Both treat a table anchored to the page alike, measuring against the whole
// page.
double TableFrameHeight(const TableFlowState& state) {
  if (AnchoredToPage(state)) return state.Context->currentOptions->PageHeight().ToPoints();
  return GetFullPageContentHeight(*state.Context);
}

// With the cursor at 500 and the bottom at 72 this gives 428. It turns negative when the cursor is
// already below the bottom.
double Room(const TableFlowState& state) {
  return state.Cursor() - TableBaseBottom(state);
}

// Tallest frame the table may count on when it continues. Only an unpositioned table in a column
// flow can expect more than its current frame, since a later column may be taller; the result is
// at least FrameHeight.
double ContinuationFrameHeight(const TableFlowState& state) {
  if (state.Position != nullptr || !InColumnFlow(state)) return state.FrameHeight;
  return std::max(state.FrameHeight, GetMeasuredContinuationFrameHeight(*state.Context));
}

double ClosingPadding(const TableFlowState& state) {
  return GetClosingTextPadding(*state.Context, state.Style().SpacingAfter().ToPoints());
}

// Just the last row carries the closing padding, so the other rows are measured without it.
double ClosingPaddingFor(const TableFlowState& state, std::int32_t row) {
  return row == state.RowCount - 1 ? ClosingPadding(state) : 0;
}

// Spacing stands between rows, so the last row has none after it.
double GapAfter(const TableFlowState& state, std::int32_t row) {
  return row < state.RowCount - 1 ? state.CellSpacing : 0;
}

double CaptionBlock(const TableFlowState& state) {
  return state.Caption.Block(state.Style());
}

// The tolerance keeps rounding noise at the top of the frame from counting as content above the
// table.
bool BelowFrameStart(const TableFlowState& state) {
  return state.Cursor() < GetCurrentFramePageStartY(*state.Context) - kTolerance;
}

bool PageHoldsFootnotes(const TableFlowState& state) {
  return !state.Context->footnotes.PageFootnotes.empty();
}

// Builds sums from the bottom up: each entry holds its row, the gap after it and all that follows.
// Heights 20, 30 and 40 with spacing 2 give 94, 72, 40 and 0. The extra zero at the end lets
// front() work for a table without rows.
void RebuildRemainingHeights(TableFlowState& state) {
  const std::vector<double>& heights = state.Rows().Heights;
  state.RemainingHeights.assign(state.RowCount + 1, 0);
  for (std::int32_t row = state.RowCount - 1; row >= 0; --row)
    state.RemainingHeights[row] = heights[row] + GapAfter(state, row) + state.RemainingHeights[row + 1];
}

void RecomputeRepeatHeaderHeight(TableFlowState& state) {
  state.RepeatHeaderHeight =
      GetTableRowsHeight(state.Rows().Heights, 0, state.CellSpacing, state.RepeatHeaderRowCount);
}

// Limits the radius to half the smallest edge that a rounded corner touches: table width, outer
// columns, and the first or last row where that end may be rounded. A radius of 12 on a first
// column 16 wide becomes 8 when nothing else is smaller. Row heights matter, so it is resolved
// again after they change.
double ResolveCornerRadius(const TableFlowState& state) {
  const double radius = state.Style().CornerRadius().ToPoints();
  if (radius <= 0 || state.Geometry.ColumnWidths.empty()) return 0;
  const std::vector<double>& widths = state.Geometry.ColumnWidths;
  double smallest = std::min({state.Geometry.TableWidth, widths.front(), widths.back()});
  const std::vector<double>& heights = state.Rows().Heights;
  if (!heights.empty() && state.AllowRoundedTop) smallest = std::min(smallest, heights.front());
  if (!heights.empty() && state.AllowRoundedBottom) smallest = std::min(smallest, heights.back());
  return std::min(radius, 0.5 * smallest);
}

void ReflowTableForCurrentFrame(TableFlowState& state, std::int32_t row, std::int32_t startLine,
                                bool styleChanged) {
  // The frame height is refreshed before any early return, because later admission checks compare
  // against it even when the rows stay as they are.
  state.FrameHeight = TableFrameHeight(state);
  const double width = FrameWidth(state);
  const bool sameWidth = std::fabs(state.AvailableWidth - width) <= kTolerance;
  // Outside column flows a frame keeps the width the table was laid out for.
  const bool newWidth = !sameWidth && InColumnFlow(state);
  if (!styleChanged && !newWidth) return;
  // Shortcut for a whole row on a frame of the same width: with no merged cell in or over it, a
  // changed top border affects this row alone, so one measurement replaces preparing all rows
  // again.
  if (sameWidth && row > 0 && startLine == 0 && state.SpanFlow.ActiveSpans.empty() &&
      !RowHasMergedCell(state, row)) {
    PreparedFlowTableRows& rows = state.Rows();
    const double height =
        MeasurePreparedTableRowSegmentHeight(state.Geometry.RowsView(), row, 0, rows.LineCounts[row], true);
    // If the row grows from 30 to 33, its remaining height and the table height both grow by 3.
    // Entries of earlier rows keep their old sums until the next full rebuild.
    const double change = height - rows.Heights[row];
    rows.Heights[row] = rows.OwnHeights[row] = height;
    state.RemainingHeights[row] += change;
    state.TableHeight += change;
    state.Geometry.CornerRadius = ResolveCornerRadius(state);
    return;
  }
  // Comes before the request is filled, because the row preparation reads the style and column
  // widths through pointers into the state.
  if (newWidth) ResolveColumnsForFrameWidth(state, row, width);
  FlowTableRowsRequest request;
  request.Table = state.Block;
  request.Style = &state.Style();
  request.ColumnCount = state.ColumnCount;
  request.ColumnWidths = &state.Geometry.ColumnWidths;
  request.HorizontalCellSpacing = request.VerticalCellSpacing = state.CellSpacing;
  request.HeaderRowCount = state.HeaderRowCount;
  request.FooterStartRow = state.FooterStart;
  // A copy, since SetRows replaces the rows in the geometry while the request refers to the
  // previous ones.
  const PreparedFlowTableRows previous = state.Geometry.Rows;
  request.PreviousRows = &previous;
  // The row and the count of lines already shown tell the preparation where the table resumes.
  request.ContinuationRow = row;
  request.ConsumedLineCount = startLine;
  request.SpanFlow = &state.SpanFlow;
  state.Geometry.SetRows(PrepareFlowTableRows(*state.Context, request));
  // Needs the new row heights, and must precede the table height below, which is read from its
  // first entry.
  RebuildRemainingHeights(state);
  state.Geometry.CornerRadius = ResolveCornerRadius(state);
  if (newWidth) {
    RecomputeRepeatHeaderHeight(state);
    // The caption is wrapped again only while nothing of the table has been consumed; once rows
    // have been placed it already stands on an earlier frame.
    if (row == 0 && startLine == 0 && !state.Caption.Runs.empty()) {
      const double fontSize =
          GetTableBodyFontSize(state.Style(), state.Context->currentOptions->DefaultFontSize().ToPoints());
      state.Caption = WrapTableCaption(*state.Context, state.Style(), fontSize, state.Geometry.TableWidth);
    }
  }
  state.TableHeight = state.RemainingHeights.front() + CaptionBlock(state);
}

// Moves a table of which no row is placed yet, so the whole block, not a remainder of rows, is
// queued for balancing. Pending borders are flushed first because they belong to the frame being
// left.
void AdvanceInitialTablePage(TableFlowState& state, bool pageAdvance) {
  FlushPairedBorders(state);
  if (state.SequenceBlocks != nullptr && state.SequenceIndex < state.SequenceBlocks->size())
    QueueColumnBalanceRemainder(*state.Context, (*state.SequenceBlocks)[state.SequenceIndex],
                                *state.SequenceBlocks, state.SequenceIndex, false);
  ChangeFrame(state, pageAdvance);
  state.PlacedInFrame = false;
  // Reflows from the very first line with an unchanged style, so the rows are prepared again only
  // if the column width differs.
  ReflowTableForCurrentFrame(state, 0, 0, false);
  // The height passed on is the one after the reflow, so a table that became taller in a narrower
  // column is anchored by its new height.
  if (state.Position != nullptr) {
    AnchorFloatingTableOnNewFrame(state, state.TableHeight);
  } else {
    ResolveTableXForFrame(state);
  }
}

void AnchorFloatingTable(TableFlowState& state, double height) {
  LayoutContext& context = *state.Context;
  const PdfTablePosition& position = *state.Position;
  ResolveTableXForFrame(state);
  // The height is capped at the frame's, so a table longer than one frame is positioned as if it
  // filled it: 900 in a frame of 700 is placed as 700.
  context.y = PositionTableY(context, position, std::min(state.FrameHeight, height));
  AvoidFloatingTable(context, position, state.Block->InstanceId(), height, state.Geometry.TableWidth,
                     state.TableX);
  // The position alone decides where the table starts, so no spacing before it may enter later
  // height sums.
  state.SpacingBeforeApplied = 0;
}

// The cursor and page are recorded before anchoring, which overwrites the cursor.
// ReserveFloatingTableSegment needs both to tell where the text beside the table starts.
void AnchorFloatingTableOnNewFrame(TableFlowState& state, double height) {
  // The table stands where its position puts it on the new page, and
  // what follows it there starts beside it, from the frame's top.
  state.AnchorY = state.Cursor();
  state.AnchorPage = state.Context->generatedPageCount;
  AnchorFloatingTable(state, height);
}

void ReserveFloatingTableSegment(TableFlowState& state, double top, double height) {
  LayoutContext& context = *state.Context;
  // The recorded flow position is valid just on the page where it was taken; on another page none
  // is passed.
  const std::optional<double> flowY =
      context.generatedPageCount == state.AnchorPage ? std::optional<double>(state.AnchorY) : std::nullopt;
  ReserveFloatingTable(context, *state.Position, state.Block->InstanceId(), state.TableX, top,
                       state.Geometry.TableWidth, height, flowY);
}

void NewInitialTablePage(TableFlowState& state) {
  AdvanceInitialTablePage(state, false);
  state.SpacingBeforeApplied = 0;
  // A floating table stands at its position on the new page, fitting or not.
  if (state.Position == nullptr) AdmitKeptTableFrame(state);
}

// Step used by the admission loops. Unlike NewInitialTablePage it does not start admission again,
// so the loops cannot re-enter themselves.
void AdvanceKeptTable(TableFlowState& state, bool pageAdvance) {
  AdvanceInitialTablePage(state, pageAdvance);
  state.SpacingBeforeApplied = 0;
}

// A kept table must fit together with what closes it: the spacing after it and the space its
// containers need at their end.
double ContinuationKeepHeight(const TableFlowState& state) {
  return state.TableHeight + state.Style().SpacingAfter().ToPoints() +
         GetClosingContainerSpace(*state.Context).Height;
}

void AdmitKeptTableFrame(TableFlowState& state) {
  if (!state.Style().KeepTogether) return;
  // Measured on each call and not once, because every advance may reflow the table to another
  // height.
  const auto required = [&] { return ContinuationKeepHeight(state); };
  const auto advance = [&](bool pageAdvance) { AdvanceKeptTable(state, pageAdvance); };
  MovePastShortTableFrames(state, required, advance, true);
  // Each round moves one frame on and then past further short frames. The spacing before the table
  // is dropped after a move, so it counts only on the frame where the table was first tried.
  while (ShouldAdvanceForBlockHeight(*state.Context,
                                     state.SpacingBeforeApplied + ContinuationKeepHeight(state))) {
    AdvanceInitialTablePage(state, false);
    state.SpacingBeforeApplied = 0;
    MovePastShortTableFrames(state, required, advance, true);
  }
  // Compared with the full frame and not with the room left: a kept table of 720 in a frame of 700
  // is refused, since moving on did not help.
  if (state.SpacingBeforeApplied + ContinuationKeepHeight(state) > state.FrameHeight + kTolerance)
    throw core::ArgumentError("Table height exceeds the available page content height.");
}

// Advances until the required height fits the frame or no better frame can be expected. The caller
// must still check the fit, since returning does not promise it.
void MovePastShortTableFrames(TableFlowState& state, const std::function<double()>& required,
                              const std::function<void(bool)>& advance, bool mayAskRunningContent) {
  // A later column frame may be taller than this one, and a page whose
  // running header and footer take less room may hold what this one cannot.
  for (;;) {
    const double height = required();
    if (height <= state.FrameHeight + kTolerance) return;
    const double continuation = ContinuationFrameHeight(state);
    // Moves on only if the continuation frame both holds the height and is really taller than this
    // one. For a height of 400, a frame of 300 and a continuation of 500 it advances; with equal
    // frames it would loop without gain.
    if (height <= continuation + kTolerance && continuation > state.FrameHeight + kTolerance) {
      advance(false);
      continue;
    }
    // A floating table does not ask for a page with smaller running content, nor does a caller
    // that forbids it.
    if (!mayAskRunningContent || state.Position != nullptr) return;
    if (!TryAdvanceForRunningContent(*state.Context, state.RunningProfiles, height, advance, continuation))
      return;
  }
}

double CaptionAndFirstRowHeight(const TableFlowState& state) {
  return CaptionBlock(state) + (state.RowCount > 0 ? state.Rows().Heights.front() : 0);
}

// Measures what must stand together on the first page. rowCount goes in as the rows wished for and
// may come back reduced to the header rows, so the caller has to use the returned value.
double FirstPageGroupHeight(TableFlowState& state, std::int32_t& rowCount) {
  const double above = state.SpacingBeforeApplied + CaptionBlock(state);
  const std::vector<double>& heights = state.Rows().Heights;
  double rows = GetTableRowsHeight(heights, 0, state.CellSpacing, rowCount);
  if (!state.KeepsHeaderWithFirstFragment) return above + rows;
  const double continuation = ContinuationFrameHeight(state);
  // Height of the header together with the least of the body that may follow it, so that the
  // header is not left alone at the end of a frame.
  const double header =
      MeasureTableHeaderFirstBodyHeight(state.Style(), heights, state.CellSpacing, [&](std::int32_t row) {
        return MeasureTableFirstBodyPlacementHeight(state.Geometry, row, continuation).Height;
      });
  // With no body rows asked for, or a group too tall even for a continuation frame, the wish is
  // given up and the header measure alone decides.
  if (state.FirstPageBodyRows == 0 || CaptionBlock(state) + rows > continuation + kTolerance) {
    rowCount = state.HeaderRowCount;
    rows = 0;
  }
  // With 30 for spacing and caption, 100 for the rows and 80 for the header measure, the result is
  // 130.
  return above + std::max(header, rows);
}

void NewTablePage(TableFlowState& state, const FrameAdvanceRequest& request, bool pageAdvance,
                  bool movePastShortFrames) {
  AdvanceTableFrame(state, request, pageAdvance);
  // Short frames are judged by the body alone, without the repeated header, because the header can
  // be left out below when it does not fit.
  if (movePastShortFrames) {
    MovePastShortTableFrames(
        state, [&] { return RequiredBodyFragmentHeight(state, request); },
        [&](bool flag) { AdvanceTableFrame(state, request, flag); }, true);
  }
  // Measured after the last advance, since the frame height and the prepared rows depend on the
  // frame finally reached.
  const double required = RequiredContinuationHeight(state, request);
  ApplyTablePageContinuationSpacing(state, request, required);
  if (!request.SpanContinuation) {
    if (CanRepeatHeaderWithSegment(state, request.Row, request.StartLine, request.WholeRow))
      DrawRepeatHeaders(state);
  } else if (state.HeadersRepeat && request.Row >= state.HeaderRowCount &&
             required <= Room(state) + kTolerance) {
    DrawRepeatHeaders(state);
  }
}

// The order matters: span fragments and borders are drawn at the old cursor and the balance
// remainder is measured on the old geometry, all before the frame changes. Style, rows, spans and
// position then follow for the new frame.
void AdvanceTableFrame(TableFlowState& state, const FrameAdvanceRequest& request, bool pageAdvance) {
  FlushSpanFragments(state, -1, state.Cursor());
  FlushPairedBorders(state);
  PrepareTableFrameContinuation(*state.Context, *state.Block, request.Row);
  QueueTableBalanceRemainder(state, request);
  ChangeFrame(state, pageAdvance);
  state.PlacedInFrame = false;
  const PdfTableStyleView continued =
      PrepareTableBorderContinuation(*state.Block, state.BaseStyle, request.Row);
  // Compared before the assignment, as the result tells the reflow whether the rows need measuring
  // again at the same width.
  const bool changed = continued != state.Geometry.Style;
  state.Geometry.Style = continued;
  ReflowTableForCurrentFrame(state, request.Row, request.StartLine, changed);
  const bool repeatsHeader = state.HeadersRepeat && request.Row >= state.HeaderRowCount;
  // Merged cells still open get the frame less the repeated header to continue in; the clamp
  // covers a header taller than the frame.
  ReserveTableSpanRemainder(
      state.SpanFlow, state.SpanMetrics(), state.Rows(), request.Row,
      std::max(0.0, state.FrameHeight - (repeatsHeader ? state.RepeatHeaderHeight : 0)));
  RecomputeRepeatHeaderHeight(state);
  if (state.Position == nullptr) {
    ResolveTableXForFrame(state);
    return;
  }
  // A floating table goes on at its position, placed for what is left of
  // it: the row's lines not shown yet, the rows after it and the header
  // repeated above them.
  double rest = state.RemainingHeights[request.Row];
  // The stored sum counts the row in full, so its height is exchanged for that of the lines left:
  // a sum of 200 with a row of 60, of which 25 remain, gives 165.
  if (request.StartLine > 0) {
    const std::int32_t lines = state.Rows().LineCounts[request.Row] - request.StartLine;
    rest += MeasurePreparedTableRowSegmentHeight(state.Geometry.RowsView(), request.Row, request.StartLine,
                                                 lines, false) -
            state.Rows().Heights[request.Row];
  }
  AnchorFloatingTableOnNewFrame(state, rest + (repeatsHeader ? state.RepeatHeaderHeight : 0));
  // What must stand first on the frame and has no room below the position
  // would find none on any later page either: it starts from the frame's
  // top, where it fits.
  const double required = RequiredContinuationHeight(state, request);
  // With 300 required, 200 below the position and 500 below the frame's top, the cursor returns to
  // the top. If the top does not offer enough either, the position is kept.
  if (required > Room(state) + kTolerance && required <= state.AnchorY - TableBaseBottom(state) + kTolerance)
    state.Context->y = state.AnchorY;
}

// Registers the table once per page and returns the stored element for further calls on that page.
// It gives null when the document is not tagged or no page is open, so callers must accept null.
std::shared_ptr<const PdfWriter::PageStructElement> EnsureTableStructureElement(TableFlowState& state) {
  LayoutContext& context = *state.Context;
  if (!context.tagged || !context.currentPage) return nullptr;
  if (state.StructureElement && state.StructurePage == context.generatedPageCount)
    return state.StructureElement;
  PdfWriter::PageStructAttributes attributes;
  attributes.AlternateText = state.Style().AlternativeText;
  state.StructureElement =
      RegisterStructureContainer(context, nullptr, u"Table", state.Block, attributes).Element;
  state.StructurePage = context.generatedPageCount;
  return state.StructureElement;
}

// Height of what must stand first on the new frame, including the repeated header: a segment of 50
// under a header of 30 needs 80. For a continued merged cell the header and closing padding are
// first taken from the available height.
double RequiredContinuationHeight(TableFlowState& state, const FrameAdvanceRequest& request) {
  double height = 0;
  if (request.SpanContinuation) {
    const double available =
        std::max(0.0, state.FrameHeight - state.RepeatHeaderHeight - ClosingPaddingFor(state, request.Row));
    height =
        MeasureTableSpanRemainderHeight(state.SpanFlow, state.SpanMetrics(), request.Row, available, false);
  } else {
    height = GetRequiredSegmentHeight(state, request.Row, request.StartLine, request.WholeRow);
  }
  if (state.HeadersRepeat && request.Row >= state.HeaderRowCount) height += state.RepeatHeaderHeight;
  return height;
}

// Same measure without the repeated header. Whether the row must stay whole is read from the style
// here and not from the request.
double RequiredBodyFragmentHeight(TableFlowState& state, const FrameAdvanceRequest& request) {
  if (request.SpanContinuation) {
    const double available = std::max(0.0, state.FrameHeight - ClosingPaddingFor(state, request.Row));
    return MeasureTableSpanRemainderHeight(state.SpanFlow, state.SpanMetrics(), request.Row, available,
                                           false);
  }
  const bool whole = !GetTableRowAllowBreakAcrossPages(state.Style(), request.Row);
  return GetRequiredSegmentHeight(state, request.Row, request.StartLine, whole);
}

}  // namespace marlune::pdf::table_flow
