#pragma once

#include <optional>

#include "core/images/OfficeImagePlacement.h"
#include "core/images/OfficeImageSourceCrop.h"
#include "core/office/OfficeTransform.h"

namespace marlune::core::images {

// Rotation in degrees about a centre and mirror flips, applied in that
// frame: translate to the centre, scale by the flips, rotate, translate back.
class OfficeImageFrameTransform {
 public:
  // Values must be finite ("Image frame transform values must be finite.").
  OfficeImageFrameTransform(double rotationDegrees, double centerX, double centerY, bool flipHorizontal,
                            bool flipVertical);
  double ScaleX() const noexcept { return flipHorizontal_ ? -1 : 1; }
  double ScaleY() const noexcept { return flipVertical_ ? -1 : 1; }
  bool HasRotation() const noexcept;
  // Turns the frame: a rotation of at least 1e-6 degrees or a flip.
  bool Turns() const noexcept { return HasRotation() || flipHorizontal_ || flipVertical_; }
  double RotationDegrees() const noexcept { return rotationDegrees_; }
  double CenterX() const noexcept { return centerX_; }
  double CenterY() const noexcept { return centerY_; }
  bool FlipHorizontal() const noexcept { return flipHorizontal_; }
  bool FlipVertical() const noexcept { return flipVertical_; }
  // The identity without rotation and flips.
  core::OfficeTransform CreateDestinationTransform() const;

 private:
  double rotationDegrees_, centerX_, centerY_;
  bool flipHorizontal_, flipVertical_;
};

// The mapping of a picture's unit square onto a destination rectangle, with
// its crop, rotation about a centre (the rectangle's centre by default) and
// flips.
class OfficeImageProjection {
 public:
  OfficeImageProjection(OfficeImageRectangle destination, OfficeImageSourceCrop crop, double rotationDegrees,
                        std::optional<double> rotationCenterX, std::optional<double> rotationCenterY,
                        bool flipHorizontal, bool flipVertical);

  const OfficeImageRectangle& Destination() const noexcept { return destination_; }
  const OfficeImageSourceCrop& SourceCrop() const noexcept { return crop_; }
  double RotationCenterX() const noexcept { return centerX_; }
  double RotationCenterY() const noexcept { return centerY_; }
  double RotationDegrees() const noexcept { return rotationDegrees_; }
  bool FlipHorizontal() const noexcept { return flipHorizontal_; }
  bool FlipVertical() const noexcept { return flipVertical_; }

  OfficeImageProjection Scale(double factor) const;
  OfficeImageProjection Translate(double offsetX, double offsetY) const;
  OfficeImageFrameTransform CreateFrameTransform() const;
  // Scale by the size, move to the position, then the frame transform.
  core::OfficeTransform CreateUnitSquareTransform() const;
  // The bounds of the transformed unit square.
  OfficeImageRectangle GetDestinationBounds() const;

 private:
  OfficeImageRectangle destination_;
  OfficeImageSourceCrop crop_;
  double rotationDegrees_, centerX_, centerY_;
  bool flipHorizontal_, flipVertical_;
};

}  // namespace marlune::core::images
