#pragma once

#include <cstdint>

#include "core/office/OfficePoint.h"

namespace marlune::core {

// A two-dimensional affine transform in the row-vector convention: (x, y)
// maps to (x·m11 + y·m21 + offsetX, x·m12 + y·m22 + offsetY). Every component
// is finite; a.Then(b) applies a first, then b.
class OfficeTransform {
 public:
  struct Bounds {
    double minX;
    double minY;
    double maxX;
    double maxY;
  };

  // The identity.
  constexpr OfficeTransform() = default;
  // Checks the components in order; a NaN or infinite one is an
  // ArgumentOutOfRangeError named after it ("m11" ... "offsetY").
  OfficeTransform(double m11, double m12, double m21, double m22, double offsetX, double offsetY);

  static OfficeTransform Identity() noexcept { return {}; }
  static OfficeTransform Translate(double x, double y);
  static OfficeTransform Scale(double scaleX, double scaleY);
  // Positive angles turn clockwise on a page whose y axis points down.
  static OfficeTransform RotateDegrees(double degrees);
  static OfficeTransform RotateDegrees(double degrees, double centerX, double centerY);

  double m11() const noexcept { return m11_; }
  double m12() const noexcept { return m12_; }
  double m21() const noexcept { return m21_; }
  double m22() const noexcept { return m22_; }
  double offsetX() const noexcept { return offsetX_; }
  double offsetY() const noexcept { return offsetY_; }

  OfficeTransform Then(const OfficeTransform& next) const;
  // An InvalidOperationError when the determinant's magnitude is below 1e-12.
  OfficeTransform Invert() const;
  // False with an all-zero transform (not the identity) when not invertible.
  bool TryInvert(OfficeTransform& inverse) const;

  OfficePoint TransformPoint(OfficePoint point) const noexcept;
  // The box around the four transformed corners; the inputs must be finite
  // (sizes may be zero or negative). A NaN that arises is kept in the box.
  Bounds TransformRectangleBounds(double x, double y, double width, double height) const;

  std::int32_t GetHashCode() const noexcept;

  friend bool operator==(const OfficeTransform& a, const OfficeTransform& b) noexcept;

 private:
  double m11_ = 1.0;
  double m12_ = 0.0;
  double m21_ = 0.0;
  double m22_ = 1.0;
  double offsetX_ = 0.0;
  double offsetY_ = 0.0;
};

}  // namespace marlune::core

template <>
struct std::hash<marlune::core::OfficeTransform> : marlune::core::GetHashCodeHasher {};
