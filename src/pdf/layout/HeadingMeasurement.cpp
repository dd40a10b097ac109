/*
 * Measures headings for page-break decisions without placing them, using the style, spacing and
 * wrapping helpers of heading preparation.
 */
#include "pdf/layout/HeadingMeasurement.h"

#include "pdf/layout/HeadingPreparation.h"

namespace marlune::pdf {

bool HeadingKeepsWithNext(const LayoutContext& context, const HeadingBlock& block) {
  const PdfHeadingStyle* style = ResolveHeadingStyle(block, *context.currentOptions);
  // A heading without a resolved style stays with the next block.
  return style == nullptr || style->KeepWithNext();
}

double MeasureHeadingFirstVisual(const LayoutContext& context, const HeadingBlock& block) {
  const PdfHeadingStyle* style = ResolveHeadingStyle(block, *context.currentOptions);
  // Covers the spacing before and a single leading, without wrapping the text.
  return ResolveHeadingSpacingBefore(context, style) +
         GetHeadingLeading(style, GetHeadingFontSize(block, style));
}

double MeasureHeadingBlockHeight(const LayoutContext& context, const HeadingBlock& block, double width,
                                 double leftMargin) {
  const HeadingFlowMetrics metrics = PrepareHeadingFlowMetrics(context, block);
  const RichWrapResult wrapped =
      WrapHeadingForFrame(context, block, metrics, GetHeadingTextFrame(metrics.Style, width, leftMargin));
  // Wrapping at the frame's width sets the line count: spacing 12 before, two lines of 20 and 6
  // after give 58.
  double lines = 0;
  for (const double height : wrapped.Heights) lines += height;
  return ResolveHeadingSpacingBefore(context, metrics.Style) + lines + metrics.SpacingAfter;
}

}  // namespace marlune::pdf
