/*
 * Wraps a paragraph as it would stand at the current cursor and turns the wrapped line heights
 * into a height, without painting. The functions that take a block first work out its metrics and
 * text frame, then wrap from context.y less the spacing before, so context.y must already be where
 * the paragraph would go. The wraps come from the pass's cache, so a later request with the same
 * geometry and exclusions reuses them. The keep rules and the first-visual height share one helper
 * for the first lines, so whether lines fit and how tall they are reported to be rest on the same
 * sum.
 */
#include "pdf/layout/paragraphs/ParagraphMeasurement.h"

#include <algorithm>
#include <memory>

#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/images/ImportedPictures.h"
#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {
namespace {

// A count beyond the vector is cut to its size, so lines without a recorded height add nothing.
double SumHeights(const std::vector<double>& heights, std::size_t count) {
  double sum = 0;
  for (std::size_t i = 0; i < count && i < heights.size(); ++i) sum += heights[i];
  return sum;
}

// Reject falls to the default and gives Anywhere, which the caller reads as "no overflow".
FirstVisualStart StartForOverflow(PdfKeepTogetherOverflowBehavior overflow) {
  switch (overflow) {
    case PdfKeepTogetherOverflowBehavior::SplitAcrossFrames:
      return FirstVisualStart::FrameStart;
    case PdfKeepTogetherOverflowBehavior::SplitAcrossPages:
      return FirstVisualStart::PageStart;
    default:
      return FirstVisualStart::Anywhere;
  }
}

// The block's wrap from top, the pictures that running content makes known
// as it is measured known first.
std::shared_ptr<const RichWrapResult> WrapMeasuredParagraph(LayoutContext& context,
                                                            const RichParagraphBlock& block,
                                                            const ParagraphFlowMetrics& metrics,
                                                            const ParagraphTextFrame& frame, double top) {
  // This must come before the wrap, which reads the exclusions known at that moment. The canvas
  // passed on is null because the paragraph's own pictures have been dealt with here.
  RegisterMeasuredPictures(context,
                           metrics.Style != nullptr ? metrics.Style->AnchoredCanvas().get() : nullptr, top);
  return WrapPictureText(context, block, metrics, frame, nullptr, top);
}

// The height of the wrap below the cursor: the spacing before, then its
// lines and the spacing after, or its first line fitted, with the drop that
// floating content gave it.
double WrappedParagraphHeight(const RichWrapResult& wrapped, const ParagraphFlowMetrics& metrics,
                              double spacingBefore, bool firstLineOnly) {
  // With spacing before 6, lines of 14, 14 and 14 and spacing after 8, the whole paragraph gives 6
  // + 42 + 8 = 56.
  if (!firstLineOnly)
    return spacingBefore + SumHeights(wrapped.Heights, wrapped.Heights.size()) + metrics.SpacingAfter;
  // Without lines, the first-line height is the spacing before alone, while the full height above
  // still adds the spacing after.
  if (wrapped.Lines.empty()) return spacingBefore;
  const double first = wrapped.Heights.empty() ? metrics.Leading : wrapped.Heights.front();
  return spacingBefore + GetRichLineFrameFitHeight(wrapped.Lines.front(), 0, first);
}

}  // namespace

double MeasurePictureParagraph(LayoutContext& context, const RichParagraphBlock& block, bool firstLineOnly,
                               double frameX, double frameWidth) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const double spacingBefore = ResolveParagraphSpacingBefore(context, metrics);
  // PDF y grows upwards, so subtracting the spacing gives the top of the first line below the
  // cursor.
  const std::shared_ptr<const RichWrapResult> wrapped =
      WrapPictureParagraph(context, block, context.y - spacingBefore, frameX, frameWidth);
  return WrappedParagraphHeight(*wrapped, metrics, spacingBefore, firstLineOnly);
}

double MeasureFloatingParagraph(LayoutContext& context, const RichParagraphBlock& block, bool firstLineOnly,
                                double frameX, double frameWidth) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  // Past this test the paragraph has no pictures of its own, hence the null canvas below. Floating
  // tables can still be in the way, so the wrap goes through WrapPictureText all the same.
  if (HasParagraphPictures(metrics.Style) || HasPictureExclusions(context))
    return MeasurePictureParagraph(context, block, firstLineOnly, frameX, frameWidth);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, frameWidth, frameX);
  const double spacingBefore = ResolveParagraphSpacingBefore(context, metrics);
  const std::shared_ptr<const RichWrapResult> wrapped =
      WrapPictureText(context, block, metrics, frame, nullptr, context.y - spacingBefore);
  return WrappedParagraphHeight(*wrapped, metrics, spacingBefore, firstLineOnly);
}

