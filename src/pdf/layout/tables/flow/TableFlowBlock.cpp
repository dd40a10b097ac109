#include "pdf/layout/tables/flow/TableFlowBlock.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/MeasurementCursorScope.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/columns/TableColumnLayout.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

using namespace table_flow;

double DefaultFontSize(const LayoutContext& context) {
  return context.currentOptions->DefaultFontSize().ToPoints();
}

TableFlowState CreateState(LayoutContext& context, const TableBlock& table, const PdfTableStyleView& source,
                           const PdfBlockList& blocks, std::size_t index) {
  TableFlowState state;
  state.Context = &context;
  state.Block = &table;
  state.SequenceBlocks = &blocks;
  state.SequenceIndex = index;
  state.Position = source->Position.get();
  state.AnchorY = context.y;
  state.AnchorPage = context.generatedPageCount;
  state.ColumnCount = table.ColumnCount();
  state.RowCount = static_cast<std::int32_t>(table.Rows().size());
  state.CellSpacing = GetTableCellSpacing(*source);
  state.HeaderRowCount = source->HeaderRowCount();
  state.RepeatHeaderRowCount = GetTableRepeatHeaderRowCount(*source);
  state.FooterStart = state.RowCount - source->FooterRowCount();
  state.PageSummary = CreateTablePageSummaryState(*source, state.RowCount, state.FooterStart);
  // Preparation clears the collapsing flag of the style it hands out.
  if (source->CollapseBorders) state.CollapsedBorders.emplace();
  const PdfCreateOptions& options = *context.currentOptions;
  state.AvailableWidth =
      options.PageWidth().ToPoints() - options.MarginLeft().ToPoints() - options.MarginRight().ToPoints();
  TablePassGeometry prepared = PrepareTableGeometryForPass(context, table, source, state.AvailableWidth);
  state.BaseStyle = std::move(prepared.BaseStyle);
  state.Source = source;
  state.Geometry = std::move(prepared.Geometry);
  state.SpanFlow =
      TableSpanFlow(table, state.Style(), state.ColumnCount, state.HeaderRowCount, state.FooterStart);
  state.CitesFootnotes = ValidateTableFootnotePlacement(table, *source, state.ColumnCount);
  MarkFootnoteSpans(state);
  state.HeldRows = FindTableHeldRowGroups(table, state.SpanFlow, state.ColumnCount);
  state.ViewportRows = GetTableViewportRowGroups(table, state.ColumnCount, context.cancellation);
  RebuildRemainingHeights(state);
  state.TableX = ResolveTableX(table.Align(), state.Style(), options.MarginLeft().ToPoints(),
                               state.AvailableWidth, state.Geometry.TableWidth);
  state.FrameHeight = TableFrameHeight(state);
  state.PlacedInFrame = BelowFrameStart(state);
  state.FirstPageBodyRows = std::min(state.Style().MinimumBodyRowsOnFirstPage(),
                                     std::max(0, state.FooterStart - state.HeaderRowCount));
  state.HeadersRepeat = state.RepeatHeaderRowCount >= 1 && state.HeaderRowCount < state.RowCount;
  state.KeepsHeaderWithFirstFragment =
      KeepsRepeatedHeaderWithFirstBodyFragment(state.Style(), state.RowCount);
  return state;
}

void PaintCaption(TableFlowState& state) {
  LayoutContext& context = *state.Context;
  if (state.Position != nullptr) {
    // The canvases waiting for the flow do not go with a floating table.
    ResolveFloatingBookmarks(context, context.y);
    ReserveFloatingTableSegment(state, context.y, CaptionBlock(state));
  } else {
    RecordFlowPlacement(context, context.y);
  }
  const TableCaption& caption = state.Caption;
  MarkRichFonts(context, caption.Runs);
  const RichParagraphBlock paragraph(&caption.Runs, state.Style().CaptionAlign(), std::nullopt, nullptr);
  RichParagraphPaintRequest request;
  request.Content = &context.content;
  request.Block = &paragraph;
  request.Lines = &caption.Wrapped.Lines;
  request.Heights = &caption.Wrapped.Heights;
  request.Options = context.currentOptions.get();
  request.FirstBaseline = FirstTextBaselineFromTop(
      context, PdfWriter::ChooseNormal(context.currentOptions->DefaultFont()), context.y, caption.FontSize);
  request.FontSize = caption.FontSize;
  request.DefaultLineHeight = caption.LineHeight();
  request.Annotations = &context.currentPage->Annotations;
  request.X = state.TableX;
  request.Width = state.Geometry.TableWidth;
  WriteRichParagraph(request);
  context.SetPageDirty(true);
  context.y -= CaptionBlock(state);
}

