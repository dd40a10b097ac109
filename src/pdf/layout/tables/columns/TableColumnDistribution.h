#pragma once

#include <optional>
#include <vector>

#include "pdf/layout/tables/autofit/AutoFitTextProfile.h"

namespace marlune::pdf {

// The working arrays of one column resolution, one entry per grid column
// (points). Fixed columns keep their width; the others are flexible.
struct TableColumnWork {
  explicit TableColumnWork(int columnCount);

  std::vector<double> Widths;
  std::vector<double> Weights;
  std::vector<bool> Fixed;
  std::vector<std::optional<double>> Min;
  std::vector<std::optional<double>> Max;

  int Count() const noexcept { return static_cast<int>(Widths.size()); }
};

// Fits fixed columns wider than the available width into it and returns the
// new total of the fixed columns. With shrinkAboveMinimums and only fixed
// columns each gives up width in proportion to its excess over its minimum;
// otherwise all shrink by one factor, a column that would fall below its
// minimum is pinned there and the others shrink further. ArgumentError when
// the minimums alone do not fit.
double FitFixedTableColumnsToAvailableWidth(TableColumnWork& work, double fixedTotal, double available,
                                            bool shrinkAboveMinimums);
// Widens fixed columns to the available width by one factor, pinning those
// that would pass their maximum; returns the new total of the fixed columns.
double ExpandFixedTableColumnsToAvailableWidth(TableColumnWork& work, double fixedTotal, double available);

// Shares the remaining width among the flexible columns by weight within
// their minimums and maximums: each pass freezes the columns whose share falls
// below their minimum (or, when none does, above their maximum) and shares
// again. InvalidOperationError after 128 passes.
void DistributeFlexibleColumns(std::vector<double>& widths, const std::vector<double>& weights,
                               const std::vector<bool>& fixed, const std::vector<std::optional<double>>& min,
                               const std::vector<std::optional<double>>& max, double remaining);

inline constexpr int kMaxColumnDistributionPasses = 128;

// The weight of a measured flexible column that does not get its preferred
// width: what it wants beyond its minimum, with at least a share of its
// preferred width that favours path-like text.
double ResolveAutoFitFlexibleWeight(double preferred, double minimum,
                                    const AutoFitColumnProfile& profile) noexcept;

}  // namespace marlune::pdf
