/*
 * Runs one table of doubles through both rounding functions, first in the default floating-point
 * mode and then in the three other modes, where the answers must stay the same.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/math/Rounding.h"

namespace {

using marlune::core::math::RoundHalfAwayFromZero;
using marlune::core::math::RoundHalfToEven;

struct Case {
  double value;
  double halfToEven;
  double halfAwayFromZero;
};

const Case kCases[] = {
    {0.5, 0.0, 1.0},
    {1.5, 2.0, 2.0},
    {2.5, 2.0, 3.0},
    {126.5, 126.0, 127.0},
    {127.5, 128.0, 128.0},
    {-0.5, -0.0, -1.0},
    {-2.5, -2.0, -3.0},
    {2.4999999999999996, 2.0, 2.0},
    {0.49999999999999994, 0.0, 0.0},  // floor(x + 0.5) would give 1
    {-0.49999999999999994, -0.0, -0.0},
    {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},  // 2^52 + 1
    {1e300, 1e300, 1e300},
    {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
     std::numeric_limits<double>::infinity()},
};

// Shared by both tests. EXPECT_EQ compares with ==, so -0.0 in the table also matches 0.0.
void ExpectCases() {
  for (const Case& c : kCases) {
    EXPECT_EQ(RoundHalfToEven(c.value), c.halfToEven) << c.value;
    EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.halfAwayFromZero) << c.value;
  }
}

TEST(Rounding, TiesGoToEvenOrAwayFromZero) {
  ExpectCases();
  // NaN never equals itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(RoundHalfToEven(std::nan(""))));
  EXPECT_TRUE(std::isnan(RoundHalfAwayFromZero(std::nan(""))));
}

TEST(Rounding, IgnoresTheFloatingPointRoundingMode) {
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    ExpectCases();
  }
  // The mode belongs to the thread and would otherwise carry over into later tests.
  std::fesetround(saved);
}

}  // namespace