constexpr const char* kKeptTableNotesMessage =
    "The kept table and its footnotes cannot fit within one page content frame.";
constexpr const char* kAdmittedGroupNotesMessage =
    "The admitted table row group and its footnotes cannot fit within one page content frame.";

// The rows that must start on the first page with the notes they cite:
// whole rows from row 0, the first lines of the row after them, and the
// height they take below the caption (with the kept table's spacing after).
struct AdmittedRowGroup {
  std::int32_t Rows = 0;
  std::int32_t PieceLines = 0;
  double Height = 0;
};

// The top of the first row: below the spacing before and the caption.
double GroupTop(const TableFlowState& state) {
  return state.Cursor() - state.SpacingBeforeApplied - CaptionBlock(state);
}

// Whether the notes of the group, height tall from the cursor (spacing
// before and caption included), can start below it on this page. A
// floating table cites none.
bool GroupNotesFit(TableFlowState& state, const AdmittedRowGroup& group, double height) {
  return state.Position != nullptr || TryReserveTableGroup(state, 0, group.Rows, GroupTop(state),
                                                           state.Cursor() - height, false, group.PieceLines);
}

double KeptTableNeed(const TableFlowState& state) {
  return state.SpacingBeforeApplied + ContinuationKeepHeight(state);
}

AdmittedRowGroup KeptTableGroup(const TableFlowState& state) {
  return {state.RowCount, 0,
          state.TableHeight - CaptionBlock(state) + state.Style().SpacingAfter().ToPoints()};
}

// The keep-together rule at the start: a kept table that does not fit the
// rest of this frame, or whose notes cannot start below it there, starts
// the next one; it waits for a page free of earlier notes when those leave
// no room for its own.
void AdmitKeptTable(TableFlowState& state, AdmittedRowGroup& admitted) {
  if (state.Position == nullptr) AdmitKeptTableFrame(state);
  const AdmittedRowGroup kept = KeptTableGroup(state);
  const auto notesFit = [&] { return GroupNotesFit(state, kept, KeptTableNeed(state)); };
  const bool holdsNotes = state.Position == nullptr && PageHoldsFootnotes(state);
  if ((BelowFrameStart(state) || holdsNotes) && (KeptTableNeed(state) > Room(state) || !notesFit()))
    NewInitialTablePage(state);
  if (state.Position == nullptr) {
    while (PageHoldsFootnotes(state) && !notesFit()) {
      AdvanceInitialTablePage(state, false);
      state.SpacingBeforeApplied = 0;
      AdmitKeptTableFrame(state);
    }
    if (!notesFit()) throw core::ArgumentError(kKeptTableNotesMessage);
  }
  admitted = kept;
}

