/*
 * Shares a width among table columns and raises column figures until a spanning cell fits. Two of
 * the functions write widths, from percentages or from preferred widths held between limits; the
 * others adjust minimum and preferred vectors in place. A span's minimum need is met within the
 * preferred widths where they suffice, in whole twentieths of a point, and beyond them otherwise.
 * Vectors are matched by column index, and a span runs from Start up to but not including End.
 */
#include "pdf/layout/tables/autofit/ImportedColumnDistribution.h"

#include <algorithm>
#include <cmath>

#include "core/math/Rounding.h"
#include "pdf/layout/tables/columns/TableColumnDistribution.h"

namespace marlune::pdf {

namespace {

constexpr double kFitTolerance = 0.001;

// Whole counts let the span growth use floor and unit steps. A tie goes to the even count, so
// 0.125 points, or 2.5, becomes 2.
double Twentieths(double points) noexcept {
  return core::math::RoundHalfToEven(points * 20);
}

}  // namespace

void DistributeOvercommittedPercentages(std::vector<double>& widths, const std::vector<double>& percentages,
                                        double width, const std::vector<std::optional<double>>& min) {
  const std::size_t n = widths.size();
  std::vector<bool> pinned(n, false);
  // A column that falls below its minimum is pinned there for good and the others share again what
  // is left. With width 100, percentages 50, 50 and 100 and a minimum of 40 on the first, the
  // passes give 25, 25, 50 and then 40, 20, 40. Each repeat follows a new pin, so the loop ends.
  for (bool pinnedNew = true; pinnedNew;) {
    pinnedNew = false;
    double pinnedSum = 0;
    double percentageSum = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (pinned[i]) {
        pinnedSum += min[i].value_or(0);
      } else {
        percentageSum += percentages[i];
      }
    }
    // When the pinned minimums use up the width, the other columns get 0.
    const double free = std::max(0.0, width - pinnedSum);
    for (std::size_t i = 0; i < n; ++i) {
      if (pinned[i]) {
        widths[i] = min[i].value_or(0);
        continue;
      }
      widths[i] = percentageSum == 0 ? 0 : percentages[i] * free / percentageSum;
      if (min[i] && widths[i] < *min[i]) {
        pinned[i] = true;
        pinnedNew = true;
      }
    }
  }
}

double DistributeImportedPreferenceGroup(std::vector<double>& widths, const std::vector<bool>& mask,
                                         const std::vector<std::optional<double>>& min,
                                         const std::vector<std::optional<double>>& max,
                                         const std::vector<double>& preferred, double budget) {
  const std::size_t n = widths.size();
  std::vector<bool> outside(n);
  double preferredSum = 0;
  double minimumSum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    outside[i] = !mask[i];
    if (!mask[i]) continue;
    preferredSum += preferred[i];
    minimumSum += min[i].value_or(0);
  }
  if (preferredSum <= budget + kFitTolerance) {
    DistributeFlexibleColumns(widths, preferred, outside, min, max, budget);
  } else {
    // Each column keeps its minimum and shares the rest by what it wants beyond it.
    std::vector<double> shares(n, 0);
    std::vector<double> wants(n, 0);
    std::vector<std::optional<double>> rooms(n);
    for (std::size_t i = 0; i < n; ++i) {
      if (!mask[i]) continue;
      // Wants and rooms are counted from the minimum, which is added back afterwards. A budget of
      // 100, minimums 20 and 40 and preferred widths 80 and 60 give wants of 60 and 20, with 40 to
      // share.
      wants[i] = std::max(0.0, preferred[i] - min[i].value_or(0));
      if (max[i]) rooms[i] = *max[i] - min[i].value_or(0);
    }
    DistributeFlexibleColumns(shares, wants, outside, std::vector<std::optional<double>>(n), rooms,
                              std::max(0.0, budget - minimumSum));
    for (std::size_t i = 0; i < n; ++i) {
      if (mask[i]) widths[i] = min[i].value_or(0) + shares[i];
    }
  }
  // The sum is taken from the widths because the minimums alone may exceed the budget.
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (mask[i]) sum += widths[i];
  }
  return sum;
}

