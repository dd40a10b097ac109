/*
 * Keeps a countdown of points; the check precedes the subtraction, so a refused charge leaves the
 * balance untouched.
 */
#include "core/drawing/geometry/OfficeStrokePointBudget.h"

#include "core/Errors.h"

namespace marlune::core::drawing {

void OfficeStrokePointBudget::Charge(std::int64_t points) {
  if (points < 0 || points > remaining_)
    throw NotSupportedError("Stroke projection exceeds the point limit.");
  remaining_ -= points;
}

}  // namespace marlune::core::drawing
