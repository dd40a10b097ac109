#pragma once

#include <optional>

#include "core/images/OfficeImagePlacement.h"
#include "core/images/OfficeImageProjection.h"
#include "core/images/OfficeImageSourceCrop.h"

namespace marlune::core::images {

// One picture planned into one box: where its visible (cropped) part lands
// and where the whole picture lands. Cover clips to the box.
struct OfficeImageRenderPlan {
  OfficeImageRectangle Bounds;
  OfficeImageRectangle VisibleBounds;
  OfficeImageRectangle ImageBounds;
  OfficeImageSourceCrop SourceCrop;
  OfficeImageFit Fit = OfficeImageFit::Stretch;
  bool ClipToBounds = false;

  // cropAtYOrigin is the crop fraction of the source edge where the box's
  // y axis starts: Bottom where y grows upwards (PDF pages), Top where it
  // grows downwards.
  static OfficeImageRenderPlan Create(double sourceWidth, double sourceHeight, double x, double y,
                                      double width, double height, OfficeImageFit fit,
                                      const OfficeImageSourceCrop& crop, double cropAtYOrigin);

  // The projection of the visible part, with the plan's crop.
  OfficeImageProjection ToVisibleProjection(double rotationDegrees, std::optional<double> rotationCenterX,
                                            std::optional<double> rotationCenterY, bool flipHorizontal,
                                            bool flipVertical) const {
    return OfficeImageProjection(VisibleBounds, SourceCrop, rotationDegrees, rotationCenterX, rotationCenterY,
                                 flipHorizontal, flipVertical);
  }
};

}  // namespace marlune::core::images
