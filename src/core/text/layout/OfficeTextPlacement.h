#pragma once

#include "core/text/layout/OfficeTextAlignment.h"

namespace marlune::core::text {

// Where a line or a block sits in the free space by its alignment. Free
// space is never negative: a line wider than its room starts at the origin.
struct OfficeTextPlacement {
  static double ResolveLineLeft(OfficeTextAlignment alignment, double origin, double availableWidth,
                                double lineWidth) noexcept;
  static double ResolveTop(OfficeTextVerticalAlignment alignment, double origin, double availableHeight,
                           double contentHeight) noexcept;
  // The value when finite and not negative, else 0 (+∞ included).
  static double NormalizeNonNegative(double value) noexcept;
};

}  // namespace marlune::core::text
