/*
 * Finds where a line or block starts from its free space, the room minus the content: centring
 * takes half of it, alignment to the far edge all of it.
 */
#include "core/text/layout/OfficeTextPlacement.h"

#include <algorithm>
#include <cmath>

namespace marlune::core::text {

double OfficeTextPlacement::NormalizeNonNegative(double value) noexcept {
  return value >= 0 && std::isfinite(value) ? value : 0;
}

double OfficeTextPlacement::ResolveLineLeft(OfficeTextAlignment alignment, double origin,
                                            double availableWidth, double lineWidth) noexcept {
  // An infinite or NaN available width counts as 0, so unbounded room gives no free space and the
  // line stays at origin.
  const double free = NormalizeNonNegative(availableWidth) - NormalizeNonNegative(lineWidth);
  switch (alignment) {
    // With 100 available and a line of 60, free is 40: centring moves the line by 20, right
    // alignment by 40.
    case OfficeTextAlignment::Center:
      return origin + std::max(free * 0.5, 0.0);
    case OfficeTextAlignment::Right:
      return origin + std::max(free, 0.0);
    default:
      return origin;
  }
}

double OfficeTextPlacement::ResolveTop(OfficeTextVerticalAlignment alignment, double origin,
                                       double availableHeight, double contentHeight) noexcept {
  const double free = NormalizeNonNegative(availableHeight) - NormalizeNonNegative(contentHeight);
  switch (alignment) {
    case OfficeTextVerticalAlignment::Top:
      return origin;
    case OfficeTextVerticalAlignment::Middle:
      return origin + std::max(free * 0.5, 0.0);
    default:
      return origin + std::max(free, 0.0);
  }
}

}  // namespace marlune::core::text
