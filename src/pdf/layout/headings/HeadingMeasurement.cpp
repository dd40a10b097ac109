#include "pdf/layout/headings/HeadingMeasurement.h"

#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/headings/HeadingPreparation.h"

namespace marlune::pdf {

bool HeadingKeepsWithNext(const LayoutContext& context, const HeadingBlock& block) {
  const PdfHeadingStyle* style = ResolveHeadingStyle(block, *context.currentOptions);
  return style == nullptr || style->KeepWithNext();
}

namespace {

// The heading's lines for its frame, around the wrapped pictures and
// floating tables of the page from where its first line would stand.
RichWrapResult WrapHeadingAtCursor(const LayoutContext& context, const HeadingBlock& block,
                                   const HeadingFlowMetrics& metrics, double width, double leftMargin) {
  const HeadingTextFrame frame = GetHeadingTextFrame(metrics.Style, width, leftMargin);
  const double top = context.y - ResolveHeadingSpacingBefore(context, metrics.Style);
  return WrapHeadingForFrame(context, block, metrics, frame, CurrentTextExclusions(context), top);
}

// The pictures running content makes known as the heading is measured,
// its first line at the cursor: its own canvas is its block's style's, as
// when it is placed.
void RegisterMeasuredHeadingPictures(LayoutContext& context, const HeadingBlock& block,
                                     const PdfHeadingStyle* style) {
  const PdfHeadingStylePtr& own = block.Style();
  RegisterMeasuredPictures(context, own ? own->AnchoredCanvas().get() : nullptr,
                           context.y - ResolveHeadingSpacingBefore(context, style));
}

}  // namespace

double MeasureHeadingFirstVisual(LayoutContext& context, const HeadingBlock& block, double width,
                                 double leftMargin) {
  const PdfHeadingStyle* style = ResolveHeadingStyle(block, *context.currentOptions);
  const double spacing = ResolveHeadingSpacingBefore(context, style);
  RegisterMeasuredHeadingPictures(context, block, style);
  if (CurrentTextExclusions(context).empty())
    return spacing + GetHeadingLeading(style, GetHeadingFontSize(block, style));
  // Beside a picture the first line may stand lower or wrap narrower.
  const HeadingFlowMetrics metrics = PrepareHeadingFlowMetrics(context, block);
  const RichWrapResult wrapped = WrapHeadingAtCursor(context, block, metrics, width, leftMargin);
  if (wrapped.Heights.empty()) return spacing;
  return spacing + wrapped.Heights.front() + (wrapped.Heights.size() == 1 ? metrics.SpacingAfter : 0);
}

double MeasureHeadingBlockHeight(LayoutContext& context, const HeadingBlock& block, double width,
                                 double leftMargin) {
  const HeadingFlowMetrics metrics = PrepareHeadingFlowMetrics(context, block);
  RegisterMeasuredHeadingPictures(context, block, metrics.Style);
  const RichWrapResult wrapped = WrapHeadingAtCursor(context, block, metrics, width, leftMargin);
  double lines = 0;
  for (const double height : wrapped.Heights) lines += height;
  return ResolveHeadingSpacingBefore(context, metrics.Style) + lines + metrics.SpacingAfter;
}

}  // namespace marlune::pdf
