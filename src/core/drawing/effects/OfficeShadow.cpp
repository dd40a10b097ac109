/*
 * Checks a shadow's numbers once, in the constructor, which throws ArgumentOutOfRangeError at the
 * first bad one, so that code reading a constructed shadow finds only finite values.
 */
#include "core/drawing/effects/OfficeShadow.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::drawing {

OfficeShadow::OfficeShadow(OfficeColor color, double opacity, double offsetX, double offsetY,
                           double blurRadius)
    : color_(color), opacity_(opacity), offsetX_(offsetX), offsetY_(offsetY), blurRadius_(blurRadius) {
  // NaN passes both range comparisons, so it takes isfinite to reject it.
  if (!std::isfinite(opacity) || opacity < 0 || opacity > 1) {
    throw ArgumentOutOfRangeError("opacity", "Shadow opacity must be a finite number between 0 and 1.");
  }
  if (!std::isfinite(offsetX))
    throw ArgumentOutOfRangeError("offsetX", "Shadow offsets must be finite numbers.");
  if (!std::isfinite(offsetY))
    throw ArgumentOutOfRangeError("offsetY", "Shadow offsets must be finite numbers.");
  if (!std::isfinite(blurRadius) || blurRadius < 0) {
    throw ArgumentOutOfRangeError("blurRadius", "Shadow blur radius must be a finite non-negative number.");
  }
}

}  // namespace marlune::core::drawing
