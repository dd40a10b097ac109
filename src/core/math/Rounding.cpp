#include "core/math/Rounding.h"

#include <cmath>

namespace marlune::core::math {

namespace {

// Both rules are symmetric about zero, so they work on |value|: for a
// non-negative value, value − floor(value) is exact, which it is not for a
// negative one (−0.5 + 2^−54 would seem to end in exactly one half).
struct SplitMagnitude {
  double whole;
  double fraction;
};

SplitMagnitude Split(double value) noexcept {
  const double magnitude = std::fabs(value);
  const double whole = std::floor(magnitude);
  return {whole, magnitude - whole};
}

}  // namespace

double RoundHalfToEven(double value) noexcept {
  if (!std::isfinite(value)) return value;
  const auto [whole, fraction] = Split(value);
  double rounded = whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) rounded = whole + 1.0;
  return std::copysign(rounded, value);
}

double RoundHalfAwayFromZero(double value) noexcept {
  if (!std::isfinite(value)) return value;
  const auto [whole, fraction] = Split(value);
  return std::copysign(fraction >= 0.5 ? whole + 1.0 : whole, value);
}

std::int64_t DivideRoundHalfAwayFromZero(std::int64_t numerator, std::int64_t denominator) noexcept {
  const std::int64_t quotient = numerator / denominator;
  const std::uint64_t remainder = Magnitude(numerator % denominator);
  const std::uint64_t divisor = static_cast<std::uint64_t>(denominator);
  // remainder >= divisor / 2, without doubling the remainder.
  if (remainder < divisor - remainder) return quotient;
  return numerator < 0 ? quotient - 1 : quotient + 1;
}

UInt128 DivideRoundHalfUp(UInt128 magnitude, std::uint64_t divisor) noexcept {
  const auto [quotient, remainder] = magnitude.DivideBy(divisor);
  return remainder < divisor - remainder ? quotient : quotient.PlusOne();
}

UInt128 ShiftRightRoundHalfUp(UInt128 magnitude, unsigned shift) noexcept {
  if (shift == 0) return magnitude;
  if (shift >= 128) return {};
  const UInt128 quotient = magnitude.ShiftRight(shift);
  // The remainder is at least half of 2^shift exactly when its top bit is set.
  return magnitude.Bit(shift - 1) ? quotient.PlusOne() : quotient;
}

}  // namespace marlune::core::math
