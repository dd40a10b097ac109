/*
 * Lays out a Columns block by filling its columns one after another, page by page.
 * RenderMultiColumnBlock builds a ColumnFlowScope, makes it the active flow in the context and
 * runs the ordinary block processing inside the first column's frame. AdvanceColumnFrame then
 * moves that frame to the next column or to a new page. The scope is the shared state of all
 * steps, and a column must be finished before its successor is entered, because finishing records
 * how far down it reached.
 */
#include "pdf/layout/columns/MultiColumnFlow.h"

#include <algorithm>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/columns/BalancedColumnHeight.h"
#include "pdf/layout/columns/RowColumnWidths.h"
#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/blocks/PdfFlowNestingRules.h"

namespace marlune::pdf {

namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::FromPoints(points);
}

double ParentLeft(const ColumnFlowScope& scope) {
  return scope.ParentOptions->MarginLeft().ToPoints();
}

// Gives one gap fewer than there are columns. With three columns, a shared gap of 12 and a first
// definition that sets 20, the gaps are 20 and 12.
std::vector<double> ResolveGaps(const PdfMultiColumnOptions& options) {
  const auto& definitions = options.ColumnDefinitions();
  std::vector<double> gaps;
  for (std::int32_t i = 0; i + 1 < options.ColumnCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    const bool own = index < definitions.size() && definitions[index]->GapAfter();
    gaps.push_back(own ? definitions[index]->GapAfter()->ToPoints() : options.Gap().ToPoints());
  }
  return gaps;
}

// Borrows the width rules of rows through a temporary row; a column without a definition counts as
// one relative share.
std::vector<double> ResolveWidths(const PdfMultiColumnOptions& options, double available) {
  RowBlock row;
  const auto& definitions = options.ColumnDefinitions();
  for (std::int32_t i = 0; i < options.ColumnCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    row.AddColumn(
        RowColumn(index < definitions.size() ? definitions[index]->Width() : PdfColumnWidth::Relative(1)));
  }
  return ResolveRowColumnWidths(row, available);
}

// The enclosing frame the columns stand in, put back as current.
void RestoreParentFrame(LayoutContext& context, const ColumnFlowScope& scope) {
  // The cursor is not restored here; callers set context.y themselves or enter a new column frame,
  // which resets it.
  context.currentOptions = scope.ParentOptions;
  context.contentWidth = scope.ParentWidth;
  context.frameTop = scope.ParentFrameTop;
}

// Makes the scope the active column flow; at the end of the block the
// enclosing frame comes back with the cursor below the lowest column, also
// when an error passes.
class ActiveColumnFlow {
 public:
  ActiveColumnFlow(LayoutContext& context, ColumnFlowScope& scope) : context_(context), scope_(scope) {
    context.columnScope = &scope;
  }
  // If an error skips FinishColumnFrame, this merge still brings the column's font usage to the
  // parent options.
  ~ActiveColumnFlow() {
    scope_.ParentOptions->MergeFontProgramUsageFrom(*scope_.ColumnOptions);
    RestoreParentFrame(context_, scope_);
    context_.y = scope_.Bottom;
    context_.columnScope = nullptr;
  }
  ActiveColumnFlow(const ActiveColumnFlow&) = delete;
  ActiveColumnFlow& operator=(const ActiveColumnFlow&) = delete;

 private:
  LayoutContext& context_;
  ColumnFlowScope& scope_;
};

}  // namespace

// RenderMultiColumnBlock calls this before it changes the page or the context, so an unsupported
// block fails with nothing placed.
void ValidateSequentialColumnBlocks(const PdfBlockList& blocks) {
  for (const PdfBlockPtr& block : blocks) {
    // A canvas of the page waits, as in the page's own flow, for the next
    // block to land, and takes no room in the column.
    if (block->Kind() == PdfBlockKind::ColumnBreak || block->Kind() == PdfBlockKind::PageBreak ||
        block->Kind() == PdfBlockKind::PdfCanvas)
      continue;
    if (!PdfFlowNestingRules::IsColumnFlowSupported(block.get(), true))
      throw core::NotSupportedError("Sequential column flow does not support block type " +
                                    std::string(BlockClassName(block->Kind())) + ".");
  }
}