// The keep-with-next rule at the start: the table moves with the chain that
// follows it, or keeps room at its end for the chain to take its last rows
// (not when notes are cited or wait on the page: the rows that move would
// take their notes along). A table that stands whole with the chain below
// it plans its notes above the chain.
void KeepWithNext(TableFlowState& state, const IPdfBlock& next, AdmittedRowGroup& admitted) {
  LayoutContext& context = *state.Context;
  const PdfTableStyle& style = state.Style();
  const double spacingAfter = style.SpacingAfter().ToPoints();
  const double fontSize = DefaultFontSize(context);
  const double left = context.currentOptions->MarginLeft().ToPoints();
  bool restores = false;
  double height = 0, chain = 0, need = 0;
  const auto measure = [&] {
    height = state.SpacingBeforeApplied + state.TableHeight + spacingAfter;
    restores = RestoresMeasuredTableFlow(context, style, height, Room(state));
    chain = MeasureKeepWithNextChainHeight(context, *state.SequenceBlocks, restores ? 0 : height, fontSize,
                                           context.contentWidth, left, state.SequenceIndex + 1);
    need = restores ? std::max(height, chain) : chain + height;
  };
  measure();
  double tail = chain;
  if (!restores && KeepsTogetherAsWhole(context, next)) {
    const MeasuredHeight whole = MeasureWholeBlockHeight(context, next, fontSize, context.contentWidth, left);
    if (whole.Measurable) tail = std::max(chain, whole.Height);
  }
  const std::int32_t bodyRows = std::max(0, state.FooterStart - state.HeaderRowCount);
  const bool reserve = !style.KeepTogether && !restores && chain > kTolerance &&
                       style.MinimumBodyRowsOnLastPage() >= 1 &&
                       bodyRows >= style.MinimumBodyRowsOnFirstPage() + style.MinimumBodyRowsOnLastPage() &&
                       height <= Room(state) + kTolerance && height + tail > Room(state) &&
                       !state.CitesFootnotes && !PageHoldsFootnotes(state);
  if (reserve) {
    state.KeptNextReserve = spacingAfter + tail;
    return;
  }
  // The whole table with the chain below it.
  const auto withChain = [&] {
    return AdmittedRowGroup{state.RowCount, 0,
                            state.TableHeight - CaptionBlock(state) + spacingAfter + chain};
  };
  const auto notesFit = [&] { return GroupNotesFit(state, withChain(), need); };
  if (chain > kTolerance && height <= state.FrameHeight + kTolerance &&
      need <= state.FrameHeight + kTolerance && BelowFrameStart(state) &&
      (need > Room(state) || !notesFit())) {
    NewInitialTablePage(state);
    state.SpacingBeforeApplied = 0;
    measure();
  }
  if (state.CitesFootnotes && chain > kTolerance && need <= Room(state) + kTolerance && notesFit()) {
    const AdmittedRowGroup whole = withChain();
    admitted = {whole.Rows, 0, std::max(admitted.Height, whole.Height)};
  }
}

// The header with its first body rows (or its first body fragment, whose
// lines count only where notes are cited) and the height it takes from the
// cursor.
AdmittedRowGroup MeasureFirstPageGroup(TableFlowState& state, double& height) {
  AdmittedRowGroup group;
  group.Rows = state.HeaderRowCount + state.FirstPageBodyRows;
  height = FirstPageGroupHeight(state, group.Rows);
  group.Height = height - state.SpacingBeforeApplied - CaptionBlock(state);
  if (state.CitesFootnotes && state.KeepsHeaderWithFirstFragment && group.Rows == state.HeaderRowCount) {
    const TableRowPlacement piece =
        MeasureTableFirstBodyPlacementHeight(state.Geometry, group.Rows, ContinuationFrameHeight(state));
    if (piece.Whole) {
      group.Rows += piece.RowCount;
    } else {
      group.PieceLines = piece.LineCount;
    }
  }
  return group;
}

// The header with its first body rows (or first body fragment) starts
// where they fit together with the notes they cite.
void AdmitFirstPageGroup(TableFlowState& state, AdmittedRowGroup& admitted) {
  if (state.FirstPageBodyRows < 1 && !state.KeepsHeaderWithFirstFragment) return;
  double height = 0;
  AdmittedRowGroup group = MeasureFirstPageGroup(state, height);
  const bool fitsFrame = height - state.SpacingBeforeApplied <= ContinuationFrameHeight(state) + kTolerance;
  const bool mayMove = BelowFrameStart(state) || PageHoldsFootnotes(state) ||
                       ContinuationFrameHeight(state) > state.FrameHeight + kTolerance;
  if (fitsFrame && mayMove && (height > Room(state) || !GroupNotesFit(state, group, height))) {
    NewInitialTablePage(state);
    state.SpacingBeforeApplied = 0;
    MovePastShortTableFrames(
        state,
        [&] {
          std::int32_t count = state.HeaderRowCount + state.FirstPageBodyRows;
          return FirstPageGroupHeight(state, count);
        },
        [&](bool flag) { AdvanceInitialTablePage(state, flag); }, false);
    group = MeasureFirstPageGroup(state, height);
  }
  while (height <= state.FrameHeight + kTolerance && PageHoldsFootnotes(state) &&
         !GroupNotesFit(state, group, height)) {
    AdvanceInitialTablePage(state, false);
    state.SpacingBeforeApplied = 0;
    if (state.Position == nullptr) AdmitKeptTableFrame(state);
    group = MeasureFirstPageGroup(state, height);
  }
  if (height <= Room(state) + kTolerance && GroupNotesFit(state, group, height) && group.Rows > admitted.Rows)
    admitted = group;
}

