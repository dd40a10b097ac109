/*
 * Implements a 2D affine transform in row-vector form: x' = x·m11 + y·m21 + offsetX and y' = x·m12
 * + y·m22 + offsetY. Factories, composition and inversion build their results through the checking
 * constructor, so a component that overflows throws instead of being stored. Rotation about a
 * centre is composed from Translate and Then, and Invert wraps TryInvert.
 */
#include "core/office/OfficeTransform.h"

#include <cmath>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeDeterministicTrig.h"
#include "core/math/NanMinMax.h"

namespace marlune::core {

namespace {

constexpr double kPi = 3.141592653589793;
// Below this magnitude a rotation or inverse component is taken as exactly 0,
// and a determinant as singular.
constexpr double kZeroSnap = 1e-12;

double Checked(const char* name, double value) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, "Transform values must be finite numbers.");
  return value;
}

// Also turns −0 into +0. NaN fails the comparison and passes through to the constructor's check.
double SnapToZero(double value) noexcept {
  return std::fabs(value) < kZeroSnap ? 0.0 : value;
}

}  // namespace

OfficeTransform::OfficeTransform(double m11, double m12, double m21, double m22, double offsetX,
                                 double offsetY)
    : m11_(Checked("m11", m11)),
      m12_(Checked("m12", m12)),
      m21_(Checked("m21", m21)),
      m22_(Checked("m22", m22)),
      offsetX_(Checked("offsetX", offsetX)),
      offsetY_(Checked("offsetY", offsetY)) {}

OfficeTransform OfficeTransform::Translate(double x, double y) {
  return {1.0, 0.0, 0.0, 1.0, x, y};
}

OfficeTransform OfficeTransform::Scale(double scaleX, double scaleY) {
  return {scaleX, 0.0, 0.0, scaleY, 0.0, 0.0};
}

OfficeTransform OfficeTransform::RotateDegrees(double degrees) {
  // Checked before any arithmetic so that the error names "degrees" and not a matrix component.
  Checked("degrees", degrees);
  // The remainder is exact, so 450 and −270 give the same angle as 90 to the
  // last bit.
  const double radians = std::remainder(degrees, 360.0) * kPi / 180.0;
  // The deterministic functions: C runtimes may differ in the last bit of
  // sin and cos, and every turned drawing must be the same on every machine.
  const double c = SnapToZero(drawing::OfficeDeterministicTrig::Cos(radians));
  const double s = SnapToZero(drawing::OfficeDeterministicTrig::Sin(radians));
  // At 90 degrees c = 0 and s = 1, so (1, 0) maps to (0, 1): clockwise on screen where y grows
  // downwards.
  return {c, s, -s, c, 0.0, 0.0};
}

OfficeTransform OfficeTransform::RotateDegrees(double degrees, double centerX, double centerY) {
  Checked("centerX", centerX);
  Checked("centerY", centerY);
  // Moves the centre to the origin, turns, and moves back. For 90 degrees about (10, 0), the point
  // (11, 0) goes to (1, 0), (0, 1) and finally (10, 1).
  return Translate(-centerX, -centerY).Then(RotateDegrees(degrees)).Then(Translate(centerX, centerY));
}

OfficeTransform OfficeTransform::Then(const OfficeTransform& next) const {
  const OfficeTransform& b = next;
  // The product this × next, so this transform acts first. The offset runs through next like a
  // point: Translate(1, 0).Then(Scale(2, 2)) has offsetX 2, the reverse order 1.
  return {m11_ * b.m11_ + m12_ * b.m21_,
          m11_ * b.m12_ + m12_ * b.m22_,
          m21_ * b.m11_ + m22_ * b.m21_,
          m21_ * b.m12_ + m22_ * b.m22_,
          offsetX_ * b.m11_ + offsetY_ * b.m21_ + b.offsetX_,
          offsetX_ * b.m12_ + offsetY_ * b.m22_ + b.offsetY_};
}

OfficeTransform OfficeTransform::Invert() const {
  OfficeTransform inverse;
  if (!TryInvert(inverse)) {
    throw InvalidOperationError("Transform cannot be inverted because its determinant is zero.");
  }
  return inverse;
}

bool OfficeTransform::TryInvert(OfficeTransform& inverse) const {
  const double det = m11_ * m22_ - m21_ * m12_;
  // The threshold is absolute, not relative to the components: Scale(1e-7, 1e-7) has determinant
  // 1e-14 and counts as singular. The output is then overwritten with zeros, not left as it was.
  if (std::fabs(det) < kZeroSnap) {
    inverse = OfficeTransform(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    return false;
  }
  // The offsets undo the translation through the inverted matrix: scales 2 and 4 with offset (6,
  // 8) give determinant 8 and inverse offset (−3, −2). A quotient that overflows throws from the
  // constructor and does not return false.
  inverse = OfficeTransform(SnapToZero(m22_ / det), SnapToZero(-m12_ / det), SnapToZero(-m21_ / det),
                            SnapToZero(m11_ / det), SnapToZero((m21_ * offsetY_ - m22_ * offsetX_) / det),
                            SnapToZero((m12_ * offsetX_ - m11_ * offsetY_) / det));
  return true;
}

OfficePoint OfficeTransform::TransformPoint(OfficePoint point) const noexcept {
  return {point.X * m11_ + point.Y * m21_ + offsetX_, point.X * m12_ + point.Y * m22_ + offsetY_};
}

OfficeTransform::Bounds OfficeTransform::TransformRectangleBounds(double x, double y, double width,
                                                                  double height) const {
  Checked("x", x);
  Checked("y", y);
  Checked("width", width);
  Checked("height", height);
  // An affine map puts the extremes of a rectangle on its corners, so four points suffice. A 2 × 1
  // rectangle at the origin turned by 90 degrees spans x from −1 to 0 and y from 0 to 2.
  const OfficePoint corners[] = {TransformPoint({x, y}), TransformPoint({x + width, y}),
                                 TransformPoint({x + width, y + height}), TransformPoint({x, y + height})};
  Bounds bounds{corners[0].X, corners[0].Y, corners[0].X, corners[0].Y};
  for (const OfficePoint& corner : corners) {
    bounds.minX = math::NanMin(bounds.minX, corner.X);
    bounds.minY = math::NanMin(bounds.minY, corner.Y);
    bounds.maxX = math::NanMax(bounds.maxX, corner.X);
    bounds.maxY = math::NanMax(bounds.maxY, corner.Y);
  }
  return bounds;
}

std::int32_t OfficeTransform::GetHashCode() const noexcept {
  std::int32_t hash = HashDouble(m11_);
  // Folds in the same components that operator== compares; a component added to the hash alone
  // would let equal transforms hash differently.
  for (double component : {m12_, m21_, m22_, offsetX_, offsetY_})
    hash = CombineHash(hash, HashDouble(component));
  return hash;
}

bool operator==(const OfficeTransform& a, const OfficeTransform& b) noexcept {
  return SameDouble(a.m11_, b.m11_) && SameDouble(a.m12_, b.m12_) && SameDouble(a.m21_, b.m21_) &&
         SameDouble(a.m22_, b.m22_) && SameDouble(a.offsetX_, b.offsetX_) &&
         SameDouble(a.offsetY_, b.offsetY_);
}

}  // namespace marlune::core
