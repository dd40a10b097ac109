/*
 * Checks OfficeLength, a length held as a signed 64-bit count of EMU, in scaling, unit conversion,
 * text, comparison and hashing. Scaling and the conversions to twips and half-points round ties
 * away from zero. Many rows sit at the ends of the 64-bit range, where a step through double or a
 * negated minimum would give a wrong count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Errors.h"
#include "core/office/OfficeLength.h"

namespace {

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::FormatError;
using marlune::core::OfficeLength;
using marlune::core::OverflowError;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// One scaling row. The overflow test shares the type but never reads expected, so its rows hold 0
// there.
struct ScaleCase {
  std::int64_t emu;
  double scalar;
  std::int64_t expected;
};

TEST(OfficeLength, ScaleRoundsTheExactProductHalfAwayFromZero) {
  // Each product is rounded once, from its exact value: 3 * 0.5 = 1.5 gives 2 and -5 * 0.5 = -2.5
  // gives -3. 2^53 + 1 has no double of its own, so converting the count first would lose the half
  // that decides the result.
  const ScaleCase cases[] = {
      {1, 0.5, 1},          {1, -0.5, -1},
      {3, 0.5, 2},          {-5, 0.5, -3},
      {12'700, 0.1, 1'270},  // 0.1 is slightly above a tenth
      {7, 1.0 / 3.0, 2},    {9'007'199'254'740'993, 0.5, 4'503'599'627'370'497},  // beyond double precision
      {0, 1e300, 0},        {5, -0.0, 0},
      {kMin, 1.0, kMin},  // |count| must not overflow
      {-1, 0x1p63, kMin},   {3, 0x1p61, 3 * (std::int64_t{1} << 61)},
      {1, 5e-324, 0},  // subnormal: the shift passes 128 bits
      {kMax, 5e-324, 0},    {914'400, 8.5, 7'772'400},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(OfficeLength::Scale(OfficeLength(c.emu), c.scalar).Emu(), c.expected)
        << c.emu << " x " << c.scalar;
  }
}

TEST(OfficeLength, ScaleRaisesOverflowOutsideTheRange) {
  // The first row gives 2^63, one past the largest count. kMin times -1.0 reaches the same value,
  // although kMin times 1.0 fits.
  const ScaleCase cases[] = {
      {std::int64_t{1} << 62, 2.0, 0},
      {1, 0x1p64, 0},
      {std::int64_t{1} << 62, 0x1p60, 0},
      {std::int64_t{1} << 62, 0x1p115, 0},  // 2^177: a plain 128-bit shift wraps to 0
      {kMin, -0x1p115, 0},
      {kMin, -1.0, 0},
      {1, 1e300, 0},
      {kMax, 1.5, 0},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_THROW(OfficeLength::Scale(OfficeLength(c.emu), c.scalar), OverflowError)
        << c.emu << " x " << c.scalar;
  }
}

TEST(OfficeLength, ScaleRefusesNonFiniteScalarsFirst) {
  for (double scalar :
       {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    try {
      // A zero count gives 0 for a finite scalar, so this shows that the scalar is checked before
      // any such result.
      OfficeLength::Scale(OfficeLength(0), scalar);
      FAIL() << scalar;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), "scalar");
      EXPECT_STREQ(e.what(), "Length and scalar values must be finite.");
    }
  }
}

TEST(OfficeLength, TwipsAndHalfPointsRoundHalfAwayFromZero) {
  struct Case {
    std::int64_t emu;
    std::int64_t twips;
    std::int64_t halfPoints;
  };
  // A twip is 635 EMU and a half-point 6,350. So 952 / 635 = 1.499 gives 1, 953 / 635 = 1.501
  // gives 2, and 3,175 / 6,350 is a tie that moves away from zero to 1.
  const Case cases[] = {
      {952, 1, 0},
      {953, 2, 0},
      {-318, -1, 0},
      {317, 0, 0},
      {3'175, 5, 1},  // exactly half a half-point
      {-3'175, -5, -1},
      {3'174, 5, 0},
      {kMin, -14'524'995'333'629'568, -1'452'499'533'362'957},
      {kMax, 14'524'995'333'629'568, 1'452'499'533'362'957},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfficeLength(c.emu).ToTwips(), c.twips) << c.emu;
    EXPECT_EQ(OfficeLength(c.emu).ToHalfPoints(), c.halfPoints) << c.emu;
  }
  EXPECT_EQ(OfficeLength(19'050).ToPoints(), 1.5);
}

TEST(OfficeLength, ToStringWritesTheNamedUnit) {
  struct Case {
    std::int64_t emu;
    const char* format;
    const char* expected;
  };
  // Values carry at most four decimals, and the unit name is matched in any case but written in
  // lower case. An empty format and G both mean points. For kMax in inches the fraction is 487,807
  // / 914,400 = 0.53347, which would round to .5335; that stands for 487,832 EMU, past the limit,
  // so .5334 is written.
  const Case cases[] = {
      {0, "", "0pt"},
      {19'050, "", "1.5pt"},
      {19'050, "G", "1.5pt"},
      {19'050, "g", "1.5pt"},
      {19'050, "MM", "0.5292mm"},
      {12'700, "in", "0.0139in"},
      {12'700, "px", "1.3333px"},
      {12'700, "emu", "12700emu"},
      {-5, "EMU", "-5emu"},
      {360'000, "Cm", "1cm"},
      {-1, "pt", "-0.0001pt"},
      {-1, "in", "0in"},  // rounds to zero: no "-0"
      {kMax, "pt", "726249766681478.41pt"},
      {kMin, "pt", "-726249766681478.4101pt"},
      {kMax, "px", "968333022241971.2133px"},
      {kMin, "px", "-968333022241971.2134px"},
      // Rounded to .5335 these would name lengths outside the EMU range.
      {kMax, "in", "10086802315020.5334in"},
      {kMin, "in", "-10086802315020.5334in"},
      {kMin, "emu", "-9223372036854775808emu"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfficeLength(c.emu).ToString(c.format), c.expected) << c.emu << " " << c.format;
  }
  EXPECT_EQ(OfficeLength(19'050).ToString(), "1.5pt");
}

TEST(OfficeLength, ToStringRefusesUnknownUnits) {
  struct Case {
    const char* format;
    const char* message;
  };
  // The unit is lowered but not trimmed, so the leading space in " pt" makes it unknown and stays
  // in the message.
  const Case cases[] = {
      {"ft", "Unknown length unit: ft"},
      {"FT", "Unknown length unit: ft"},  // the unit as lowered
      {"pts", "Unknown length unit: pts"},
      {" pt", "Unknown length unit:  pt"},
  };
  for (const Case& c : cases) {
    try {
      OfficeLength(1).ToString(c.format);
      FAIL() << c.format;
    } catch (const FormatError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(OfficeLength, ComparesAndHashesByCount) {
  EXPECT_LT(OfficeLength(-1), OfficeLength(0));
  EXPECT_GT(OfficeLength(kMin + 1), OfficeLength(kMin));
  EXPECT_EQ(OfficeLength(7), OfficeLength(7));
  EXPECT_EQ(OfficeLength(), OfficeLength(0));
  EXPECT_EQ(OfficeLength(-1).GetHashCode(), 0);
  // The hash is the low 32 bits XOR the high 32 bits: here 5 ^ 256 = 261. For -1 both halves are
  // equal and cancel to 0.
  EXPECT_EQ(OfficeLength((std::int64_t{1} << 40) + 5).GetHashCode(), 261);
  EXPECT_EQ(OfficeLength(kMin).GetHashCode(), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
