/*
 * Computes sine, cosine and arctangent by shrinking the argument until a short series is accurate.
 * Sin and Cos share Reduce, which leaves a remainder of about pi/4 at most and a quadrant that
 * selects the kernel and the sign. Atan2 folds its input into the first octant for Atan and then
 * undoes the folding. The order of the arithmetic is part of the result, so rearranging an
 * expression can change the last bits.
 */
#include "core/drawing/geometry/OfficeDeterministicTrig.h"

#include <cmath>
#include <limits>

#include "core/math/Rounding.h"

namespace marlune::core::drawing {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2;
// pi/2 as a head with few significant bits, so that k·head is exact, and the tail.
constexpr double kHalfPiHead = 1.5707963267341256;
constexpr double kHalfPiTail = 6.077100506506192e-11;

struct Reduced {
  int quadrant;
  double r;
};

// Writes x as k quarter turns plus r. For x = 3, k is 2 and r is about -0.1416, so Sin returns
// -SineKernel(r), about 0.1411.
Reduced Reduce(double x) noexcept {
  double k = math::RoundHalfToEven(x / kHalfPi);
  // The quadrant comes from the double itself: k may lie far beyond the
  // 64-bit integer range.
  double m = std::fmod(k, 4.0);
  // fmod keeps the sign of k, so k = -1 gives -1 and must become quadrant 3.
  if (m < 0) m += 4.0;
  // The head goes first: it cancels most of x, and the tail then restores the digits of pi/2 that
  // the head lacks.
  return {static_cast<int>(m), x - k * kHalfPiHead - k * kHalfPiTail};
}

double SineKernel(double r) noexcept {
  double r2 = r * r;
  double a = 0;
  // Nested Taylor series from r^17/17! inwards; the divisors n * (n - 1) multiply up to the
  // factorials, as in 6 * 20 = 5!.
  for (int n = 17; n >= 3; n -= 2) a = (1 - r2 * a) / (n * (n - 1));
  return r - r2 * r * a;
}

double CosineKernel(double r) noexcept {
  double r2 = r * r;
  double s = 0;
  for (int n = 18; n >= 2; n -= 2) s = (1 - r2 * s) / (n * (n - 1));
  return 1 - r2 * s;
}

}  // namespace

double OfficeDeterministicTrig::Sin(double x) noexcept {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0:
      return SineKernel(reduced.r);
    case 1:
      return CosineKernel(reduced.r);
    case 2:
      return -SineKernel(reduced.r);
    default:
      return -CosineKernel(reduced.r);
  }
}

double OfficeDeterministicTrig::Cos(double x) noexcept {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0:
      return CosineKernel(reduced.r);
    case 1:
      return -SineKernel(reduced.r);
    case 2:
      return -CosineKernel(reduced.r);
    default:
      return SineKernel(reduced.r);
  }
}

double OfficeDeterministicTrig::Atan(double x) noexcept {
  constexpr double kTan15 = 0.2679491924311227;
  constexpr double kSqrt3 = 1.7320508075688772;
  double offset = 0;
  // Uses atan(x) = pi/6 + atan((x * sqrt(3) - 1) / (x + sqrt(3))). For x up to 1 the new argument
  // stays within tan 15° in size, where the series converges quickly; x = 1 becomes tan 15°, and
  // 30° + 15° = 45°.
  if (x > kTan15) {
    x = (x * kSqrt3 - 1) / (x + kSqrt3);
    offset = kPi / 6;
  }
  double x2 = x * x;
  double sum = 0;
  // Horner's rule over x − x³/3 + x⁵/5 − … − x³¹/31, from the last term inwards.
  for (int k = 15; k >= 0; --k) {
    double coefficient = 1.0 / (2 * k + 1);
    sum = (k % 2 == 0 ? coefficient : -coefficient) + x2 * sum;
  }
  return x * sum + offset;
}

double OfficeDeterministicTrig::Atan2(double y, double x) noexcept {
  if (std::isnan(y) || std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  // Must precede the division, which would be 0 / 0.
  if (x == 0 && y == 0) return 0;
  double ax = std::fabs(x);
  double ay = std::fabs(y);
  // Dividing the smaller by the larger keeps Atan's argument at 1 or below and avoids dividing by
  // zero.
  double a = ax >= ay ? Atan(ay / ax) : kHalfPi - Atan(ax / ay);
  if (x < 0) a = kPi - a;
  // A y of -0 is not below zero, so with a negative x the result is +pi.
  return y < 0 ? -a : a;
}

}  // namespace marlune::core::drawing
