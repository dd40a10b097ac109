/*
 * Checks the 128-bit arithmetic used for exact products, quotients and rounding. A UInt128 is
 * built from its high word, then its low word, so UInt128(2, 0) is 2^65. Signed values pass
 * through it as a sign and a magnitude: Magnitude takes the sign off and ToSigned puts it back if
 * the result fits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/math/Rounding.h"
#include "core/math/UInt128.h"

namespace {

using marlune::core::math::DivideRoundHalfUp;
using marlune::core::math::Magnitude;
using marlune::core::math::ShiftRightRoundHalfUp;
using marlune::core::math::ToSigned;
using marlune::core::math::UInt128;

constexpr std::uint64_t kAllOnes = std::numeric_limits<std::uint64_t>::max();

TEST(UInt128, MultipliesWithoutLosingCarries) {
  // (2^64 - 1)^2 is 2^128 - 2^65 + 1, which gives the high word 2^64 - 2 and the low word 1.
  EXPECT_EQ(UInt128::Multiply(kAllOnes, kAllOnes), UInt128(kAllOnes - 1, 1));
  EXPECT_EQ(UInt128::Multiply(std::uint64_t{1} << 63, 4), UInt128(2, 0));
  EXPECT_EQ(UInt128::Multiply(0xFFFFFFFFu, 0xFFFFFFFFu), UInt128(0, 0xFFFFFFFE00000001u));
  EXPECT_EQ(UInt128::Multiply(kAllOnes, 0), UInt128());
}

TEST(UInt128, DividesByA64BitDivisor) {
  // 5 * 2^64 is 10 * 2^63, so the quotient is 2^63 and the 7 is left over.
  const auto wide = UInt128(5, 7).DivideBy(10);
  EXPECT_EQ(wide.quotient, UInt128(0, std::uint64_t{1} << 63));
  EXPECT_EQ(wide.remainder, 7u);

  const auto big = UInt128(std::uint64_t{1} << 63, 3).DivideBy(3);  // quotient beyond 64 bits
  EXPECT_EQ(big.quotient, UInt128(0x2AAAAAAAAAAAAAAAu, 0xAAAAAAAAAAAAAAABu));
  EXPECT_EQ(big.remainder, 2u);

  const auto full =
      UInt128::Multiply(kAllOnes, kAllOnes).DivideBy(kAllOnes);  // remainder carries past bit 63
  EXPECT_EQ(full.quotient, UInt128(0, kAllOnes));
  EXPECT_EQ(full.remainder, 0u);
}

TEST(UInt128, RoundsMagnitudesHalfUp) {
  EXPECT_EQ(DivideRoundHalfUp(UInt128(0, 25), 10), UInt128(0, 3));
  EXPECT_EQ(DivideRoundHalfUp(UInt128(0, 24), 10), UInt128(0, 2));
  // The remainder 1 is far below half the divisor, so the quotient 1 stands.
  EXPECT_EQ(DivideRoundHalfUp(UInt128(0, kAllOnes), kAllOnes - 1), UInt128(0, 1));
  EXPECT_EQ(ShiftRightRoundHalfUp(UInt128(0, 6), 2), UInt128(0, 2));   // 1.5
  EXPECT_EQ(ShiftRightRoundHalfUp(UInt128(0, 5), 2), UInt128(0, 1));   // 1.25
  EXPECT_EQ(ShiftRightRoundHalfUp(UInt128(1, 0), 65), UInt128(0, 1));  // exactly one half
  EXPECT_EQ(ShiftRightRoundHalfUp(UInt128(kAllOnes, kAllOnes), 128), UInt128());
}

TEST(UInt128, ConvertsSignAndMagnitudeWithinTheSignedRange) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(Magnitude(kMin), std::uint64_t{1} << 63);
  // The negative side reaches one further than the positive: 2^63 fits only with the minus sign.
  // Beyond the range ToSigned gives a result that tests false, as the last three lines expect.
  EXPECT_EQ(ToSigned(true, UInt128(0, std::uint64_t{1} << 63)), kMin);
  EXPECT_EQ(ToSigned(false, UInt128(0, static_cast<std::uint64_t>(kMax))), kMax);
  EXPECT_EQ(ToSigned(true, UInt128(0, 5)), -5);
  EXPECT_FALSE(ToSigned(false, UInt128(0, std::uint64_t{1} << 63)));
  EXPECT_FALSE(ToSigned(true, UInt128(0, (std::uint64_t{1} << 63) + 1)));
  EXPECT_FALSE(ToSigned(false, UInt128(1, 0)));
}

}  // namespace
