/*
 * Builds a line marker only from a real kind and finite, positive dimensions, so that geometry
 * code can divide and scale by them without checks.
 */
#include "core/drawing/OfficeLineMarker.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::drawing {

OfficeLineMarker::OfficeLineMarker(OfficeLineMarkerKind kind, double width, double length)
    : kind_(kind), width_(width), length_(length) {
  if (kind == OfficeLineMarkerKind::None) {
    throw ArgumentOutOfRangeError("kind", "Use null instead of a None line marker.");
  }
  // The finiteness test is needed because NaN and positive infinity both pass the comparison.
  if (!std::isfinite(width) || width <= 0) {
    throw ArgumentOutOfRangeError("width", "Line marker dimensions must be finite positive numbers.");
  }
  if (!std::isfinite(length) || length <= 0) {
    throw ArgumentOutOfRangeError("length", "Line marker dimensions must be finite positive numbers.");
  }
}

}  // namespace marlune::core::drawing
