/*
 * Places a picture in a box in two steps: the part left visible by the crop is fitted first, then
 * the whole picture is scaled up around it so that the cut edges fall outside the visible
 * rectangle. The box is checked on entry, and the enlarged rectangle is checked again after the
 * divisions.
 */
#include "core/images/OfficeImageRenderPlan.h"

namespace marlune::core::images {

OfficeImageRenderPlan OfficeImageRenderPlan::Create(double sourceWidth, double sourceHeight, double x,
                                                    double y, double width, double height, OfficeImageFit fit,
                                                    const OfficeImageSourceCrop& crop, double cropAtYOrigin) {
  using namespace OfficeImagePlacement;
  EnsureFinite(x, "x");
  EnsureFinite(y, "y");
  EnsurePositive(width, "width");
  EnsurePositive(height, "height");
  EnsureValidFit(fit);
  OfficeImageRenderPlan plan;
  plan.Bounds = {x, y, width, height};
  plan.SourceCrop = crop;
  plan.Fit = fit;
  plan.ClipToBounds = fit == OfficeImageFit::Cover;
  const bool cropped = crop.HasCrop();
  const double visibleWidth = cropped ? sourceWidth * crop.VisibleWidth() : sourceWidth;
  const double visibleHeight = cropped ? sourceHeight * crop.VisibleHeight() : sourceHeight;
  plan.VisibleBounds = fit == OfficeImageFit::Stretch
                           ? plan.Bounds
                           : OfficeImagePlacement::Fit(visibleWidth, visibleHeight, x, y, width, height, fit);
  plan.ImageBounds = plan.VisibleBounds;
  if (cropped) {
    OfficeImageRectangle& image = plan.ImageBounds;
    // With Left and Right both 0.25 and a visible part 100 wide at X 10, the whole picture is 100
    // / 0.5 = 200 wide and starts at 10 - 200 * 0.25 = -40.
    image.Width = plan.VisibleBounds.Width / crop.VisibleWidth();
    image.X = plan.VisibleBounds.X - image.Width * crop.Left;
    image.Height = plan.VisibleBounds.Height / crop.VisibleHeight();
    image.Y = plan.VisibleBounds.Y - image.Height * cropAtYOrigin;
    EnsureFinite(image.X, "x");
    EnsureFinite(image.Y, "y");
    EnsurePositive(image.Width, "width");
    EnsurePositive(image.Height, "height");
  }
  return plan;
}

}  // namespace marlune::core::images