void GrowImportedAutomaticSpanWithinPreferences(std::vector<double>& minimums,
                                                const std::vector<double>& preferred,
                                                const ImportedSpanRequest& span) {
  const int count = span.End - span.Start;
  if (count <= 0) return;
  std::vector<double> m(count);
  std::vector<double> p(count);
  double mSum = 0;
  double pSum = 0;
  for (int k = 0; k < count; ++k) {
    m[k] = Twentieths(minimums[span.Start + k]);
    // Raising the preferred width to the minimum keeps the column's room from being negative.
    p[k] = std::max(Twentieths(preferred[span.Start + k]), m[k]);
    mSum += m[k];
    pSum += p[k];
  }
  // Growth stops at the preferred widths even when the span needs more.
  const double extra = std::min(pSum, Twentieths(span.Need)) - mSum;
  if (extra <= 0) return;
  // Shares in proportion to minimum plus preferred; a column whose share
  // exceeds its room is capped at it and the free shares make up the rest.
  std::vector<double> share(count);
  std::vector<bool> capped(count, false);
  double cappedShares = 0;
  double freeShares = 0;
  for (int k = 0; k < count; ++k) {
    share[k] = (m[k] + p[k]) / (mSum + pSum);
    const double room = p[k] - m[k];
    if (share[k] * extra > room) {
      share[k] = room / extra;
      capped[k] = true;
      cappedShares += share[k];
    } else {
      freeShares += share[k];
    }
  }
  if (freeShares > 0) {
    // Makes the capped and free shares add up to 1 again.
    const double scale = (1 - cappedShares) / freeShares;
    for (int k = 0; k < count; ++k) {
      if (!capped[k]) share[k] *= scale;
    }
  }
  double left = extra;
  for (int k = 0; k < count; ++k) {
    // Each share is taken of what the earlier columns left, not of the whole extra. In twentieths,
    // minimums of 100 and 100, preferred widths of 200 and 200 and a need of 300 give 50 and 25
    // here; the loop below hands out the last 25 and ends at 163 and 137.
    const double given = std::min(p[k] - m[k], std::floor(left * share[k]));
    m[k] += given;
    left -= given;
  }
  // What rounding left over goes out evenly to the columns with room.
  while (left > 0) {
    int withRoom = 0;
    double smallestRoom = 0;
    for (int k = 0; k < count; ++k) {
      const double room = p[k] - m[k];
      if (room <= 0) continue;
      smallestRoom = withRoom == 0 ? room : std::min(smallestRoom, room);
      ++withRoom;
    }
    if (withRoom == 0) break;
    double step = std::min(smallestRoom, std::floor(left / withRoom));
    // With fewer units left than columns with room the floor is 0, and without a step of 1 the
    // loop would not end.
    if (step == 0) step = 1;
    for (int k = 0; k < count && left > 0; ++k) {
      if (p[k] - m[k] <= 0) continue;
      const double given = std::min({step, left, p[k] - m[k]});
      m[k] += given;
      left -= given;
    }
  }
  for (int k = 0; k < count; ++k) {
    double& minimum = minimums[span.Start + k];
    // Rounding can lower a minimum: 10.02 points became 200 twentieths, or 10 points, so the old
    // value is kept if larger.
    minimum = std::max(minimum, m[k] / 20);
  }
}

void ApplyImportedAutomaticSpanMinimum(std::vector<double>& minimums, std::vector<double>& preferred,
                                       const ImportedSpanRequest& span) {
  double minimumSum = 0;
  double preferredSum = 0;
  for (int k = span.Start; k < span.End; ++k) {
    minimumSum += minimums[k];
    preferredSum += preferred[k];
  }
  // Two zero sums offer no proportion to share by and would divide by zero below.
  if (span.Need <= minimumSum || (minimumSum == 0 && preferredSum == 0)) return;
  if (span.Need <= preferredSum) {
    GrowImportedAutomaticSpanWithinPreferences(minimums, preferred, span);
  } else {
    const double both = minimumSum + preferredSum;
    for (int k = span.Start; k < span.End; ++k) {
      // Minimums 10 and 20, preferred widths 20 and 30 and a need of 80 become 30 and 50. The
      // maximum protects a column whose preferred width is below its minimum.
      minimums[k] = std::max(minimums[k], (minimums[k] + preferred[k]) * span.Need / both);
    }
  }
  // The raised minimums may have passed the preferred widths, which must not stay below them.
  for (int k = span.Start; k < span.End; ++k) preferred[k] = std::max(preferred[k], minimums[k]);
}

void ApplyImportedAutomaticSpanPreference(std::vector<double>& preferred, const ImportedSpanRequest& span) {
  double sum = 0;
  for (int k = span.Start; k < span.End; ++k) sum += preferred[k];
  if (sum <= 0 || sum >= span.Need) return;
  // Scaling keeps the proportions: 10 and 30 with a need of 80 become 20 and 60.
  for (int k = span.Start; k < span.End; ++k) preferred[k] *= span.Need / sum;
}

}  // namespace marlune::pdf
