#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/office/OfficeValueHash.h"

namespace marlune::pdf {

// Where a painted glyph outline lands: shifted by its offsets, scaled
// horizontally, sheared for synthetic oblique (ink above the baseline leans
// right, as the slanted text matrix draws it) and flipped about the
// baseline. Points come in with y up.
struct GlyphPaintPlacement {
  double X = 0;
  double Baseline = 0;
  double OffsetX = 0;
  double OffsetY = 0;
  double HorizontalScale = 1;
  double Shear = 0;
  bool SyntheticBold = false;

  struct Point {
    double X = 0;
    double Y = 0;
  };

  Point TransformPoint(Point point) const noexcept {
    return {X + (OffsetX + point.X + point.Y * Shear) * HorizontalScale, Baseline + OffsetY - point.Y};
  }

  // Member by member, NaN equal to NaN.
  friend bool operator==(const GlyphPaintPlacement& a, const GlyphPaintPlacement& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "GlyphPaintPlacement { X = 72, Baseline = 700, OffsetX = 0, OffsetY = 0,
  // HorizontalScale = 1, Shear = 0, SyntheticBold = False }".
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::GlyphPaintPlacement>
    : marlune::core::GetHashCodeHasher {};
