/*
 * Draws a horizontal rule in the body flow. The flow entry first lets the rule move together with
 * the blocks that follow it, then hands it to the block renderer, which finds room, paints one
 * line and moves the cursor past it. Measuring and painting resolve the style in the same way, so
 * both work from the same figures.
 */
#include "pdf/layout/rules/HorizontalRuleFlow.h"

#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/options/PdfTheme.h"

namespace marlune::pdf {

namespace {

const PdfHorizontalRuleStyle kDefaultRuleStyle;

}  // namespace

const PdfHorizontalRuleStyle& ResolveHorizontalRuleStyle(const LayoutContext& context,
                                                         const HorizontalRuleBlock& block) {
  // The result refers into the block, the options or their theme, so it is good no longer than its
  // owner.
  if (block.Style()) return *block.Style();
  if (context.currentOptions->DefaultHorizontalRuleStyle)
    return *context.currentOptions->DefaultHorizontalRuleStyle;
  // The options keep the theme defaults they made, and with them its style.
  if (const std::shared_ptr<const PdfTheme> theme = context.currentOptions->ThemeDefaults())
    if (theme->HorizontalRuleStyle()) return *theme->HorizontalRuleStyle();
  return kDefaultRuleStyle;
}

double MeasureHorizontalRuleHeight(const LayoutContext& context, const HorizontalRuleBlock& block) {
  const PdfHorizontalRuleStyle& style = ResolveHorizontalRuleStyle(context, block);
  return ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints()) +
         style.Thickness().ToPoints() + style.SpacingAfter().ToPoints();
}

void RenderHorizontalRuleFlowBlock(LayoutContext& context, const HorizontalRuleBlock& block,
                                   const PdfBlockList& blocks, std::size_t index, const IPdfBlock* next) {
  const PdfHorizontalRuleStyle& style = ResolveHorizontalRuleStyle(context, block);
  if (style.KeepWithNext && next != nullptr)
    KeepFixedBlockWithNext(context, blocks, index, 0, style.Thickness().ToPoints(),
                           style.SpacingBefore().ToPoints(), style.SpacingAfter().ToPoints());
  RenderHorizontalRuleBlock(context, block,
                            {context.currentOptions->MarginLeft().ToPoints(), context.contentWidth});
}

void RenderHorizontalRuleBlock(LayoutContext& context, const HorizontalRuleBlock& block,
                               FixedFlowFrame frame) {
  // Read before placement, which may go on to a page with other options: if the margin changes
  // from 72 to 90, the frame is shifted right by 18 below.
  const double left = context.currentOptions->MarginLeft().ToPoints();
  const PdfHorizontalRuleStyle& style = ResolveHorizontalRuleStyle(context, block);
  const double thickness = style.Thickness().ToPoints();
  const double after = style.SpacingAfter().ToPoints();
  const double before = PlaceFixedFlowBlock(context, "Horizontal rule", 0, thickness,
                                            style.SpacingBefore().ToPoints(), after, frame);
  if (before > 0) context.y -= before;
  frame.Left += context.currentOptions->MarginLeft().ToPoints() - left;
  RecordFlowPlacement(context, context.y);
  // The cursor stands at the rule's top edge and a stroke is centred on its path: a thickness of 2
  // at 500 is drawn at 499 and covers 500 to 498.
  const double y = context.y - thickness / 2;
  // A rule decorates: tagged pages mark it as a layout artifact.
  DrawHLine(context.content, context.tagged, {frame.Left, frame.Left + frame.Width, y}, thickness,
            style.Color);
  context.SetPageDirty(true);
  // The spacing before is already taken off; with 6 after it, that rule leaves the cursor at 492.
  context.y -= after + thickness;
}

}  // namespace marlune::pdf
