#pragma once

#include <cmath>

namespace marlune::core::math {

// Minimum and maximum by the floating-point rules: a NaN operand gives NaN,
// and between 0 and -0 the minimum is -0 and the maximum +0. std::min and
// std::max keep one operand or the other depending on the argument order.
inline double NanMin(double a, double b) noexcept {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  if (a == b) return std::signbit(a) ? a : b;
  return b < a ? b : a;
}

inline double NanMax(double a, double b) noexcept {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  if (a == b) return std::signbit(a) ? b : a;
  return b > a ? b : a;
}

}  // namespace marlune::core::math
