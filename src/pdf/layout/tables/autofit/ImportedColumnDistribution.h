#pragma once

#include <optional>
#include <vector>

namespace marlune::pdf {

// The width rules of tables imported from word-processing documents that
// work on column arrays alone (points, one entry per grid column).

// Percentages that add up to more than the whole: each column takes its
// share of the width, a column whose share falls below its minimum is
// pinned there and the others share the rest, until no new column is pinned.
void DistributeOvercommittedPercentages(std::vector<double>& widths, const std::vector<double>& percentages,
                                        double width, const std::vector<std::optional<double>>& min);

// Shares a budget among the masked columns (the others are left alone) by
// their preferred widths when these fit it, else by what each wants beyond
// its minimum. The sum of the group's widths.
double DistributeImportedPreferenceGroup(std::vector<double>& widths, const std::vector<bool>& mask,
                                         const std::vector<std::optional<double>>& min,
                                         const std::vector<std::optional<double>>& max,
                                         const std::vector<double>& preferred, double budget);

// The columns start to end − 1 that a spanning cell covers, and the width
// it needs less the spacing between them.
struct ImportedSpanRequest {
  int Start = 0;
  int End = 0;
  double Need = 0;
};

// Raises the covered minimums to what the cell needs: within the preferred
// widths in twentieths of a point, beyond them in proportion to minimum plus
// preferred; every covered preferred width is then at least its minimum.
void ApplyImportedAutomaticSpanMinimum(std::vector<double>& minimums, std::vector<double>& preferred,
                                       const ImportedSpanRequest& span);
void GrowImportedAutomaticSpanWithinPreferences(std::vector<double>& minimums,
                                                const std::vector<double>& preferred,
                                                const ImportedSpanRequest& span);
// Scales the covered preferred widths up to the need when they fall short.
void ApplyImportedAutomaticSpanPreference(std::vector<double>& preferred, const ImportedSpanRequest& span);

}  // namespace marlune::pdf
