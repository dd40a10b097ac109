#include "pdf/layout/tables/flow/TableFlowBlock.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/BlockMeasurement.h"
#include "pdf/layout/FloatingBookmarks.h"
#include "pdf/layout/KeepRules.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/LineWriting.h"
#include "pdf/layout/ParagraphPainting.h"
#include "pdf/layout/tables/PreparedTableRowSegments.h"
#include "pdf/layout/tables/TableCellGeometry.h"
#include "pdf/layout/tables/TableColumnLayout.h"
#include "pdf/layout/tables/TableRowMetrics.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableFlowState.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/writer/PdfWriteFonts.h"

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
  RebuildRemainingHeights(state);
  state.TableX = ResolveTableX(table.Align(), state.Style(), options.MarginLeft().ToPoints(),
                               state.AvailableWidth, state.Geometry.TableWidth);
  state.FrameHeight = GetFullPageContentHeight(context);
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

// The keep-together rule at the start: a kept table that does not fit the
// rest of this frame starts the next one.
void AdmitKeptTable(TableFlowState& state) {
  if (state.Position == nullptr) AdmitKeptTableFrame(state);
  const double need = state.SpacingBeforeApplied + ContinuationKeepHeight(state);
  if (BelowFrameStart(state) && need > Room(state)) NewInitialTablePage(state);
}

// The keep-with-next rule at the start: the table moves with the chain that
// follows it, or keeps room at its end for the chain to take its last rows.
void KeepWithNext(TableFlowState& state, const IPdfBlock& next) {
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
                       height <= Room(state) + kTolerance && height + tail > Room(state);
  if (reserve) {
    state.KeptNextReserve = spacingAfter + tail;
    return;
  }
  if (chain > kTolerance && height <= state.FrameHeight + kTolerance &&
      need <= state.FrameHeight + kTolerance && BelowFrameStart(state) && need > Room(state)) {
    NewInitialTablePage(state);
    state.SpacingBeforeApplied = 0;
    measure();
  }
}

// The header with its first body rows (or first body fragment) starts
// where they fit together.
void AdmitFirstPageGroup(TableFlowState& state) {
  if (state.FirstPageBodyRows < 1 && !state.KeepsHeaderWithFirstFragment) return;
  std::int32_t rows = state.HeaderRowCount + state.FirstPageBodyRows;
  const double group = FirstPageGroupHeight(state, rows);
  if (group - state.SpacingBeforeApplied > ContinuationFrameHeight(state) + kTolerance) return;
  if (group <= Room(state)) return;
  if (!BelowFrameStart(state) && ContinuationFrameHeight(state) <= state.FrameHeight + kTolerance) return;
  NewInitialTablePage(state);
  state.SpacingBeforeApplied = 0;
  MovePastShortTableFrames(
      state,
      [&] {
        std::int32_t count = state.HeaderRowCount + state.FirstPageBodyRows;
        return FirstPageGroupHeight(state, count);
      },
      [&](bool flag) { AdvanceInitialTablePage(state, flag); }, false);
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
    AnchorFloatingTable(state);
  } else {
    state.SpacingBeforeApplied = BelowFrameStart(state) ? state.Style().SpacingBefore().ToPoints() : 0;
  }
  if (state.Style().KeepTogether) AdmitKeptTable(state);
  if (state.Style().KeepWithNext && next != nullptr) {
    if (state.Position != nullptr) {
      KeepFloatingTableWithNext(state);
    } else {
      KeepWithNext(state, *next);
    }
  }
  AdmitFirstPageGroup(state);
  if (state.SpacingBeforeApplied > 0) {
    if (BelowFrameStart(state) && state.SpacingBeforeApplied > Room(state)) NewInitialTablePage(state);
    context.y -= state.SpacingBeforeApplied;
  }
  if (!state.Caption.Wrapped.Lines.empty()) PlaceCaption(state);
  if (TableUsesBold(state.Style(), state.RowCount, {state.HeaderRowCount, state.FooterStart}))
    context.currentPage->UsesBold = context.usesBold = true;

  for (std::int32_t row = 0; row < state.RowCount; ++row) {
    context.cancellation.ThrowIfCancellationRequested();
    PlaceTableRow(state, row);
  }
  FlushSpanFragments(state, -1, state.Cursor());
  FlushPairedBorders(state);
  if (state.Position == nullptr) context.y -= state.Style().SpacingAfter().ToPoints();
  if ((!state.Style().InlineFlow || state.Position != nullptr) &&
      context.generatedPageCount == state.AnchorPage)
    context.y = state.AnchorY;
}

}  // namespace marlune::pdf
