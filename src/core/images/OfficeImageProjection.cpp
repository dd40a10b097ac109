/*
 * Describes how a picture is laid onto a page area and turns that description into a transform. A
 * projection holds the rectangle, crop, angle, centre and flips; its frame transform carries the
 * turning part alone, and the unit square transform puts sizing and placing before it. Scale and
 * Translate leave the object as it is and return a new one, built through the same checking
 * constructor. The destination bounds are then read off the finished transform.
 */
#include "core/images/OfficeImageProjection.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::images {
namespace {

constexpr const char* kProjectionMessage = "Image projection transform values must be finite.";

// Returns the value so that it can stand in a member initializer; the message is a parameter
// because the two classes word their errors differently.
double Finite(double value, const char* name, const char* message) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, message);
  return value;
}

// Checks a rectangle after arithmetic: a finite coordinate times a finite factor can overflow, and
// a tiny factor can bring a width down to 0.
OfficeImageRectangle Guarded(OfficeImageRectangle rectangle) {
  OfficeImagePlacement::EnsureFinite(rectangle.X, "x");
  OfficeImagePlacement::EnsureFinite(rectangle.Y, "y");
  OfficeImagePlacement::EnsurePositive(rectangle.Width, "width");
  OfficeImagePlacement::EnsurePositive(rectangle.Height, "height");
  return rectangle;
}

}  // namespace

OfficeImageFrameTransform::OfficeImageFrameTransform(double rotationDegrees, double centerX, double centerY,
                                                     bool flipHorizontal, bool flipVertical)
    : rotationDegrees_(
          Finite(rotationDegrees, "rotationDegrees", "Image frame transform values must be finite.")),
      centerX_(Finite(centerX, "centerX", "Image frame transform values must be finite.")),
      centerY_(Finite(centerY, "centerY", "Image frame transform values must be finite.")),
      flipHorizontal_(flipHorizontal),
      flipVertical_(flipVertical) {}

// The absolute value makes negative angles count too. The angle is not reduced to one turn, so 360
// degrees still counts as a rotation.
bool OfficeImageFrameTransform::HasRotation() const noexcept {
  return std::abs(rotationDegrees_) >= 0.000001;
}

core::OfficeTransform OfficeImageFrameTransform::CreateDestinationTransform() const {
  if (!HasRotation() && !flipHorizontal_ && !flipVertical_) return core::OfficeTransform::Identity();
  // Flips and rotation act about the origin, so the centre is moved there first and back last.
  // With centre (50, 20) and a horizontal flip, the point (60, 20) goes to (10, 0), then (-10, 0),
  // and ends at (40, 20).
  return core::OfficeTransform::Translate(-centerX_, -centerY_)
      .Then(core::OfficeTransform::Scale(ScaleX(), ScaleY()))
      .Then(core::OfficeTransform::RotateDegrees(rotationDegrees_))
      .Then(core::OfficeTransform::Translate(centerX_, centerY_));
}

// A missing centre is worked out here once, so the rest of the class has a plain number to use.
// For X 10 and Width 100 the default centre is 60.
OfficeImageProjection::OfficeImageProjection(OfficeImageRectangle destination, OfficeImageSourceCrop crop,
                                             double rotationDegrees, std::optional<double> rotationCenterX,
                                             std::optional<double> rotationCenterY, bool flipHorizontal,
                                             bool flipVertical)
    : destination_(destination),
      crop_(crop),
      rotationDegrees_(Finite(rotationDegrees, "rotationDegrees", kProjectionMessage)),
      centerX_(Finite(rotationCenterX.value_or(destination.X + destination.Width / 2), "rotationCenterX",
                      kProjectionMessage)),
      centerY_(Finite(rotationCenterY.value_or(destination.Y + destination.Height / 2), "rotationCenterY",
                      kProjectionMessage)),
      flipHorizontal_(flipHorizontal),
      flipVertical_(flipVertical) {}

OfficeImageProjection OfficeImageProjection::Scale(double factor) const {
  if (!std::isfinite(factor) || factor <= 0)
    throw ArgumentOutOfRangeError("scale", "Image projection scale must be positive and finite.");
  // Position and size take the same factor, and so does the centre below, which keeps a centre
  // given by the caller in the same place relative to the picture. With factor 2, X 10, Width 100
  // and centre 60 become 20, 200 and 120. Crop, angle and flips do not depend on size.
  const OfficeImageRectangle scaled = Guarded({destination_.X * factor, destination_.Y * factor,
                                               destination_.Width * factor, destination_.Height * factor});
  return OfficeImageProjection(scaled, crop_, rotationDegrees_, centerX_ * factor, centerY_ * factor,
                               flipHorizontal_, flipVertical_);
}

OfficeImageProjection OfficeImageProjection::Translate(double offsetX, double offsetY) const {
  // Tested before the sum, so that the error names the offset and not the coordinate it would
  // spoil.
  Finite(offsetX, "offsetX", kProjectionMessage);
  Finite(offsetY, "offsetY", kProjectionMessage);
  const OfficeImageRectangle moved =
      Guarded({destination_.X + offsetX, destination_.Y + offsetY, destination_.Width, destination_.Height});
  return OfficeImageProjection(moved, crop_, rotationDegrees_, centerX_ + offsetX, centerY_ + offsetY,
                               flipHorizontal_, flipVertical_);
}

OfficeImageFrameTransform OfficeImageProjection::CreateFrameTransform() const {
  return OfficeImageFrameTransform(rotationDegrees_, centerX_, centerY_, flipHorizontal_, flipVertical_);
}

core::OfficeTransform OfficeImageProjection::CreateUnitSquareTransform() const {
  // Sizing must come before moving, or the position would be scaled too. For a destination at (10,
  // 20) of 100 x 50, the point (0.5, 0.5) goes to (50, 25), then (60, 45). That is the default
  // centre, so turning leaves it where it is.
  return core::OfficeTransform::Scale(destination_.Width, destination_.Height)
      .Then(core::OfficeTransform::Translate(destination_.X, destination_.Y))
      .Then(CreateFrameTransform().CreateDestinationTransform());
}

OfficeImageRectangle OfficeImageProjection::GetDestinationBounds() const {
  // The result is the upright box around the turned picture. A 100 x 50 rectangle at (0, 0) turned
  // by 90 degrees about its centre (50, 25) gives X 25, Y -25, Width 50 and Height 100.
  const core::OfficeTransform::Bounds bounds =
      CreateUnitSquareTransform().TransformRectangleBounds(0, 0, 1, 1);
  return {bounds.minX, bounds.minY, bounds.maxX - bounds.minX, bounds.maxY - bounds.minY};
}

}  // namespace marlune::core::images