FirstVisualHeight MeasureParagraphFirstVisual(LayoutContext& context, const RichParagraphBlock& block,
                                              double width, double leftMargin) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, width, leftMargin);
  const std::shared_ptr<const RichWrapResult> wrapped = WrapMeasuredParagraph(
      context, block, metrics, frame, context.y - ResolveParagraphSpacingBefore(context, metrics));
  const std::vector<RichLine>& lines = wrapped->Lines;
  // The heights returned here carry the metrics' spacing before, not the resolved one, which only
  // sets the top of the wrap.
  if (lines.empty()) return {metrics.SpacingBefore};

  const PdfParagraphStyle* style = metrics.Style;
  const std::size_t count = lines.size();
  // Settled before the line count, because an overflow lifts keep-together: the paragraph then
  // needs only its orphan minimum to start.
  FirstVisualStart start = StartForOverflow(
      ResolveParagraphConstraintOverflow(context, style, metrics.SpacingAfter, wrapped->Heights, lines));
  const bool overflow = start != FirstVisualStart::Anywhere;
  std::size_t kept = 1;
  const bool keepAll = style != nullptr && style->KeepTogether() && !overflow;
  if (keepAll) {
    kept = count;
  } else {
    // Clamped at zero before the cast, since a negative int would become a huge unsigned count.
    const auto orphans =
        static_cast<std::size_t>(style != nullptr ? std::max(0, ResolveMinimumOrphanLines(*style)) : 0);
    const auto widows =
        static_cast<std::size_t>(style != nullptr ? std::max(0, ResolveMinimumWidowLines(*style)) : 0);
    // With orphans 2 and widows 2, five lines keep 2 together; three lines are fewer than 2 + 2,
    // so all 3 are kept.
    if (orphans > 1 && count > 1) kept = std::min(count, orphans);
    // Too short to leave the minimums on both sides of a split.
    if (count < std::max<std::size_t>(1, widows) + std::max<std::size_t>(1, orphans)) kept = count;
  }

  double height =
      MeasureParagraphFirstLinesFrameFitHeight(context, lines, wrapped->Heights, kept, metrics.SpacingAfter);
  // A paragraph kept whole is left at its full height even when that is over the limit; only the
  // minimums may give way.
  if (!keepAll) {
    const double limit =
        std::max(GetFullPageContentHeight(context), GetMeasuredContinuationFrameHeight(context)) +
        kLayoutTolerance;
    // Gives up one line at a time but never the first. With three lines of 20 kept and a limit of
    // 50, 60 is too tall, so two lines and 40 remain. Dropping below the full line count also
    // takes the closing space of the panels out of the height.
    while (kept > 1 && height > limit) {
      --kept;
      height = MeasureParagraphFirstLinesFrameFitHeight(context, lines, wrapped->Heights, kept,
                                                        metrics.SpacingAfter);
    }
  }
  // A first line that a picture makes taller than the page counts as the
  // room a page leaves it inside the panels being measured, and starts at
  // the top of one, where it may run past the foot.
  if (CanOverflowImportedPictureLine(context, lines.front())) {
    // The spacing before is taken off here because the return adds it back. With room for 700, a
    // padding reserve of 20 and spacing before of 12, the bound is 668 and the result 680.
    const double bound = std::max(0.0, GetMaximumBlockContinuationHeight(context) -
                                           context.measurementPaddingReserve - metrics.SpacingBefore);
    if (height > bound + kLayoutTolerance) {
      height = bound;
      start = FirstVisualStart::PageStart;
    }
  }
  return {height + metrics.SpacingBefore, start};
}

double MeasureParagraphBlockHeight(LayoutContext& context, const RichParagraphBlock& block, double width,
                                   double leftMargin) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, width, leftMargin);
  const double spacingBefore = ResolveParagraphSpacingBefore(context, metrics);
  return WrappedParagraphHeight(
      *WrapMeasuredParagraph(context, block, metrics, frame, context.y - spacingBefore), metrics,
      spacingBefore, false);
}

double MeasureParagraphFirstLinesFrameFitHeight(const LayoutContext& context,
                                                const std::vector<RichLine>& lines,
                                                const std::vector<double>& heights, std::size_t count,
                                                double spacingAfter) {
  // The cut keeps lines[last] in range, and the zero test after it keeps count - 1 from wrapping
  // round.
  count = std::min(count, lines.size());
  if (count == 0) return 0;
  const std::size_t last = count - 1;
  const double lastHeight = last < heights.size() ? heights[last] : 0;
  // Closing space counts only when the paragraph's last line is among those measured, as panels
  // cannot close before it.
  const ContainerClosingSpace closing =
      count == lines.size() ? GetClosingContainerSpace(context) : ContainerClosingSpace{};
  // Swaps the last line's plain height for its fitted one: for two lines of 14 the sum is 28 - 14
  // plus the fitted height.
  return SumHeights(heights, count) - lastHeight +
         closing.GetTextHeight(lines[last], lastHeight, spacingAfter, 0);
}

PdfKeepTogetherOverflowBehavior ResolveParagraphConstraintOverflow(const LayoutContext& context,
                                                                   const PdfParagraphStyle* style,
                                                                   double spacingAfter,
                                                                   const std::vector<double>& heights,
                                                                   const std::vector<RichLine>& lines) {
  // Reject also serves as the answer "nothing overflows", so a style set to Reject needs no
  // measuring.
  if (style == nullptr || style->KeepTogetherOverflowBehavior() == PdfKeepTogetherOverflowBehavior::Reject)
    return PdfKeepTogetherOverflowBehavior::Reject;
  const std::size_t together =
      style->KeepTogether()
          ? lines.size()
          : std::min(lines.size(), static_cast<std::size_t>(std::max(0, ResolveMinimumOrphanLines(*style))));
  // A single line cannot be split, so no overflow behaviour could help it.
  if (together <= 1) return PdfKeepTogetherOverflowBehavior::Reject;
  const double height =
      MeasureParagraphFirstLinesFrameFitHeight(context, lines, heights, together, spacingAfter);
  // The spacing before is not part of this comparison. The tolerance keeps rounding from turning
  // an exact fit into an overflow.
  if (height >
      GetMaximumBlockContinuationHeight(context) - context.measurementPaddingReserve + kLayoutTolerance)
    return style->KeepTogetherOverflowBehavior();
  return PdfKeepTogetherOverflowBehavior::Reject;
}

}  // namespace marlune::pdf
