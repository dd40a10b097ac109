#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

// What a box's text needs and where its paint lies. The paint box is in box
// coordinates (origin at the box's top-left corner, y down); all four are 0
// when nothing paints. Compared, hashed and written member by member, in
// this order (no tolerance; NaN equals NaN).
struct CanvasTextBoxMeasurement {
  double ContentHeight = 0;
  bool TextFits = false;
  double TextInkTop = 0;
  double PaintLeft = 0;
  double PaintTop = 0;
  double PaintWidth = 0;
  double PaintHeight = 0;

  friend bool operator==(const CanvasTextBoxMeasurement& a, const CanvasTextBoxMeasurement& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::CanvasTextBoxMeasurement> : marlune::core::GetHashCodeHasher {};