void RenderMultiColumnBlock(LayoutContext& context, const MultiColumnBlock& block) {
  // The context holds a single scope pointer: an inner block would overwrite it and clear it at
  // its end, leaving the outer flow without its state.
  if (context.columnScope != nullptr) throw core::NotSupportedError(kNestedColumnsMessage);
  ValidateSequentialColumnBlocks(block.Blocks());
  // With too little room left the columns start on a new page. This comes before the width, top
  // and options are read, since all of them are taken from the current page.
  if (context.y - context.currentOptions->MarginBottom().ToPoints() <= kColumnsStartRoom)
    ChangePageWithFloatingBookmarks(context, [&] { NewPage(context); });

  const PdfMultiColumnOptions& options = *block.Options();
  ColumnFlowScope scope;
  scope.ColumnGaps = ResolveGaps(options);
  double gaps = 0;
  for (const double gap : scope.ColumnGaps) gaps += gap;
  // A content width of 500 with two gaps of 20 leaves 460 for the columns; nothing left over is an
  // error.
  const double available = context.contentWidth - gaps;
  if (available <= 0) throw core::ArgumentError(kColumnGapsMessage);
  scope.ColumnWidths = ResolveWidths(options, available);
  scope.ParentWidth = context.contentWidth;
  scope.ParentFrameTop = context.frameTop;
  scope.ParentOptions = context.currentOptions;
  scope.ColumnOptions = context.currentOptions->CreateLayoutFrame();
  scope.Options = &options;
  scope.Blocks = &block.Blocks();
  // Splits the open containers in two: those below this index surround the columns, later ones
  // belong to a column.
  scope.ContainerDepth = context.containerScopes.Size();
  scope.Top = scope.Bottom = scope.LastContentBottom = context.y;
  ColumnBalanceContent content;
  content.Blocks = block.Blocks();
  // Measured while the enclosing frame is still current, before the column margins take its place.
  scope.ColumnHeight = ResolveBalancedColumnHeight(context, content, scope);

  // Declared after scope and so destroyed before it; the destructor still reads the scope.
  ActiveColumnFlow active(context, scope);
  EnterColumnFrame(context, scope);
  ProcessBlocks(context, block.Blocks(), &block);
  // A cursor still at the top means the last column stayed empty, for instance after a closing
  // break. The final spacing then counts from the last content: with a top of 700 and content that
  // ended at 400, the cursor goes to 400.
  if (context.y >= scope.Top - kLayoutTolerance) context.y = scope.LastContentBottom;
  // The spacing is cut to the room above the bottom margin: 30 points at y 90 over a margin of 72
  // take only 18.
  context.y -= std::min(options.FinalColumnSpacingAfter().ToPoints(),
                        std::max(0.0, context.y - scope.ParentBottomMargin()));
  FinishColumnFrame(context, scope);
  DrawColumnFlowSeparators(context, scope);
}

// Expresses the column as page margins. On a 600 by 800 page with left margin 50, widths 240, gap
// 20 and top 700, the second column starts at 50 + 240 + 20 = 310, its right margin is 50 and its
// top margin 100. The bottom margin never drops below the parent's.
void EnterColumnFrame(LayoutContext& context, ColumnFlowScope& scope) {
  double x = ParentLeft(scope);
  for (std::size_t i = 0; i < scope.ColumnIndex; ++i) x += scope.ColumnWidths[i] + scope.ColumnGaps[i];
  const double width = scope.ColumnWidths[scope.ColumnIndex];
  const PdfCreateOptions& parent = *scope.ParentOptions;
  scope.ColumnOptions->SetMargins(
      PdfPageMargins(Points(x), Points(parent.PageHeight().ToPoints() - scope.Top),
                     Points(parent.PageWidth().ToPoints() - x - width),
                     Points(std::max(scope.Top - scope.ColumnHeight, scope.ParentBottomMargin()))));
  context.currentOptions = scope.ColumnOptions;
  context.contentWidth = width;
  context.frameTop = context.y = scope.Top;
}

