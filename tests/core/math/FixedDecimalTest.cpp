/*
 * Checks that FormatFixedDecimal writes a sign and an integer scaled by a power of ten as plain
 * decimal text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/math/FixedDecimal.h"

namespace {

using marlune::core::math::FormatFixedDecimal;

TEST(FixedDecimal, WritesAtLeastOneDigitAndNoTrailingZeros) {
  struct Case {
    bool negative;
    std::uint64_t scaled;
    int digits;
    const char* expected;
  };
  // The value is scaled / 10^digits: 15'000 with 4 digits is 1.5. With 18 digits, 5 needs
  // seventeen zeros after the point.
  const Case cases[] = {
      {false, 15'000, 4, "1.5"},
      {false, 10'000, 4, "1"},
      {false, 1'234, 4, "0.1234"},
      {false, 1, 4, "0.0001"},
      {true, 1, 4, "-0.0001"},
      {true, 0, 4, "0"},  // never "-0"
      {false, 123, 0, "123"},
      {false, 5, 18, "0.000000000000000005"},
      {false, std::numeric_limits<std::uint64_t>::max(), 4, "1844674407370955.1615"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixedDecimal(c.negative, c.scaled, c.digits), c.expected);
}

}  // namespace
