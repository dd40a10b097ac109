#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace marlune::core::math {

// An unsigned 128-bit integer in two 64-bit halves. The 32-bit Windows target
// has no __int128, so wide products and quotients are computed here from
// 32-bit limbs and shifts. Signed values are handled as sign and magnitude
// (see Magnitude and ToSigned below).
class UInt128 {
 public:
  constexpr UInt128() = default;
  constexpr UInt128(std::uint64_t high, std::uint64_t low) : high_(high), low_(low) {}

  static UInt128 FromLow(std::uint64_t low) noexcept { return UInt128(0, low); }
  // The exact 128-bit product of two 64-bit values.
  static UInt128 Multiply(std::uint64_t a, std::uint64_t b) noexcept;

  std::uint64_t High() const noexcept { return high_; }
  std::uint64_t Low() const noexcept { return low_; }
  bool Bit(unsigned index) const noexcept;

  // Shifts of 128 bits or more give zero.
  UInt128 ShiftLeft(unsigned shift) const noexcept;
  UInt128 ShiftRight(unsigned shift) const noexcept;
  UInt128 PlusOne() const noexcept;

  struct DivisionResult;
  // Quotient and remainder by a non-zero divisor.
  DivisionResult DivideBy(std::uint64_t divisor) const noexcept;

  friend constexpr auto operator<=>(const UInt128&, const UInt128&) = default;

 private:
  std::uint64_t high_ = 0;  // declared first so that the defaulted order is numeric
  std::uint64_t low_ = 0;
};

struct UInt128::DivisionResult {
  UInt128 quotient;
  std::uint64_t remainder;
};

// |value| as an unsigned number; exact for the most negative value too.
constexpr std::uint64_t Magnitude(std::int64_t value) noexcept {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// −magnitude or +magnitude as a signed 64-bit value; none when it is outside
// [−2^63, 2^63 − 1].
std::optional<std::int64_t> ToSigned(bool negative, UInt128 magnitude) noexcept;

}  // namespace marlune::core::math
