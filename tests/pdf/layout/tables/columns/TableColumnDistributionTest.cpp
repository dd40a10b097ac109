#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/tables/columns/TableColumnDistribution.h"

using namespace marlune::pdf;

namespace {

TableColumnWork FixedColumns(const std::vector<double>& widths,
                             const std::vector<std::optional<double>>& minimums = {}) {
  TableColumnWork work(static_cast<int>(widths.size()));
  for (std::size_t i = 0; i < widths.size(); ++i) {
    work.Widths[i] = widths[i];
    work.Fixed[i] = true;
    if (i < minimums.size()) work.Min[i] = minimums[i];
  }
  return work;
}

// Columns whose minimums catch exactly one more column in every pass: the
// heaviest column first, each minimum 10 % above the share it gets in its pass.
std::vector<std::optional<double>> OneFreezePerPassMinimums(const std::vector<double>& weights,
                                                            double width) {
  std::vector<std::optional<double>> minimums(weights.size());
  for (std::size_t k = 0; k < weights.size(); ++k) {
    double total = 0;
    for (std::size_t i = weights.size(); i-- > k;) total += weights[i];
    minimums[k] = 1.1 * weights[k] / total * width;
    width -= *minimums[k];  // exact: each minimum takes over half of what is left
  }
  return minimums;
}

std::vector<double> GeometricWeights(int count) {
  std::vector<double> weights(count);
  for (int k = 0; k < count; ++k) weights[k] = std::pow(4.0, count - 1 - k);
  return weights;
}

}  // namespace

TEST(TableColumnDistribution, FitsFixedColumnsIntoTheAvailableWidth) {
  // 0.001 pt too wide is within tolerance.
  auto work = FixedColumns({100, 100.001});
  EXPECT_DOUBLE_EQ(FitFixedTableColumnsToAvailableWidth(work, 200.001, 200, false), 200.001);
  EXPECT_DOUBLE_EQ(work.Widths[1], 100.001);
  // Shrinking above the minimums without minimums: one factor for all.
  work = FixedColumns({100, 300});
  EXPECT_DOUBLE_EQ(FitFixedTableColumnsToAvailableWidth(work, 400, 200, true), 200);
  EXPECT_DOUBLE_EQ(work.Widths[0], 50);
  EXPECT_DOUBLE_EQ(work.Widths[1], 150);
  // A minimum above the proportional share pins its column; the rest shrinks further.
  work = FixedColumns({100, 100, 200}, {90});
  EXPECT_DOUBLE_EQ(FitFixedTableColumnsToAvailableWidth(work, 400, 200, false), 200);
  EXPECT_DOUBLE_EQ(work.Widths[0], 90);
  EXPECT_NEAR(work.Widths[1], 110.0 / 3, 1e-9);
  EXPECT_NEAR(work.Widths[2], 220.0 / 3, 1e-9);
  work = FixedColumns({150, 150}, {120, 120});
  try {
    FitFixedTableColumnsToAvailableWidth(work, 300, 200, false);
    FAIL();
  } catch (const marlune::core::ArgumentError& error) {
    EXPECT_STREQ(error.what(),
                 "Table fixed column widths cannot fit inside the available table width after applying "
                 "minimum widths.");
  }
  // Widening pins a column at its maximum.
  work = FixedColumns({100, 100});
  work.Max[0] = 110;
  EXPECT_DOUBLE_EQ(ExpandFixedTableColumnsToAvailableWidth(work, 200, 300), 300);
  EXPECT_DOUBLE_EQ(work.Widths[0], 110);
  EXPECT_DOUBLE_EQ(work.Widths[1], 190);
}

TEST(TableColumnDistribution, SharesTheRemainingWidthByWeightWithinTheBounds) {
  std::vector<double> widths(3);
  const std::vector<bool> fixed(3, false);
  const std::vector<std::optional<double>> none(3);
  // A minimum above its share is frozen in the first pass; the others share the rest by weight.
  DistributeFlexibleColumns(widths, {1, 1, 2}, fixed, {80, std::nullopt, std::nullopt}, none, 200);
  EXPECT_DOUBLE_EQ(widths[0], 80);
  EXPECT_DOUBLE_EQ(widths[1], 40);
  EXPECT_DOUBLE_EQ(widths[2], 80);
  // Minimums above the width: every column the same fraction of its minimum.
  DistributeFlexibleColumns(widths, {1, 1, 1}, fixed, {100, 100, 200}, none, 200);
  EXPECT_DOUBLE_EQ(widths[0], 50);
  EXPECT_DOUBLE_EQ(widths[2], 100);
  DistributeFlexibleColumns(widths, {1, 1, 1}, fixed, {100, 100, 200}, none, 0);
  EXPECT_DOUBLE_EQ(widths[2], 0);
  // A maximum below its share.
  DistributeFlexibleColumns(widths, {1, 1, 1}, fixed, none, {30, std::nullopt, std::nullopt}, 300);
  EXPECT_DOUBLE_EQ(widths[0], 30);
  EXPECT_DOUBLE_EQ(widths[1], 135);
}

TEST(TableColumnDistribution, StopsAfterTheConstraintPassBudget) {
  for (const int count : {128, 129}) {
    const std::vector<double> weights = GeometricWeights(count);
    std::vector<double> widths(count);
    const auto minimums = OneFreezePerPassMinimums(weights, 1000);
    const std::vector<std::optional<double>> none(count);
    const auto distribute = [&] {
      DistributeFlexibleColumns(widths, weights, std::vector<bool>(count, false), minimums, none, 1000);
    };
    if (count == 128) {
      // The last column is frozen in pass 128.
      distribute();
      EXPECT_DOUBLE_EQ(widths[127], *minimums[127]);
    } else {
      try {
        distribute();
        FAIL();
      } catch (const marlune::core::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Table column width allocation exceeded the constraint-pass budget.");
      }
    }
  }
}
