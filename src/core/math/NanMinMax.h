#pragma once

#include <cmath>

namespace marlune::core::math {

// Minimum and maximum that let a NaN through: std::min and std::max keep the
// other operand or not depending on the argument order.
inline double NanMin(double a, double b) noexcept {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  return b < a ? b : a;
}

inline double NanMax(double a, double b) noexcept {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  return b > a ? b : a;
}

}  // namespace marlune::core::math
