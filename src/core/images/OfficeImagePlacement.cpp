/*
 * Computes where a picture lands in a target box, checking the numbers on the way in and again on
 * the way out. Fit passes its arguments through the guards, takes one scale from the two side
 * ratios unless it stretches, and centres the result. The guards hand back the value they were
 * given, and nothing here keeps state.
 */
#include "core/images/OfficeImagePlacement.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"

namespace marlune::core::images::OfficeImagePlacement {

double EnsureFinite(double value, const std::string& name) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, "Value must be finite.");
  return value;
}

double EnsurePositive(double value, const std::string& name) {
  // The finite test is needed beside the comparison: NaN <= 0 is false, so the comparison alone
  // would let NaN pass.
  if (!std::isfinite(value) || value <= 0)
    throw ArgumentOutOfRangeError(name, "Value must be positive and finite.");
  return value;
}

OfficeImageFit EnsureValidFit(OfficeImageFit fit, const std::string& name) {
  // A cast can put any 32-bit number into this enum, so the number itself is tested.
  const auto value = static_cast<std::int32_t>(fit);
  if (value < 0 || value > 2) throw ArgumentOutOfRangeError(name, "Unsupported image fit mode.");
  return fit;
}

OfficeImageRectangle Fit(double sourceWidth, double sourceHeight, double targetX, double targetY,
                         double targetWidth, double targetHeight, OfficeImageFit fit) {
  EnsureFinite(targetX, "targetX");
  EnsureFinite(targetY, "targetY");
  EnsurePositive(targetWidth, "targetWidth");
  EnsurePositive(targetHeight, "targetHeight");
  EnsureValidFit(fit);
  // Returns before the source size is checked, so a source of 0 by 0 is accepted in this mode
  // only.
  if (fit == OfficeImageFit::Stretch) return {targetX, targetY, targetWidth, targetHeight};
  EnsurePositive(sourceWidth, "sourceWidth");
  EnsurePositive(sourceHeight, "sourceHeight");
  const double horizontal = targetWidth / sourceWidth;
  const double vertical = targetHeight / sourceHeight;
  // A 200 x 100 source in a 100 x 100 box has ratios 0.5 and 1. Contain takes 0.5 and gives 100 x
  // 50, moved down by 25; Cover takes 1 and gives 200 x 100, moved left by 50.
  const double scale =
      fit == OfficeImageFit::Contain ? std::min(horizontal, vertical) : std::max(horizontal, vertical);
  OfficeImageRectangle result;
  result.Width = sourceWidth * scale;
  result.Height = sourceHeight * scale;
  result.X = targetX + (targetWidth - result.Width) * 0.5;
  result.Y = targetY + (targetHeight - result.Height) * 0.5;
  // Finite input can still overflow to infinity or underflow to 0 in the steps above, so the
  // result is checked as well.
  EnsureFinite(result.X, "x");
  EnsureFinite(result.Y, "y");
  EnsurePositive(result.Width, "width");
  EnsurePositive(result.Height, "height");
  return result;
}

}  // namespace marlune::core::images::OfficeImagePlacement
