#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "core/Errors.h"
#include "core/text/shaping/OfficeTextSpacingAllocator.h"
#include "support/ValueRecordChecks.h"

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
  for (const auto& [compression, expansion, parameter] :
       {std::tuple{-1.0, 0.0, "compressionCapacity"}, std::tuple{0.0, inf, "expansionCapacity"},
        std::tuple{std::nan(""), 0.0, "compressionCapacity"}}) {
    try {
      OfficeTextSpacingResource(0, 0, compression, expansion);
      ADD_FAILURE() << parameter;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), parameter);
    }
  }
  EXPECT_EQ(OfficeTextSpacingResource::ValidateCapacity(0.25, "expansionCapacity"), 0.25);
  EXPECT_THROW(OfficeTextSpacingResource::ValidateCapacity(-0.25, "expansionCapacity"),
               ArgumentOutOfRangeError);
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

TEST(OfficeTextSpacingAllocator, ResourcesAndAllocationsAreValues) {
  using Resource = OfficeTextSpacingResource;
  const Resource resource(1, 4, 0.5, 2);
  test::ExpectEveryMemberCounts<Resource>(resource, {{"OpportunityIndex",
                                                      [](Resource& r) {
                                                        r = {2, 4, 0.5, 2};
                                                      }},
                                                     {"Priority",
                                                      [](Resource& r) {
                                                        r = {1, 0, 0.5, 2};
                                                      }},
                                                     {"CompressionCapacity",
                                                      [](Resource& r) {
                                                        r = {1, 4, 0, 2};
                                                      }},
                                                     {"ExpansionCapacity", [](Resource& r) {
                                                        r = {1, 4, 0.5, 3};
                                                      }}});
  EXPECT_EQ(resource.ToString(),
            "OfficeTextSpacingResource { OpportunityIndex = 1, Priority = 4, CompressionCapacity = 0.5, "
            "ExpansionCapacity = 2 }");

  const auto allocation = OfficeTextSpacingAllocator::Allocate(3, {{0, 0, 0, 1}, {2, 0, 0, 0.5}}, 2);
  test::ExpectEveryMemberCounts<OfficeTextSpacingAllocation>(
      allocation, {{"Amounts", [](auto& a) { a.Amounts[2] = 0.25; }},
                   {"Total", [](auto& a) { a.Total = 1; }},
                   {"Rest", [](auto& a) { a.Rest = 0; }}});
  EXPECT_EQ(allocation.ToString(),
            "OfficeTextSpacingAllocation { Amounts = [1, 0, 0.5], Total = 1.5, Rest = 0.5 }");
}

}  // namespace
}  // namespace marlune::core::text
