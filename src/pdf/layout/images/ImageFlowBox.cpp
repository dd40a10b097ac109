#include "pdf/layout/images/ImageFlowBox.h"

#include <algorithm>

#include "pdf/layout/BlockMeasurement.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/images/ImageStyleResolution.h"

namespace marlune::pdf {

ImageFlowBox ResolveImageFlowBox(const LayoutContext& context, double heightUsed, double spacingAfter,
                                 double spacingBefore, double width, const PdfImageStyle& style,
                                 const ImageBlock& block) {
  const ImageFlowBox natural{block.Width(), block.Height()};
  if (!style.ShrinkToFit()) return natural;
  double scale = std::min(1.0, width / block.Width());
  const double room = GetMaximumBlockContinuationHeight(context) - heightUsed - spacingBefore - spacingAfter;
  if (room > 0 && room < block.Height() * scale) scale = std::min(scale, room / block.Height());
  if (!(scale > 0 && scale < 1)) return natural;
  return {block.Width() * scale, block.Height() * scale};
}

double MeasureImageBlockHeight(LayoutContext& context, const ImageBlock& block, double width) {
  const PdfImageStyle& style = ResolveImageStyle(block, *context.currentOptions);
  const double before = ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints());
  const double after = style.SpacingAfter().ToPoints();
  return before + ResolveImageFlowBox(context, 0, after, before, width, style, block).Height + after;
}

}  // namespace marlune::pdf
