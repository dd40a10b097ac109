/*
 * Works out how tall a panel will be before it is laid out, and which blocks it will hold. Content
 * is measured as a block sequence in the panel's content frame while its paddings are reserved in
 * the context. For a panel with a content limit the cut and filled content is kept in a cache on
 * the context, so its block list and its whole height come from one result. The first visual
 * height answers whether a panel can start here, and a separate walk checks that nested panels
 * leave their content some width.
 */
#include "pdf/layout/containers/ContainerMeasurement.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/containers/ContainerContentCut.h"
#include "pdf/layout/containers/ContainerFragments.h"
#include "pdf/layout/containers/ContainerTableFrames.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {

namespace {

double ContentLeft(const PdfPanelStyle& style, const ContainerFrame& frame) {
  return frame.X + style.PaddingX().ToPoints();
}

// Taken from the margins, not from frame.ContentWidth; the cache key below uses the same value, so
// an entry is filed under the width it was measured at.
double ContentWidth(const LayoutContext& context, const PdfPanelStyle& style, const ContainerFrame& frame) {
  return ResolveContainerContentWidth(*context.currentOptions, style, frame);
}

MeasuredHeight MeasureContent(LayoutContext& context, const PdfBlockList& blocks, const PdfPanelStyle& style,
                              double fontSize, const ContainerFrame& frame) {
  // Has to stay alive until the sequence is measured, since the reserves drop back when it is
  // destroyed.
  ContainerPaddingReservation reservation(context, style, false);
  return MeasureBlockSequence(context, std::nullopt, 0, fontSize, ContentWidth(context, style, frame),
                              ContentLeft(style, frame), blocks);
}

}  // namespace

namespace {

ResolvedContainerContent ResolveContentOnce(LayoutContext& context, const ContainerBlock& block,
                                            const PdfPanelStyle& style, double fontSize,
                                            const ContainerFrame& frame, const std::optional<double>& limit) {
  // The limit wins over the minimum: a minimum of 200 under a limit of 150 fills to 150 only.
  const double minimum = std::min(style.MinimumContentHeight(), limit.value_or(style.MinimumContentHeight()));
  // Nothing to fill or cut, so the measurement is skipped; the height stays unset and only the
  // blocks of this result mean anything.
  if (minimum <= 0 && !limit) return {block.Blocks(), {}};
  ResolvedContainerContent result{block.Blocks(),
                                  MeasureContent(context, block.Blocks(), style, fontSize, frame)};
  if (limit && result.Height.Measurable && result.Height.Height > *limit + kLayoutTolerance) {
    // Each candidate is measured exactly as the full content was, with the same reservation, so
    // the limit means the same height before and after the cut.
    result.Blocks = CutContainerContentToHeight(
        context, result.Blocks, *limit,
        [&](const PdfBlockList& candidate) {
          return MeasureContent(context, candidate, style, fontSize, frame);
        },
        ContentWidth(context, style, frame), ContentLeft(style, frame));
    // The cut list needs a height of its own, because the filler below is computed from it; a cut
    // that leaves no blocks counts as 0.
    result.Height = result.Blocks.empty() ? MeasuredHeight{true, 0}
                                          : MeasureContent(context, result.Blocks, style, fontSize, frame);
  }
  // A fixed-size panel whose content cannot be measured ahead keeps it as
  // it is, unfilled.
  if (minimum <= 0 || (limit && !result.Height.Measurable)) return result;
  // Reached only without a limit: the size of the filler depends on the content height, so an
  // unknown height cannot be filled up.
  if (!result.Height.Measurable) throw core::NotSupportedError(kMinimumPanelContentMessage);
  if (minimum > result.Height.Height + kLayoutTolerance) {
    // A minimum of 120 over content of 80 adds a spacer of 40. The total is then set to the
    // minimum without measuring again.
    auto filler = std::make_shared<SpacerBlock>(minimum - result.Height.Height);
    result.Blocks.insert(style.AnchorContentToBottom ? result.Blocks.begin() : result.Blocks.end(),
                         std::move(filler));
    result.Height.Height = minimum;
  }
  return result;
}

// Only content with a limit is cached, since finding the cut can take many measurements. The key
// holds the limit and the content frame beside the block, so the same panel in another column or
// with other room gets an entry of its own.
ResolvedContainerContent ResolveContent(LayoutContext& context, const ContainerBlock& block,
                                        const PdfPanelStyle& style, double fontSize,
                                        const ContainerFrame& frame) {
  const std::optional<double> limit = ResolveContainerContentLimit(context, style);
  if (!limit) return ResolveContentOnce(context, block, style, fontSize, frame, limit);
  if (!context.fixedPanelContents) context.fixedPanelContents = std::make_shared<FixedPanelContentCache>();
  const FixedPanelContentCache::Key key{block.InstanceId(), *limit, ContentWidth(context, style, frame),
                                        ContentLeft(style, frame), fontSize};
  auto& contents = context.fixedPanelContents->Contents;
  if (const auto found = contents.find(key); found != contents.end()) return found->second;
  ResolvedContainerContent result = ResolveContentOnce(context, block, style, fontSize, frame, limit);
  // Stored only once resolved, so an error on the way leaves no entry behind.
  contents.emplace(key, result);
  return result;
}

}  // namespace

PdfBlockList ResolveContainerContentBlocks(LayoutContext& context, const ContainerBlock& block,
                                           const PdfPanelStyle& style, double fontSize,
                                           const ContainerFrame& frame) {
  // The caller gets its own list and can change it without touching the cached one.
  return ResolveContent(context, block, style, fontSize, frame).Blocks;
}

