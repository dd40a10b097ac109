/*
 * Works out how much room a picture takes in the flow. Measuring and placing both go through
 * ResolveImageFlowBox, so they apply the same rules for turning and shrinking. A box is only ever
 * scaled down, with its proportions kept.
 */
#include "pdf/layout/images/ImageFlowBox.h"

#include <algorithm>
#include <cmath>

#include "pdf/layout/containers/ContainerRenderScope.h"
#include "pdf/layout/images/ImageStyleResolution.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

// The remainder by 180 lies between -90 and 90: 90 gives 90, 270 gives -90 and both count as
// quarter turns, while 180 gives 0 and 45 stays 45. The tolerance absorbs rounding in the angle.
bool TurnsImageAQuarter(const PdfImageStyle& style) {
  return std::abs(std::abs(std::remainder(style.RotationAngle(), 180.0)) - 90) < 1e-9;
}

ImageFlowBox ResolveImageFlowBox(const LayoutContext& context, double heightUsed, double spacingAfter,
                                 double spacingBefore, double width, const PdfImageStyle& style,
                                 const ImageBlock& block) {
  const ImageFlowBox natural = TurnsImageAQuarter(style) ? ImageFlowBox{block.Height(), block.Width()}
                                                         : ImageFlowBox{block.Width(), block.Height()};
  if (!style.ShrinkToFit()) return natural;
  double scale = std::min(1.0, width / natural.Width);
  // The panels around the picture keep their paddings free in its frame:
  // those being measured through the reserve, the open ones through their
  // fragments' reservations.
  double panels = context.measurementPaddingReserve;
  for (std::size_t i = 0; i < context.containerScopes.Size(); ++i) {
    const ContainerRenderScope& scope = context.containerScopes.At(i);
    panels += scope.Style->GetActiveFragmentImageReservation(scope.IsContinuation);
  }
  const double room =
      GetMaximumBlockContinuationHeight(context) - heightUsed - panels - spacingBefore - spacingAfter;
  // The tighter limit wins. A 600 by 400 picture in a 450 pt frame gets scale 0.75 and height 300;
  // with 240 pt of room the scale drops to 0.6 and the box is 360 by 240. Room of zero or less is
  // ignored, leaving the width limit alone.
  if (room > 0 && room < natural.Height * scale) scale = std::min(scale, room / natural.Height);
  // A scale of zero or less, from a frame without width, falls back to the natural size.
  if (!(scale > 0 && scale < 1)) return natural;
  return {natural.Width * scale, natural.Height * scale};
}

double MeasureImageBlockHeight(LayoutContext& context, const ImageBlock& block, double width) {
  const PdfImageStyle& style = ResolveImageStyle(block, *context.currentOptions);
  const double before = ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints());
  const double after = style.SpacingAfter().ToPoints();
  return before + ResolveImageFlowBox(context, 0, after, before, width, style, block).Height + after;
}

}  // namespace marlune::pdf