// The notes of the rows admitted on the first page are planned on it
// before the rows are drawn, from the cursor at the first row.
void CommitAdmittedRowGroup(TableFlowState& state, const AdmittedRowGroup& admitted) {
  if (admitted.Rows < 1 || !state.CitesFootnotes) return;
  if (!TryReserveTableGroup(state, 0, admitted.Rows, state.Cursor(), state.Cursor() - admitted.Height, true,
                            admitted.PieceLines))
    throw core::ArgumentError(kAdmittedGroupNotesMessage);
}

void PlaceCaption(TableFlowState& state) {
  MovePastShortTableFrames(
      state, [&] { return CaptionAndFirstRowHeight(state); },
      [&](bool flag) { AdvanceInitialTablePage(state, flag); }, true);
  if (CaptionAndFirstRowHeight(state) > state.FrameHeight + kTolerance)
    throw core::ArgumentError("Table caption and first row exceed the available page content height.");
  if (BelowFrameStart(state) && std::min(CaptionAndFirstRowHeight(state), state.FrameHeight) > Room(state))
    NewInitialTablePage(state);
  PaintCaption(state);
}

// A floating table kept with the next block moves to a new page when the
// chain that follows, measured from where the table began, would not
// end above the bottom margin there.
void KeepFloatingTableWithNext(TableFlowState& state) {
  LayoutContext& context = *state.Context;
  const PdfCreateOptions& options = *context.currentOptions;
  double chain = 0;
  {
    MeasurementCursorScope cursor(context);
    context.y = state.AnchorY;
    chain = MeasureKeepWithNextChainHeight(context, *state.SequenceBlocks, 0, DefaultFontSize(context),
                                           context.contentWidth, options.MarginLeft().ToPoints(),
                                           state.SequenceIndex + 1);
  }
  const bool belowTop = state.AnchorY < GetCurrentFramePageStartY(context) - kTolerance;
  if (chain <= GetFullPageContentHeight(context) + kTolerance && belowTop &&
      state.AnchorY - chain < options.MarginBottom().ToPoints())
    NewInitialTablePage(state);
}

// The tallest piece the flow refuses when its frame cannot hold it: the
// caption with the first row, a row that may not split (a line of one
// that may), a group of rows a merged cell holds together, and a kept
// table as a whole.
double TallestUnbreakablePiece(const TableFlowState& state) {
  double tallest = state.Caption.Wrapped.Lines.empty() ? 0 : CaptionAndFirstRowHeight(state);
  for (std::int32_t row = 0; row < state.RowCount; ++row) {
    if (!RowMaySplit(state, row)) {
      tallest = std::max(tallest, state.Rows().Heights[static_cast<std::size_t>(row)]);
    } else {
      for (std::int32_t line = 0; line < state.Rows().LineCounts[static_cast<std::size_t>(row)]; ++line)
        tallest = std::max(
            tallest, MeasurePreparedTableRowSegmentHeight(state.Geometry.RowsView(), row, line, 1, false));
    }
    if (state.HeldRows.StartsGroup(row)) tallest = std::max(tallest, HeldRowGroupHeight(state, row));
  }
  if (state.Style().KeepTogether) tallest = std::max(tallest, ContinuationKeepHeight(state));
  return tallest;
}

// A table set down its page or margin by a positive offset from the top
// has only the room below its top there, so its first frame is that high.
// The frame never shrinks below the tallest piece that must stand whole:
// such a table moves on to the next frame as before rather than being
// refused for a frame smaller than its page.
void LimitOffsetFloatingTableFrame(TableFlowState& state) {
  const PdfTablePosition::Parameters& p = state.Position->Values();
  if (p.VerticalAnchor == PdfTableAnchor::Text || p.VerticalAlignment != PdfTableVerticalAlignment::Top ||
      !(p.VerticalOffset.ToPoints() > 0))
    return;
  const double below = std::max(
      0.0, PositionTableY(*state.Context, *state.Position, state.FrameHeight) - TableBaseBottom(state));
  const double limited = std::min(state.FrameHeight, below);
  if (limited + kTolerance >= TallestUnbreakablePiece(state)) state.FrameHeight = limited;
}

}  // namespace

