#include "pdf/layout/drawings/DrawingFlow.h"

#include <algorithm>

#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/DrawingBlocks.h"
#include "pdf/layout/graphics/DrawingFlowBox.h"
#include "pdf/layout/graphics/DrawingLinks.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FixedFlowPlacement.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"

namespace marlune::pdf {

namespace {

const PdfDrawingStyle kDefaultDrawingStyle;

const PdfDrawingStyle& ResolveStyle(const LayoutContext& context, const PdfDrawingStylePtr& own) {
  if (own) return *own;
  if (context.currentOptions->DefaultDrawingStyle) return *context.currentOptions->DefaultDrawingStyle;
  return kDefaultDrawingStyle;
}

void NewDrawingFrame(LayoutContext& context) {
  ChangePageWithFloatingBookmarks(context, [&] { NewBlockFrame(context); });
}

double MaximumKeptHeight(const LayoutContext& context) {
  return std::max(GetFullPageContentHeight(context), GetMeasuredContinuationFrameHeight(context));
}

// Places the block through `place`, which returns the height it takes, paints
// it through `paint` at the frame's left edge and moves the cursor below it.
template <typename Place, typename Paint>
void PlaceAndPaint(LayoutContext& context, FixedFlowFrame& frame, double spacingAfter, Place&& place,
                   Paint&& paint) {
  const double left = context.currentOptions->MarginLeft().ToPoints();
  const auto [height, before] = place();
  if (before > 0) context.y -= before;
  RecordFlowPlacement(context, context.y);
  frame.Left += context.currentOptions->MarginLeft().ToPoints() - left;
  paint();
  context.SetPageDirty(true);
  context.y -= spacingAfter + height;
}

}  // namespace

const PdfDrawingStyle& ResolveDrawingStyle(const LayoutContext& context, const ShapeBlock& block) {
  return ResolveStyle(context, block.Style());
}

const PdfDrawingStyle& ResolveDrawingStyle(const LayoutContext& context, const DrawingBlock& block) {
  return ResolveStyle(context, block.Style());
}

double MeasureShapeBlockHeight(const LayoutContext& context, const ShapeBlock& block) {
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  return ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints()) + block.Shape().Height() +
         style.SpacingAfter().ToPoints();
}

double MeasureDrawingBlockHeight(const LayoutContext& context, const DrawingBlock& block, double width) {
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  return ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints()) +
         ResolveDrawingFlowBox(block, width, style).Height + style.SpacingAfter().ToPoints();
}

void EnsureDrawingFitsAFlowFrame(const LayoutContext& context, const DrawingBlock& block, double closing,
                                 double width, const PdfDrawingStyle& style) {
  const double boxWidth = style.FitToWidth() ? GetMinimumFixedFlowWidth(context, width) : width;
  const DrawingFlowBox box = ResolveDrawingFlowBox(block, boxWidth, style);
  EnsureFixedFlowBlockFits(context, "Drawing", box.Width, box.Height + style.SpacingAfter().ToPoints(),
                           GetMaximumFixedFlowWidth(context, width), closing);
}

DrawingFlowPlacement PlaceDrawingFlowBlock(LayoutContext& context, double& frameWidth,
                                           const PdfDrawingStyle& style, const DrawingBlock& block) {
  const double after = style.SpacingAfter().ToPoints();
  double spacing = ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints());
  for (;;) {
    const DrawingFlowBox box = ResolveDrawingFlowBox(block, frameWidth, style);
    const double closing = GetClosingContainerSpace(context).Height;
    EnsureDrawingFitsAFlowFrame(context, block, closing, frameWidth, style);
    // Against the bottom margin, not the footnote area.
    const double room = context.y - context.currentOptions->MarginBottom().ToPoints();
    if (box.Width <= frameWidth + kLayoutTolerance &&
        after + box.Height + spacing + closing <= room + kLayoutTolerance)
      return {box, spacing};
    const double contentWidth = context.contentWidth;
    NewDrawingFrame(context);
    frameWidth += context.contentWidth - contentWidth;
    spacing = 0;
  }
}

