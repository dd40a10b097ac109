/*
 * Carries out 128-bit arithmetic on two 64-bit halves, with products built from 32-bit limbs and
 * quotients from shifts and subtractions. Each operation returns a new value and leaves its
 * operands alone. ToSigned is the way back to a signed 64-bit result, and the place where range is
 * checked.
 */
#include "core/math/UInt128.h"

#include <limits>

namespace marlune::core::math {

UInt128 UInt128::Multiply(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
  const std::uint64_t a0 = a & kLow32;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & kLow32;
  const std::uint64_t b1 = b >> 32;
  // Schoolbook multiplication: p00 counts units, p01 and p10 count 2^32 and p11 counts 2^64. Each
  // product of two 32-bit limbs fits in 64 bits.
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t p11 = a1 * b1;
  // At most 3 × (2^32 − 1): no carry is lost.
  const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
  const std::uint64_t low = (middle << 32) | (p00 & kLow32);
  const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  return UInt128(high, low);
}

bool UInt128::Bit(unsigned index) const noexcept {
  if (index >= 128) return false;
  return index >= 64 ? ((high_ >> (index - 64)) & 1u) != 0 : ((low_ >> index) & 1u) != 0;
}

UInt128 UInt128::ShiftLeft(unsigned shift) const noexcept {
  // Handled apart because the last line would otherwise shift a 64-bit half by 64, which is
  // undefined.
  if (shift == 0) return *this;
  if (shift >= 128) return {};
  if (shift >= 64) return UInt128(low_ << (shift - 64), 0);
  return UInt128((high_ << shift) | (low_ >> (64 - shift)), low_ << shift);
}

UInt128 UInt128::ShiftRight(unsigned shift) const noexcept {
  if (shift == 0) return *this;
  if (shift >= 128) return {};
  if (shift >= 64) return UInt128(0, high_ >> (shift - 64));
  return UInt128(high_ >> shift, (low_ >> shift) | (high_ << (64 - shift)));
}

UInt128 UInt128::PlusOne() const noexcept {
  // The low half wraps to 0 exactly when a carry is due; the largest 128-bit value wraps to zero.
  const std::uint64_t low = low_ + 1;
  return UInt128(low == 0 ? high_ + 1 : high_, low);
}

UInt128::DivisionResult UInt128::DivideBy(std::uint64_t divisor) const noexcept {
  // Restoring long division, one bit at a time. The running remainder stays
  // below the divisor, but shifting it may carry out of 64 bits: that carry
  // means it is certainly at least the divisor.
  UInt128 quotient;
  std::uint64_t remainder = 0;
  for (int index = 127; index >= 0; --index) {
    const bool carry = (remainder >> 63) != 0;
    remainder = (remainder << 1) | (Bit(static_cast<unsigned>(index)) ? 1u : 0u);
    quotient = quotient.ShiftLeft(1);
    if (carry || remainder >= divisor) {
      // After a carry the subtraction wraps modulo 2^64 and still gives the true remainder, which
      // is below the divisor. For 7 / 2 the last three bits leave remainder 1 each time and build
      // the quotient 0, 1, 3.
      remainder -= divisor;
      quotient.low_ |= 1u;
    }
  }
  return {quotient, remainder};
}

std::optional<std::int64_t> ToSigned(bool negative, UInt128 magnitude) noexcept {
  constexpr std::uint64_t kMaxPositive = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (magnitude.High() != 0) return std::nullopt;
  const std::uint64_t low = magnitude.Low();
  if (!negative) {
    if (low > kMaxPositive) return std::nullopt;
    return static_cast<std::int64_t>(low);
  }
  if (low > kMaxPositive + 1) return std::nullopt;
  // 2^63 has no positive signed counterpart to negate, so the minimum is returned directly.
  if (low == kMaxPositive + 1) return std::numeric_limits<std::int64_t>::min();
  return -static_cast<std::int64_t>(low);
}

}  // namespace marlune::core::math
