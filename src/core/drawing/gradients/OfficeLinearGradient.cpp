/*
 * Builds linear gradients and maps them through transforms. Construction ends in one private
 * constructor that checks the coordinates, while ValidateGradientStops checks the stops either
 * beforehand, for the two-colour presets, or straight afterwards. Modified copies share the
 * immutable stop list, and a mapped gradient is built under the looser coordinate rule because its
 * ends may leave the 0 to 1 box.
 */
#include "core/drawing/gradients/OfficeLinearGradient.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Errors.h"

namespace marlune::core::drawing {
namespace {

void ValidateCoordinate(double value, const char* name, bool boxFractions) {
  if (!std::isfinite(value) || (boxFractions && (value < 0 || value > 1))) {
    throw ArgumentOutOfRangeError(
        name, boxFractions ? "Linear gradient coordinates must be finite values between 0 and 1."
                           : "Linear gradient coordinates must be finite values.");
  }
}

OfficeGradientStopList TwoStops(const OfficeColor& startColor, const OfficeColor& endColor) {
  const std::array<OfficeGradientStop, 2> stops{OfficeGradientStop(0, startColor),
                                                OfficeGradientStop(1, endColor)};
  return ValidateGradientStops(stops, "linear");
}

}  // namespace

// A caller that passes a null stop list must set stops_ before handing the gradient out, since
// Stops() dereferences it.
OfficeLinearGradient::OfficeLinearGradient(OfficeGradientStopList stops, double startX, double startY,
                                           double endX, double endY, bool boxFractions, bool fromSvg)
    : startX_(startX), startY_(startY), endX_(endX), endY_(endY), fromSvg_(fromSvg) {
  ValidateCoordinate(startX, "startX", boxFractions);
  ValidateCoordinate(startY, "startY", boxFractions);
  ValidateCoordinate(endX, "endX", boxFractions);
  ValidateCoordinate(endY, "endY", boxFractions);
  if (startX == endX && startY == endY)
    throw ArgumentError("Linear gradient start and end points must be different.");
  // Distinct ends can still have an unusable squared length: 1e-200 apart gives 0 and 1e200 apart
  // gives infinity, and TransformCoordinates divides by that length.
  if (!boxFractions) {
    double dx = endX - startX;
    double dy = endY - startY;
    double squared = dx * dx + dy * dy;
    if (squared == 0 || !std::isfinite(squared)) {
      throw ArgumentError(
          "Imported linear gradient vector must have a representable non-zero squared length.");
    }
  }
  stops_ = std::move(stops);
}

OfficeLinearGradient::OfficeLinearGradient(std::span<const OfficeGradientStop> stops, double startX,
                                           double startY, double endX, double endY)
    : OfficeLinearGradient(nullptr, startX, startY, endX, endY, true, false) {
  stops_ = ValidateGradientStops(stops, "linear");
}

OfficeLinearGradient OfficeLinearGradient::Imported(std::span<const OfficeGradientStop> stops, double startX,
                                                    double startY, double endX, double endY, bool fromSvg) {
  OfficeLinearGradient gradient(nullptr, startX, startY, endX, endY, false, fromSvg);
  gradient.stops_ = ValidateGradientStops(stops, "linear");
  return gradient;
}

OfficeLinearGradient OfficeLinearGradient::Horizontal(const OfficeColor& startColor,
                                                      const OfficeColor& endColor) {
  return OfficeLinearGradient(TwoStops(startColor, endColor), 0, 0.5, 1, 0.5, true, false);
}

OfficeLinearGradient OfficeLinearGradient::Vertical(const OfficeColor& startColor,
                                                    const OfficeColor& endColor) {
  return OfficeLinearGradient(TwoStops(startColor, endColor), 0.5, 0, 0.5, 1, true, false);
}

OfficeLinearGradient OfficeLinearGradient::DiagonalDown(const OfficeColor& startColor,
                                                        const OfficeColor& endColor) {
  return OfficeLinearGradient(TwoStops(startColor, endColor), 0, 0, 1, 1, true, false);
}

OfficeLinearGradient OfficeLinearGradient::WithColorInterpolation(
    OfficeGradientColorInterpolation interpolation) const {
  ValidateGradientColorInterpolation(interpolation);
  OfficeLinearGradient copy = *this;
  copy.interpolation_ = interpolation;
  return copy;
}

OfficeLinearGradient OfficeLinearGradient::TransformCoordinates(const OfficeTransform& transform) const {
  if (transform == OfficeTransform::Identity()) return *this;
  // Dividing by the largest entry leaves no entry above 1 in size, so the determinant's products
  // cannot overflow; b is divided out again in hx and hy.
  const double b = std::max({std::fabs(transform.m11()), std::fabs(transform.m12()),
                             std::fabs(transform.m21()), std::fabs(transform.m22())});
  if (b == 0) throw ArgumentError("Gradient coordinate transform must be invertible.", "transform");
  const double m11 = transform.m11() / b;
  const double m12 = transform.m12() / b;
  const double m21 = transform.m21() / b;
  const double m22 = transform.m22() / b;
  const double det = m11 * m22 - m12 * m21;
  if (det == 0) throw ArgumentError("Gradient coordinate transform must be invertible.", "transform");
  // The ratio gradient g, then the inverse linear part applied to it.
  const double dx = endX_ - startX_;
  const double dy = endY_ - startY_;
  const double squared = dx * dx + dy * dy;
  const double gx = dx / squared;
  const double gy = dy / squared;
  // Lines of equal ratio must follow the transform, and shear or uneven scaling tilts them against
  // the axis, so the end point is not simply transformed. With m11 = m22 = m21 = 1, m12 = 0 and no
  // translation, the axis (0, 0) to (1, 0) has g = (1, 0) and h = (1, -1), and the mapped end is
  // (0.5, -0.5).
  const double hx = (m22 * gx - m12 * gy) / det / b;
  const double hy = (m11 * gy - m21 * gx) / det / b;
  const double i = std::max(std::fabs(hx), std::fabs(hy));
  if (i == 0 || !std::isfinite(i)) {
    throw ArgumentError("Gradient coordinate transform exceeds the representable color field.", "transform");
  }
  const OfficePoint start = transform.TransformPoint({startX_, startY_});
  const double ux = hx / i;
  const double uy = hy / i;
  // The new axis is h divided by its squared length, the vector whose ratio gradient is h again.
  // Scaling h to a largest component of 1 first keeps l between 1 and 2, so the squares cannot
  // overflow or vanish.
  const double l = ux * ux + uy * uy;
  OfficeLinearGradient mapped(stops_, start.X, start.Y, start.X + ux / (l * i), start.Y + uy / (l * i), false,
                              fromSvg_);
  // The constructor starts from Srgb, so the mode has to be carried over separately.
  mapped.interpolation_ = interpolation_;
  return mapped;
}

}  // namespace marlune::core::drawing