void KeepDrawingBlockWithNext(LayoutContext& context, const DrawingBlock& block, std::size_t index,
                              const PdfBlockList& blocks, const PdfDrawingStyle& style) {
  const double after = style.SpacingAfter().ToPoints();
  for (;;) {
    const DrawingFlowBox box = ResolveDrawingFlowBox(block, context.contentWidth, style);
    EnsureDrawingFitsAFlowFrame(context, block, 0, context.contentWidth, style);
    const double maximum = MaximumKeptHeight(context);
    if (box.Width <= context.contentWidth + kLayoutTolerance &&
        box.Height + after <= maximum + kLayoutTolerance) {
      const bool belowTop = context.y < GetCurrentFramePageStartY(context) - kLayoutTolerance;
      const double need = after + box.Height + (belowTop ? style.SpacingBefore().ToPoints() : 0);
      if (!ShouldAdvanceForBlockHeight(context, need)) {
        const double chain = MeasureKeepWithNextChainHeight(
            context, blocks, need, context.currentOptions->DefaultFontSize().ToPoints(), context.contentWidth,
            context.currentOptions->MarginLeft().ToPoints(), index + 1);
        if (chain <= kLayoutTolerance || need + chain > maximum + kLayoutTolerance ||
            !ShouldAdvanceForBlockHeight(context, need + chain))
          return;
      }
    }
    NewDrawingFrame(context);
  }
}

void RenderShapeBlock(LayoutContext& context, const ShapeBlock& block, FixedFlowFrame frame) {
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  PdfDrawingValidation::ValidateDrawingStyle(&style, "Shape");
  const core::drawing::OfficeShape& shape = block.Shape();
  PlaceAndPaint(
      context, frame, style.SpacingAfter().ToPoints(),
      [&] {
        const double before =
            PlaceFixedFlowBlock(context, "Shape", shape.Width(), shape.Height(),
                                style.SpacingBefore().ToPoints(), style.SpacingAfter().ToPoints(), frame);
        return std::pair{shape.Height(), before};
      },
      [&] {
        const std::optional<std::int32_t> figure =
            DrawShapeAt(context, block, style, frame.Left, frame.Width, context.y);
        AddShapeLinkAnnotation(context, block, figure, context.y, frame.Left, frame.Width, style);
        DrawDebugFlowObjectBox(context,
                               {GetAlignedObjectX(style.Align(), shape.Width(), frame.Width, frame.Left),
                                context.y - shape.Height(), shape.Width(), shape.Height()});
      });
}

void RenderDrawingBlock(LayoutContext& context, const DrawingBlock& block, FixedFlowFrame frame) {
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  PdfDrawingValidation::ValidateDrawingStyle(&style, "Drawing");
  PlaceAndPaint(
      context, frame, style.SpacingAfter().ToPoints(),
      [&] {
        const DrawingFlowPlacement placed = PlaceDrawingFlowBlock(context, frame.Width, style, block);
        return std::pair{placed.Box.Height, placed.SpacingBefore};
      },
      [&] {
        const std::optional<std::int32_t> figure =
            DrawDrawingAt(context, block, style, frame.Left, frame.Width, context.y);
        AddDrawingLinkAnnotation(context, block, figure, context.y, frame.Left, frame.Width, style);
        const DrawingFlowBox box = ResolveDrawingFlowBox(block, frame.Width, style);
        DrawDebugFlowObjectBox(context, {GetAlignedObjectX(style.Align(), box.Width, frame.Width, frame.Left),
                                         context.y - box.Height, box.Width, box.Height});
      });
}

void RenderShapeFlowBlock(LayoutContext& context, const ShapeBlock& block, const PdfBlockList& blocks,
                          std::size_t index, const IPdfBlock* next) {
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  PdfDrawingValidation::ValidateDrawingStyle(&style, "Shape");
  if (style.KeepWithNext() && next != nullptr)
    KeepFixedBlockWithNext(context, blocks, index, block.Shape().Width(), block.Shape().Height(),
                           style.SpacingBefore().ToPoints(), style.SpacingAfter().ToPoints());
  RenderShapeBlock(context, block, {context.currentOptions->MarginLeft().ToPoints(), context.contentWidth});
}

void RenderDrawingFlowBlock(LayoutContext& context, const DrawingBlock& block, const PdfBlockList& blocks,
                            std::size_t index, const IPdfBlock* next) {
  const PdfDrawingStyle& style = ResolveDrawingStyle(context, block);
  PdfDrawingValidation::ValidateDrawingStyle(&style, "Drawing");
  if (style.KeepWithNext() && next != nullptr) KeepDrawingBlockWithNext(context, block, index, blocks, style);
  RenderDrawingBlock(context, block, {context.currentOptions->MarginLeft().ToPoints(), context.contentWidth});
}

}  // namespace marlune::pdf
