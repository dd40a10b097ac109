/*
 * Tests crop fractions in two stages, each edge by itself and then each pair of opposite edges by
 * its sum. The same rule is offered as a noexcept answer for fractions already held and as a
 * throwing factory that names the argument at fault.
 */
#include "core/images/OfficeImageSourceCrop.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::images {
namespace {

bool IsValidFraction(double value) noexcept {
  return std::isfinite(value) && value >= 0 && value < 1;
}

}  // namespace

bool OfficeImageSourceCrop::HasVisibleSourceArea() const noexcept {
  return LeavesVisibleSourceArea(Left, Top, Right, Bottom);
}

bool OfficeImageSourceCrop::LeavesVisibleSourceArea(double left, double top, double right,
                                                    double bottom) noexcept {
  return IsValidFraction(left) && IsValidFraction(top) && IsValidFraction(right) && IsValidFraction(bottom) &&
         left + right < 1 && top + bottom < 1;
}

double OfficeImageSourceCrop::ValidateFraction(const char* name, double value) {
  if (!IsValidFraction(value))
    throw ArgumentOutOfRangeError(name,
                                  "Image source crop fractions must be finite values from 0 to less than 1.");
  return value;
}

OfficeImageSourceCrop OfficeImageSourceCrop::FromStrictFractions(double left, double top, double right,
                                                                 double bottom) {
  ValidateFraction("left", left);
  ValidateFraction("top", top);
  ValidateFraction("right", right);
  ValidateFraction("bottom", bottom);
  // Each fraction has passed by itself here, so only a sum can fail: 0.5 and 0.5 are valid singly
  // but leave no width. When both sums are too large, "left" is the one reported.
  if (!LeavesVisibleSourceArea(left, top, right, bottom)) {
    if (left + right >= 1)
      throw ArgumentOutOfRangeError(
          "left", "Image source crop left and right fractions must leave a visible source width.");
    throw ArgumentOutOfRangeError(
        "top", "Image source crop top and bottom fractions must leave a visible source height.");
  }
  return {left, top, right, bottom};
}

}  // namespace marlune::core::images