void RenderTableFlowBlock(LayoutContext& context, const TableBlock& table, const IPdfBlock* next,
                          const PdfBlockList& blocks, std::size_t index) {
  const PdfTableStyleView source =
      AlignNumericColumnHeaders(table, ResolveEffectiveTableStyle(context, table));
  RefuseTableOutsidePageFlow(context, table, *source);
  if (table.ColumnCount() == 0) return;

  TableFlowState state = CreateState(context, table, source, blocks, index);
  state.Caption =
      WrapTableCaption(context, state.Style(), GetTableBodyFontSize(state.Style(), DefaultFontSize(context)),
                       state.Geometry.TableWidth);
  state.TableHeight = state.RemainingHeights.front() + CaptionBlock(state);
  RecomputeRepeatHeaderHeight(state);
  if (state.Position != nullptr) {
    LimitOffsetFloatingTableFrame(state);
    // A floating table starts at its own position, below the floating
    // tables of the page it would overlap.
    AnchorFloatingTable(state, state.TableHeight);
  } else {
    state.SpacingBeforeApplied = BelowFrameStart(state) ? state.Style().SpacingBefore().ToPoints() : 0;
  }
  AdmittedRowGroup admitted;
  if (state.Style().KeepTogether) AdmitKeptTable(state, admitted);
  if (state.Style().KeepWithNext && next != nullptr) {
    if (state.Position != nullptr) {
      KeepFloatingTableWithNext(state);
    } else {
      KeepWithNext(state, *next, admitted);
    }
  }
  AdmitFirstPageGroup(state, admitted);
  if (state.SpacingBeforeApplied > 0) {
    if (BelowFrameStart(state) && state.SpacingBeforeApplied > Room(state)) NewInitialTablePage(state);
    context.y -= state.SpacingBeforeApplied;
  }
  if (!state.Caption.Wrapped.Lines.empty()) PlaceCaption(state);
  CommitAdmittedRowGroup(state, admitted);
  if (TableUsesBold(state.Style(), state.RowCount, {state.HeaderRowCount, state.FooterStart}))
    context.currentPage->UsesBold = context.usesBold = true;

  const std::int32_t rowCount = FlowRowCount(state);
  for (std::int32_t row = 0; row < rowCount; ++row) {
    context.cancellation.ThrowIfCancellationRequested();
    PlaceTableRow(state, row);
  }
  FlushSpanFragments(state, -1, state.Cursor());
  // The closing footer: the reserve at the frame's foot keeps room for it.
  DrawPageSummaryRows(state);
  FlushPairedBorders(state);
  if (state.Position == nullptr) context.y -= state.Style().SpacingAfter().ToPoints();
  if ((!state.Style().InlineFlow || state.Position != nullptr) &&
      context.generatedPageCount == state.AnchorPage)
    context.y = state.AnchorY;
}

}  // namespace marlune::pdf

namespace marlune::pdf {

FootnoteSegments GetFirstTableFootnoteSegments(LayoutContext& context, const TableBlock& table) {
  if (!PdfFootnoteDefinition::AnyDefined() || table.Rows().empty() || table.ColumnCount() == 0 ||
      !PdfFootnoteTraversal::HasReferences(table))
    return {};
  // Prepared as the flow will prepare it, which also refuses references
  // no page foot can follow.
  const PdfBlockList none;
  const TableFlowState state =
      CreateState(context, table, ResolveEffectiveTableStyle(context, table), none, 0);
  const double frame = ContinuationFrameHeight(state);
  const TableRowPlacement legal = MeasureTableFirstLegalRowFragmentHeight(state.Geometry, 0, frame);
  const TableHeaderGroup header = MeasureTableHeaderStartingGroup(state.Geometry, frame);
  // A table kept together, or a first row that may not break, shows all
  // of row 0 with its first placement.
  std::int32_t lines = state.Rows().LineCounts[0];
  if (!state.Style().KeepTogether && GetTableRowAllowBreakAcrossPages(state.Style(), 0) && !legal.Whole &&
      legal.RowCount == 1)
    lines = legal.LineCount;
  return FirstRowFootnoteSegments(state, lines, header.Height.value_or(legal.Height));
}

}  // namespace marlune::pdf
