#pragma once

#include <cstdint>

#include "core/math/UInt128.h"

namespace marlune::core::math {

// The rounding rules of the library, written out so that they do not depend
// on std::round's rule or on the floating-point rounding mode a host may have
// set. NaN and infinities are returned unchanged.
double RoundHalfToEven(double value) noexcept;
double RoundHalfAwayFromZero(double value) noexcept;

// numerator / denominator rounded to a whole number, halves away from zero;
// the denominator must be positive.
std::int64_t DivideRoundHalfAwayFromZero(std::int64_t numerator, std::int64_t denominator) noexcept;

// Rounding of magnitudes (halves up), which is half away from zero once the
// sign is put back. The divisor must be non-zero; a shift of 128 or more
// gives zero.
UInt128 DivideRoundHalfUp(UInt128 magnitude, std::uint64_t divisor) noexcept;
UInt128 ShiftRightRoundHalfUp(UInt128 magnitude, unsigned shift) noexcept;

}  // namespace marlune::core::math