void FinishColumnFrame(LayoutContext& context, ColumnFlowScope& scope) {
  if (context.y < scope.Top - kLayoutTolerance) scope.LastContentBottom = context.y;
  // Since y grows upwards, the smaller value is the lower point, and Bottom ends up at the lowest
  // column.
  scope.Bottom = std::min(scope.Bottom, context.y);
  scope.ParentOptions->MergeFontProgramUsageFrom(*scope.ColumnOptions);
}

// Closes the containers opened inside the column while its frame is still current, then takes the
// next column, or a new page when one is forced, required or the last column is full.
void AdvanceColumnFrame(LayoutContext& context, bool forceNewPage, bool recordRunningSection) {
  context.cancellation.ThrowIfCancellationRequested();
  ColumnFlowScope* scope = context.columnScope;
  if (scope == nullptr) throw core::InvalidOperationError(kNoColumnFrameMessage);
  if (recordRunningSection) RecordRunningContentSection(context);
  const std::size_t inner = scope->ContainerDepth;
  const std::size_t open = context.containerScopes.Size();
  PrepareActiveContainerScopesForPageBreak(context, inner, open);
  FinishColumnFrame(context, *scope);
  RestoreParentFrame(context, *scope);

  if (!forceNewPage && !scope->RequiresPhysicalContinuation &&
      scope->ColumnIndex + 1 < scope->ColumnWidths.size()) {
    ++scope->ColumnIndex;
    EnterColumnFrame(context, *scope);
    // Resumed only after the new frame is entered, so the containers continue in the new column.
    ResumeActiveContainerScopesOnNewPage(context, inner, open);
    return;
  }

  // Must come before the flush, while the old page's content and the parent's margins are still
  // the current ones.
  DrawColumnFlowSeparators(context, *scope);
  // The surrounding containers end their fragments below the lowest column, not at the point where
  // the last one stopped.
  context.y = scope->Bottom;
  PrepareActiveContainerScopesForPageBreak(context, 0, inner);
  FlushPage(context, recordRunningSection);
  StartPage(context, context.pageOptions);
  ResumeActiveContainerScopesOnNewPage(context, 0, inner);

  scope->ParentOptions = context.currentOptions;
  scope->ParentWidth = context.contentWidth;
  scope->ParentFrameTop = context.frameTop;
  // Read after the surrounding containers have resumed, so whatever they take at the head of the
  // page lies above the columns.
  scope->Top = scope->Bottom = scope->LastContentBottom = context.y;
  if (scope->BalanceContent) {
    const ColumnBalanceContent queued = std::move(*scope->BalanceContent);
    // A moved-from optional still counts as set, so without the reset the next page would balance
    // leftover content again.
    scope->BalanceContent.reset();
    scope->ColumnHeight = ResolveBalancedColumnHeight(context, queued, *scope);
  } else {
    scope->ColumnHeight = context.y - context.currentOptions->MarginBottom().ToPoints();
  }
  scope->ColumnIndex = 0;
  scope->RequiresPhysicalContinuation = false;
  EnterColumnFrame(context, *scope);
  ResumeActiveContainerScopesOnNewPage(context, inner, open);
}

// Needs Bottom to be final, so the last column must have been finished first.
void DrawColumnFlowSeparators(LayoutContext& context, const ColumnFlowScope& scope) {
  const PdfMultiColumnOptions& options = *scope.Options;
  const double width = options.SeparatorWidth().ToPoints();
  if (!options.SeparatorColor || width <= 0 || scope.Top - scope.Bottom <= kLayoutTolerance) return;
  // Only the columns the page reached have a line on their left: a last
  // page that fills its first column alone shows none. The lines decorate:
  // tagged pages (running content never is one) mark each as a layout
  // artifact.
  double x = ParentLeft(scope);
  for (std::size_t i = 0; i < scope.ColumnIndex; ++i) {
    // The line stands in the middle of the gap: a column at 50 of width 240 with a gap of 20 puts
    // it at 300.
    const double line = x + scope.ColumnWidths[i] + scope.ColumnGaps[i] * 0.5;
    DrawVLine(context.content, context.tagged, {line, scope.Top, scope.Bottom}, width,
              *options.SeparatorColor);
    x += scope.ColumnWidths[i] + scope.ColumnGaps[i];
  }
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