MeasuredHeight MeasureContainerWholeHeight(LayoutContext& context, const ContainerBlock& block,
                                           double fontSize, double width, double left) {
  const auto style = ResolveContainerStyle(context, block);
  const ContainerFrame frame = ResolveBlockContainerFrame(context, block, *style, width, left);
  const double spacing = ResolveContainerSpacingBefore(context, *style);
  // A panel of a fixed size measures its content as it will be cut.
  const bool fixed = style->MaximumContentHeight().has_value();
  const MeasuredHeight content = fixed ? ResolveContent(context, block, *style, fontSize, frame).Height
                                       : MeasureContent(context, block.Blocks(), *style, fontSize, frame);
  if (!content.Measurable) return {};
  // A fixed panel already holds its filler; for others the minimum is applied as a number, without
  // building a spacer. Content 80, minimum 120, paddings 10 and 10, spacing 5 before and 8 after
  // give 153.
  const double height = fixed ? content.Height : std::max(content.Height, style->MinimumContentHeight());
  return {true,
          style->TopPadding() + spacing + height + style->BottomPadding() + style->SpacingAfter().ToPoints()};
}

FirstVisualHeight MeasureContainerContentFirstVisual(LayoutContext& context, const ContainerBlock& block,
                                                     const PdfPanelStyle& style, const ContainerFrame& frame,
                                                     double fontSize, const ContainerClosingSpace& closing) {
  // Looks for the first visual block and stops at the second, which is enough to know whether the
  // first stands alone. Column breaks are passed over like markers.
  const IPdfBlock* first = nullptr;
  bool alone = true;
  VisitTransparentMeasurementBlocks(block.Blocks(), [&](const IPdfBlock& child) {
    if (IsNonVisualFlowMarker(child) || child.Kind() == PdfBlockKind::ColumnBreak) return true;
    if (first != nullptr) {
      alone = false;
      return false;
    }
    first = &child;
    return true;
  });
  if (first == nullptr) return {};
  ContainerPaddingReservation reservation(context, style, false);
  // With a second visual block the space below the first is not the panel's end, so an empty
  // closing space is set. Both scope objects must outlive the measurement that follows.
  ClosingSpaceMeasurementScope below(context, alone ? closing.Include(&style) : ContainerClosingSpace{});
  return MeasureNextBlockFirstVisual(context, *first, fontSize, ContentWidth(context, style, frame),
                                     ContentLeft(style, frame));
}

FirstVisualHeight MeasureContainerFirstVisual(LayoutContext& context, const ContainerBlock& block,
                                              double fontSize, double width, double left) {
  const auto style = ResolveContainerStyle(context, block);
  if (style->KeepTogether) {
    const MeasuredHeight whole = MeasureContainerWholeHeight(context, block, fontSize, width, left);
    // A kept panel asks for its whole height only if some frame can hold it. With 700 as the
    // largest frame, one of 900 falls through and asks for its first piece, so that it can still
    // start and be split.
    if (whole.Measurable && whole.Height <= GetMaximumBlockContinuationHeight(context) + kLayoutTolerance)
      return {whole.Height};
  }
  const ContainerFrame frame = ResolveBlockContainerFrame(context, block, *style, width, left);
  const FirstVisualHeight first = MeasureContainerContentFirstVisual(context, block, *style, frame, fontSize,
                                                                     GetClosingContainerSpace(context));
  return {style->BorderWidth().ToPoints() + ResolveContainerSpacingBefore(context, *style) +
              style->TopPadding() + style->FragmentPaddingReservation() + first.Height,
          first.Start};
}

bool HasUsableContainerMeasurementWidths(LayoutContext& context, const PdfBlockList& blocks, bool all,
                                         double width) {
  // Panels nest as deep as the model lets them: the lists still to look at
  // wait on a stack of their own, each with the width its panel leaves.
  std::vector<std::pair<const PdfBlockList*, double>> pending{{&blocks, width}};
  // Lists come off the end of the stack, so the order of the checks is not document order; only
  // the combined answer counts. The entries point into the blocks, which must not change during
  // the walk.
  while (!pending.empty()) {
    const PdfBlockList* list = pending.back().first;
    const double available = pending.back().second;
    pending.pop_back();
    bool usable = true;
    VisitTransparentMeasurementBlocks(*list, [&](const IPdfBlock& child) {
      if (IsNonVisualFlowMarker(child)) return true;
      if (child.Kind() == PdfBlockKind::Container) {
        const auto& panel = static_cast<const ContainerBlock&>(child);
        ContainerFrame frame;
        // The left edge is 0 because only the width matters here. With plain panels, a width of
        // 100 and paddings of 20 leave 60; a panel inside with paddings of 30 then has nothing
        // left and the answer is false.
        if (!TryResolveBlockContainerFrame(context, panel, *ResolveContainerStyle(context, panel), available,
                                           0, frame)) {
          // Returning false only ends the visit of this list, so the flag carries the failure out
          // of the callback.
          usable = false;
          return false;
        }
        pending.emplace_back(&panel.Blocks(), frame.ContentWidth);
      }
      // Ends the visit after the first visual block unless all are wanted; the same holds for each
      // nested list.
      return all;
    });
    if (!usable) return false;
  }
  return true;
}

}  // namespace marlune::pdf
