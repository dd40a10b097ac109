#pragma once

#include <cstdint>

#include "core/office/OfficeValueHash.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::drawing {

// One colour stop of a gradient; the offset is a finite value in [0, 1].
class OfficeGradientStop {
 public:
  OfficeGradientStop(double offset, OfficeColor color);

  double Offset() const noexcept { return offset_; }
  const OfficeColor& Color() const noexcept { return color_; }

  std::int32_t GetHashCode() const noexcept;
  // Offsets equal (NaN equal to NaN) and colours equal.
  friend bool operator==(const OfficeGradientStop& a, const OfficeGradientStop& b) noexcept;

 private:
  double offset_;
  OfficeColor color_;
};

}  // namespace marlune::core::drawing

template <>
struct std::hash<marlune::core::drawing::OfficeGradientStop> : marlune::core::GetHashCodeHasher {};
