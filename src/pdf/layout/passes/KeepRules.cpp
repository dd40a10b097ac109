/*
 * Decides which blocks must stay together and measures how much room such a chain needs. The keep
 * flags come from the style resolved for the block's kind. The chain measurement walks the
 * following blocks with a trial cursor, taking keeping blocks at full height and the block that
 * ends the chain only up to its first visual unit. Callers add the result to the height of their
 * own block to decide whether to change frames.
 */
#include "pdf/layout/passes/KeepRules.h"

#include <algorithm>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/drawings/DrawingFlow.h"
#include "pdf/layout/headings/HeadingMeasurement.h"
#include "pdf/layout/images/ImageStyleResolution.h"
#include "pdf/layout/lists/ListStyleResolution.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/MeasurementCursorScope.h"
#include "pdf/layout/rules/HorizontalRuleFlow.h"
#include "pdf/layout/tables/floating/FloatingBlockAvoidance.h"
#include "pdf/layout/tables/floating/FloatingTableMeasurement.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableHeaderMeasurement.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {
namespace {

// Null means that the block has no paragraph style to ask, which both callers read as not keeping.
const PdfParagraphStyle* ParagraphStyleOf(const LayoutContext& context, const IPdfBlock& block) {
  if (block.Kind() != PdfBlockKind::RichParagraph) return nullptr;
  return EffectiveParagraphStyle(context, static_cast<const RichParagraphBlock&>(block));
}

}  // namespace

// The kind decides the cast, so a kind must match the block's real type. Kinds without a branch
// here fall through to the paragraph style and answer false unless they are rich paragraphs.
bool KeepsWithNext(const LayoutContext& context, const IPdfBlock& block) {
  if (block.Kind() == PdfBlockKind::Heading)
    return HeadingKeepsWithNext(context, static_cast<const HeadingBlock&>(block));
  if (block.Kind() == PdfBlockKind::Container)
    return ResolveContainerBaseStyle(context, static_cast<const ContainerBlock&>(block)).KeepWithNext;
  if (block.Kind() == PdfBlockKind::HorizontalRule)
    return ResolveHorizontalRuleStyle(context, static_cast<const HorizontalRuleBlock&>(block)).KeepWithNext;
  if (block.Kind() == PdfBlockKind::Table)
    return ResolveEffectiveTableStyle(context, static_cast<const TableBlock&>(block))->KeepWithNext;
  if (IsListBlock(block)) {
    // A list can resolve to no style at all, and then does not keep.
    const auto style = ResolveListStyle(static_cast<const PdfListBlock&>(block), *context.currentOptions);
    return style && style->KeepWithNext();
  }
  if (block.Kind() == PdfBlockKind::Image)
    return ResolveImageStyle(static_cast<const ImageBlock&>(block), *context.currentOptions).KeepWithNext();
  if (block.Kind() == PdfBlockKind::Shape)
    return ResolveDrawingStyle(context, static_cast<const ShapeBlock&>(block)).KeepWithNext();
  if (block.Kind() == PdfBlockKind::Drawing)
    return ResolveDrawingStyle(context, static_cast<const DrawingBlock&>(block)).KeepWithNext();
  const PdfParagraphStyle* style = ParagraphStyleOf(context, block);
  return style != nullptr && style->KeepWithNext();
}

bool StaysInPlaceWhenItFits(LayoutContext& context, const IPdfBlock& block, double height) {
  if (block.Kind() != PdfBlockKind::Table) return false;
  const PdfTableStyleView style = ResolveEffectiveTableStyle(context, static_cast<const TableBlock&>(block));
  // The room offered is what lies between the cursor and the bottom margin: 228 for a cursor at
  // 300 and a margin of 72.
  return RestoresMeasuredTableFlow(context, *style, height,
                                   context.y - context.currentOptions->MarginBottom().ToPoints());
}

bool KeepsTogetherAsWhole(const LayoutContext& context, const IPdfBlock& block) {
  if (block.Kind() == PdfBlockKind::Container)
    return ResolveContainerBaseStyle(context, static_cast<const ContainerBlock&>(block)).KeepTogether;
  const PdfParagraphStyle* style = ParagraphStyleOf(context, block);
  return style != nullptr && style->KeepTogether();
}

double MeasureKeepWithNextChainHeight(LayoutContext& context, const PdfBlockList& blocks, double first,
                                      double fontSize, double width, double leftMargin, std::size_t start) {
  MeasurementCursorScope cursor(context);
  context.y -= first;
  // Read after the first block is taken off, so the result covers only the blocks after it; a
  // caller that counted it again would move too early.
  const double top = context.y;
  double lowest = context.y;
  int taken = 0;
  VisitFollowingKeepBlocks(context, blocks, start, [&](const IPdfBlock& block) {
    // Markers paint nothing, so they neither end the chain nor count towards the limit.
    if (IsNonVisualFlowMarker(block)) return true;
    // Tested before counting, so block 256 is still accepted and block 257 throws.
    if (taken == kMaximumKeepChainVisualBlocks)
      throw core::NotSupportedError("KeepWithNext chains cannot contain more than " +
                                    std::to_string(kMaximumKeepChainVisualBlocks) + " visual blocks.");
    ++taken;
    const bool keeps = KeepsWithNext(context, block);
    // A floating table stands beside the chain, which goes on past it.
    if (double bottom = 0; TryMeasureFloatingTable(context, block, fontSize, width, bottom)) {
      lowest = std::min(lowest, bottom);
      return true;
    }
    double height = 0;
    // A keeping block needs its full height, as the next one must follow it in the same frame; the
    // last one only has to begin there.
    if (keeps) {
      const MeasuredHeight whole = MeasureWholeBlockHeight(context, block, fontSize, width, leftMargin);
      if (!whole.Measurable)
        throw core::NotSupportedError(
            "KeepWithNext requires content whose height can be determined before rendering. Remove "
            "KeepWithNext or move dynamic, multi-column, deferred-table, table-of-contents, canvas, or "
            "explicit "
            "page-boundary content outside the element.");
      height = whole.Height;
    } else {
      height = MeasureNextBlockFirstVisualHeight(context, block, fontSize, width, leftMargin);
    }
    // Comes before the height is taken off, so a cursor moved past floating content counts in the
    // chain.
    AvoidFloatingContent(context, block, height);
    // The lowest point is tracked apart from the cursor. From a top of 500, a floating table down
    // to 380 and flow blocks of 40 and 30 give 120, not 70.
    lowest = std::min(lowest, context.y - height);
    // A table that stays in place still lowers the lowest point, but the next block is measured
    // from where the table began.
    if (!StaysInPlaceWhenItFits(context, block, height)) context.y -= height;
    return keeps;
  });
  return top - lowest;
}

}  // namespace marlune::pdf
