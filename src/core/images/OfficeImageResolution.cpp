/*
 * Checks a resolution while it is being built and converts values to dots per inch by the unit
 * stored with it.
 */
#include "core/images/OfficeImageResolution.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::images {
namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

// Runs in the member initialiser list, so a bad value throws before the unit is checked.
double Checked(double value, const char* name) {
  if (!std::isfinite(value) || value <= 0) throw ArgumentOutOfRangeError(name, kOutOfRange);
  return value;
}

}  // namespace

OfficeImageResolution::OfficeImageResolution(double horizontal, double vertical, std::int32_t unit)
    : horizontal_(Checked(horizontal, "horizontal")), vertical_(Checked(vertical, "vertical")), unit_(unit) {
  if (unit < 0 || unit > 3) throw ArgumentOutOfRangeError("unit", kOutOfRange);
}

std::optional<double> OfficeImageResolution::ToDpi(double value) const noexcept {
  switch (unit_) {
    case 1:
      return value;
    case 2:
      // An inch is 2.54 centimetres, so 100 per centimetre becomes 254 per inch.
      return value * 2.54;
    case 3:
      return value * 0.0254;
    default:
      return std::nullopt;
  }
}

}  // namespace marlune::core::images
