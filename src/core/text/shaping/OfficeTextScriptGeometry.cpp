/*
 * Turns a nesting level into a font size and a baseline shift in closed form, after rejecting
 * arguments that are not finite or out of range.
 */
#include "core/text/shaping/OfficeTextScriptGeometry.h"

#include <cmath>
#include <cstdlib>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";
constexpr double kLevelScale = 0.65;

}  // namespace

OfficeTextScriptGeometry::Result OfficeTextScriptGeometry::Resolve(double sourceFontSize, int baselineLevel,
                                                                   double superscriptOffsetFactor,
                                                                   double subscriptOffsetFactor) {
  if (!std::isfinite(sourceFontSize) || sourceFontSize <= 0) {
    throw ArgumentOutOfRangeError("sourceFontSize", kOutOfRange);
  }
  if (baselineLevel < -32 || baselineLevel > 32) throw ArgumentOutOfRangeError("baselineLevel", kOutOfRange);
  if (!std::isfinite(superscriptOffsetFactor) || superscriptOffsetFactor < 0) {
    throw ArgumentOutOfRangeError("superscriptOffsetFactor", kOutOfRange);
  }
  if (!std::isfinite(subscriptOffsetFactor) || subscriptOffsetFactor < 0) {
    throw ArgumentOutOfRangeError("subscriptOffsetFactor", kOutOfRange);
  }
  if (baselineLevel == 0) return {sourceFontSize, 0.0};

  const double scale = std::pow(kLevelScale, std::abs(baselineLevel));
  const double factor = baselineLevel > 0 ? -superscriptOffsetFactor : subscriptOffsetFactor;
  // The shifts of the levels form a geometric series, and (1 - scale) / 0.35 is its sum, where
  // 0.35 is 1 - kLevelScale; the two must change together. Size 10, level 2 and factor 0.4 give
  // scale 0.4225 and offset -10 × 1.65 × 0.4 = -6.6, which is -4 and then -2.6.
  return {sourceFontSize * scale, sourceFontSize * (1 - scale) / 0.35 * factor};
}

}  // namespace marlune::core::text
