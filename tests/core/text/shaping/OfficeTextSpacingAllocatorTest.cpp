#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Errors.h"
#include "core/text/shaping/OfficeTextSpacingAllocator.h"

namespace marlune::core::text {
namespace {

using Resources = std::vector<OfficeTextSpacingResource>;

TEST(OfficeTextSpacingAllocator, LowerPrioritiesAreExhaustedFirstAndSharedByCapacity) {
  // Two word spaces of widths 2 and 4: half their width at priority 0, an
  // equal split of the extra at priority 4.
  const Resources words = {{0, 0, 0, 1}, {0, 4, 0, 1}, {1, 0, 0, 2}, {1, 4, 0, 1}};
  const auto small = OfficeTextSpacingAllocator::Allocate(2, words, 2);
  EXPECT_NEAR(small.Amounts[0], 2.0 / 3, 1e-12);
  EXPECT_NEAR(small.Amounts[1], 4.0 / 3, 1e-12);
  EXPECT_NEAR(small.Total, 2, 1e-12);
  EXPECT_NEAR(small.Rest, 0, 1e-12);

  // Priority 0 is filled, priority 4 takes the rest in proportion.
  const auto large = OfficeTextSpacingAllocator::Allocate(2, words, 4);
  EXPECT_NEAR(large.Amounts[0], 1.5, 1e-12);
  EXPECT_NEAR(large.Amounts[1], 2.5, 1e-12);

  // More than all capacities: each stops at its own limit, the rest stays.
  const auto over = OfficeTextSpacingAllocator::Allocate(2, words, 10);
  EXPECT_NEAR(over.Amounts[0], 2, 1e-12);
  EXPECT_NEAR(over.Amounts[1], 3, 1e-12);
  EXPECT_NEAR(over.Rest, 5, 1e-12);
}

TEST(OfficeTextSpacingAllocator, CompressionUsesCompressionCapacitiesAndKeepsTheSign) {
  const Resources spaces = {{0, 0, 1, 100}, {2, 0, 3, 100}};
  const auto shrink = OfficeTextSpacingAllocator::Allocate(3, spaces, -2);
  EXPECT_NEAR(shrink.Amounts[0], -0.5, 1e-12);
  EXPECT_EQ(shrink.Amounts[1], 0);
  EXPECT_NEAR(shrink.Amounts[2], -1.5, 1e-12);
  EXPECT_NEAR(shrink.Total, -2, 1e-12);
}

TEST(OfficeTextSpacingAllocator, NothingToShare) {
  const Resources one = {{0, 0, 1, 1}};
  const auto zero = OfficeTextSpacingAllocator::Allocate(2, one, 0);
  EXPECT_EQ(zero.Amounts, (std::vector<double>{0, 0}));
  EXPECT_EQ(zero.Rest, 0);
  const auto none = OfficeTextSpacingAllocator::Allocate(2, {{0, 0, 0, 0}}, 3);
  EXPECT_EQ(none.Amounts, (std::vector<double>{0, 0}));
  EXPECT_EQ(none.Total, 0);
  EXPECT_EQ(none.Rest, 3);
}

TEST(OfficeTextSpacingAllocator, RefusesBadArgumentsAndInfiniteTotals) {
  const double inf = std::numeric_limits<double>::infinity();
  const double max = std::numeric_limits<double>::max();
  EXPECT_THROW(OfficeTextSpacingResource(0, 0, -1, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeTextSpacingResource(0, 0, 0, inf), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeTextSpacingAllocator::Allocate(-1, {}, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeTextSpacingAllocator::Allocate(1, {}, std::nan("")), ArgumentOutOfRangeError);
  for (int index : {1, -1}) {
    try {
      OfficeTextSpacingAllocator::Allocate(1, {{index, 0, 0, 1}}, 1);
      ADD_FAILURE() << index;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_STREQ(error.what(), "A spacing opportunity is outside the result.");
      EXPECT_EQ(error.ParamName(), "resources");
    }
  }
  try {
    OfficeTextSpacingAllocator::Allocate(2, {{0, 0, 0, max}, {1, 0, 0, max}}, 1);
    ADD_FAILURE();
  } catch (const OverflowError& error) {
    EXPECT_STREQ(error.what(), "The spacing resource capacity total is not finite.");
  }
}

}  // namespace
}  // namespace marlune::core::text
