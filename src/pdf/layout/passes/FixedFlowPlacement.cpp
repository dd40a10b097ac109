/*
 * Places blocks that cannot be split, checking their size against the flow and changing frames
 * until they fit. Inside a Columns block a width is first carried through the panels opened there,
 * and the limit comes from the widest column, so a block too wide for this column can still wait
 * for a wider one. The size is checked before moving and again after a move, because the new frame
 * may differ; a size over the limits raises an ArgumentError rather than starting frame after
 * frame.
 */
#include "pdf/layout/passes/FixedFlowPlacement.h"

#include <algorithm>

#include "core/Errors.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

namespace {

// Goes through the bookmark helper so that bookmarks waiting for this block move to the new page
// with it.
void NewFixedBlockFrame(LayoutContext& context) {
  ChangePageWithFloatingBookmarks(context, [&] { NewBlockFrame(context); });
}

double WidestColumn(const ColumnFlowScope& scope) {
  return *std::max_element(scope.ColumnWidths.begin(), scope.ColumnWidths.end());
}

}  // namespace

void EnsureFixedFlowBlockFits(const LayoutContext& context, const std::string& name, double width,
                              double height, double maximumWidth, double closing) {
  if (width > maximumWidth + kLayoutTolerance)
    throw core::ArgumentError(name + " width exceeds the available page content width.");
  if (height > GetMaximumBlockContinuationHeight(context) - closing + kLayoutTolerance)
    throw core::ArgumentError(name + " height exceeds the available page content height.");
}

bool TryResolveFixedFlowWidth(const LayoutContext& context, double width, double columnWidth,
                              double& resolved) {
  const ColumnFlowScope* scope = context.columnScope;
  if (scope == nullptr) {
    resolved = width;
    return true;
  }
  double inner = columnWidth;
  // Scopes below ContainerDepth are skipped, as they do not stand between the column and the
  // block.
  for (std::size_t i = scope->ContainerDepth; i < context.containerScopes.Size(); ++i) {
    ContainerFrame frame;
    if (!TryResolveContainerFrame(*context.containerScopes.At(i).Style, inner, 0, frame)) return false;
    inner = frame.ContentWidth;
  }
  // The caller's inset from the current frame is kept in other columns: with a content width of
  // 200, a width of 180 and 150 left in the column, the result is 150 - 20 = 130.
  resolved = inner - std::max(0.0, context.contentWidth - width);
  return resolved > kLayoutTolerance;
}

double ResolveFixedFlowWidth(const LayoutContext& context, double width, double columnWidth) {
  double resolved = 0;
  if (!TryResolveFixedFlowWidth(context, width, columnWidth, resolved))
    throw core::ArgumentError(kContainerContentWidthMessage);
  return resolved;
}

double GetMaximumFixedFlowWidth(const LayoutContext& context, double width) {
  if (context.columnScope == nullptr) return width;
  return ResolveFixedFlowWidth(context, width, WidestColumn(*context.columnScope));
}

double GetMinimumFixedFlowWidth(const LayoutContext& context, double width) {
  if (context.columnScope == nullptr) return width;
  double narrowest = 0;
  bool first = true;
  // One column whose panels leave no width makes the whole query throw, even when the others have
  // room.
  for (const double column : context.columnScope->ColumnWidths) {
    const double resolved = ResolveFixedFlowWidth(context, width, column);
    if (first || resolved < narrowest) narrowest = resolved;
    first = false;
  }
  return narrowest;
}

double PlaceFixedFlowBlock(LayoutContext& context, const std::string& name, double width, double thickness,
                           double spacingBefore, double spacingAfter, FixedFlowFrame& frame) {
  const double closing = GetClosingContainerSpace(context).Height;
  // The spacing before is left out of this height, because a new frame drops it and so it cannot
  // make a block impossible.
  EnsureFixedFlowBlockFits(context, name, width, thickness + spacingAfter,
                           GetMaximumFixedFlowWidth(context, frame.Width), closing);
  double spacing = ResolveTopLevelSpacingBefore(context, spacingBefore);
  for (;;) {
    // With y at 300 and the footnote bottom at 72 there is room for 228: a thickness of 200 with
    // 20 before and 10 after needs 230 and moves on, where it needs only 210.
    if (width <= frame.Width + kLayoutTolerance &&
        spacing + thickness + spacingAfter + closing <=
            context.y - FootnoteBodyBottom(context) + kLayoutTolerance)
      return spacing;
    const double contentWidth = context.contentWidth;
    NewFixedBlockFrame(context);
    // Changing the width by the difference keeps the caller's inset, whatever margins the new
    // frame has.
    frame.Width += context.contentWidth - contentWidth;
    spacing = 0;
    const double maximum =
        context.columnScope != nullptr
            ? ResolveFixedFlowWidth(context, frame.Width, WidestColumn(*context.columnScope))
            : frame.Width;
    EnsureFixedFlowBlockFits(context, name, width, thickness + spacingAfter, maximum, closing);
  }
}

void KeepFixedBlockWithNext(LayoutContext& context, const PdfBlockList& blocks, std::size_t index,
                            double width, double height, double spacingBefore, double spacingAfter) {
  for (;;) {
    const bool belowTop = context.y < GetCurrentFramePageStartY(context) - kLayoutTolerance;
    const double need = height + spacingAfter + (belowTop ? spacingBefore : 0);
    const double frameWidth =
        context.columnScope != nullptr
            ? ResolveFixedFlowWidth(context, context.contentWidth, WidestColumn(*context.columnScope))
            : context.contentWidth;
    EnsureFixedFlowBlockFits(context, "Kept object", width, height + spacingAfter, frameWidth, 0);
    if (width > frameWidth + kLayoutTolerance || ShouldAdvanceForBlockHeight(context, need)) {
      NewFixedBlockFrame(context);
      continue;
    }
    const double chain = MeasureKeepWithNextChainHeight(
        context, blocks, need, context.currentOptions->DefaultFontSize().ToPoints(), frameWidth,
        context.currentOptions->MarginLeft().ToPoints(), index + 1);
    if (chain <= kLayoutTolerance) return;
    // A chain too tall for a whole frame would not fit after a move either, so the block stays
    // here.
    if (need + chain >
        std::min(GetFullPageContentHeight(context), GetMeasuredContinuationFrameHeight(context)) +
            kLayoutTolerance)
      return;
    if (!ShouldAdvanceForBlockHeight(context, need + chain)) return;
    NewFixedBlockFrame(context);
  }
}

double GetAlignedObjectX(PdfAlign alignment, double width, double frameWidth, double frameX) noexcept {
  // In a frame of 200 at x 72, an object 50 wide is centred at 147 and right-aligned at 222.
  // Negative free space counts as zero, so an object wider than the frame starts at its left edge.
  const double free = frameWidth - width;
  if (alignment == PdfAlign::Center) return frameX + std::max(free * 0.5, 0.0);
  if (alignment == PdfAlign::Right) return frameX + std::max(free, 0.0);
  return frameX;
}

}  // namespace marlune::pdf
